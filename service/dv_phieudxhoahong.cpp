/*
 * A dialog that proposes paying out the commission of one invoiced repair order or parts-sale
 * order. A non-empty key reads the stored proposal and its linked order into the form; an empty
 * key starts a new proposal with the next "HH." number and a fresh row key. The finder hands a
 * chosen order to nhanDulieu, which fills the proposed amount and caps the payout at it. OK copies
 * the form into m_deXuat. A stored proposal is then updated, and a new one is inserted by
 * themDeXuat. PendingTables m_cho carries the read version and any save outcome still owed, and
 * done() consults it before the dialog may close.
 */
#include "dv_phieudxhoahong.h"
#include "calendarstate.h"
#include "ui_dv_phieudxhoahong.h"

#include "dataaccess.h"
#include "documentnumbers.h"
#include "dv_phieuchung.h"
#include "loginstate.h"
#include "notifier.h"
#include "phieubanvt.h"
#include "phieudxchihoahong.h"
#include "phieusc.h"
#include "timphieudacohd.h"
#include "loadfailure.h"
#include "dockhimo.h"
#include "pendingrows.h"

#include <dqreconnect.h>

#include <QDebug>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Table, number prefix and number column, used together for the new number in the constructor and
// for the DocumentSeries of both saves.
const QString kBangHoaHong = QStringLiteral("PHIEU_DX_CHI_HOA_HONG");
const QString kTienToHoaHong = QStringLiteral("HH.");
const QString kCotSoHoaHong = QStringLiteral("SO_PHIEU");

// A stored amount as the spin boxes show it (0 to 999,999,999).
int trongKhoang(qint64 v)
{
    // For example, a stored -5 shows as 0 and 1,200,000,000 shows as 999,999,999.
    return int(qBound<qint64>(0, v, 999999999));
}

} // namespace

DV_PhieuDXHoaHong::DV_PhieuDXHoaHong(const QString &maPhieu, int loai, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DV_PhieuDXHoaHong)
    , m_phieuBan(new PhieuBanVT)
    , m_phieuSC(new PhieuSC)
    , m_deXuat(new PhieuDXChiHoaHong)
    , m_loai(loai)
    , m_cho(new PendingTables(kBangHoaHong, QStringLiteral("PHIEUDEXUATHHID")))
{
    ui->setupUi(this);
    qDebug() << "Ma phieu " << maPhieu;
    PhieuDXChiHoaHong &d = *m_deXuat;
    if (!maPhieu.isEmpty()) {
        // From here the save goes through the update branch of on_buttonBox_accepted instead of
        // themDeXuat.
        m_sua = true;
        d.PHIEUDEXUATHHID = maPhieu;
        // Its version before the proposal: its saves are claimed from it.
        const QString khoaCot = QStringLiteral("PHIEUDEXUATHHID");
        QString loiPhienBan;
        // The version is read before load(), so it cannot be newer than the data shown.
        const bool coPhienBan = m_cho->readVersion(khoaCot, maPhieu, &loiPhienBan);
        // Both steps must succeed; failing either one sends the dialog to the refusing branch with
        // saving disabled.
        if (coPhienBan && d.load()) {
            // m_cho learns which record is now on screen, only after it has loaded.
            m_cho->shown(d);
            ui->lineEditSoPhieu->setText(d.SO_PHIEU->toString());
            ui->lineEditNguoiDeXuat->setText(d.NV_DE_XUAT->toString());
            ui->dateEditNgayChi->setDate(storedDateOrToday(d.NGAY_CHI));
            ui->lineEditTenNguoiNhan->setText(d.KHACH_HANG->toString());
            ui->lineEditDiaChi->setText(d.DIA_CHI->toString());
            ui->lineEditCmnd->setText(d.CMND_GPLX->toString());
            ui->lineEditMst->setText(d.MST_CANHAN->toString());
            ui->spinBoxDuKienChi->setValue(trongKhoang(d.HOA_HONG_DE_XUAT->toLongLong()));
            ui->spinBoxSoTienCHi->setValue(trongKhoang(d.HOA_HONG_THUC_CHI->toLongLong()));
            ui->dateEditNgayCapCmnd->setDate(d.NGAY_CAP->toDate());
            // If both references are set, the repair block below runs second, so its numbers and
            // its radio button are what the form shows.
            if (!d.PHIEUBANVTID->isNull()) {
                PhieuBanVT *ban = d.PHIEUBANVTID.get();
                ui->lineEditSoPhieuScPhieuBan->setText(ban->SOPHIEUID->toString());
                ui->lineEditSoHoaDOn->setText(ban->HDID->toString());
                ui->radioButtonLaPhieuBan->setChecked(true);
            }
            if (!d.PHIEUSUACHUAID->isNull()) {
                PhieuSC *sc = d.PHIEUSUACHUAID.get();
                ui->lineEditSoPhieuScPhieuBan->setText(sc->SOPHIEUID->toString());
                ui->lineEditSoHoaDOn->setText(sc->HDID->toString());
                ui->radioButtonLaPhieuSC->setChecked(true);
            }
        } else {
            m_coTheLuu = false;
            ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
            // Reason chosen in order: the version read's own error text; otherwise, when the
            // version was read, why load() failed; otherwise the reason of an empty QSqlError.
            Notifier::warning(this, QStringLiteral("Lỗi load phiếu"),
                              QStringLiteral("Lỗi load phiếu đề xuất hoa hồng %1: %2")
                                  .arg(maPhieu, !loiPhienBan.isEmpty() ? loiPhienBan
                                                : coPhienBan           ? LoadFailure::reason(d)
                                                                       : LoadFailure::reason(QSqlError())));
            LoadFailure::refuse(this);
        }
    } else {
        QString loi;
        // On failure the reason lands in loi, and DocKhiMo decides below whether the dialog must
        // refuse.
        d.SO_PHIEU = nextDocumentCode(kBangHoaHong, kTienToHoaHong, kCotSoHoaHong, false, &loi);
        DocKhiMo docKhiMo;
        docKhiMo.so(d.SO_PHIEU->toString(), loi);
        // When DocKhiMo refuses, the form stays open for viewing, but OK is disabled and
        // on_buttonBox_accepted returns at once.
        if (docKhiMo.tuChoi(this, QStringLiteral("phiếu đề xuất hoa hồng mới"))) {
            m_coTheLuu = false;
            ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        }
        d.USERNAME = tenDangNhap;
        ui->lineEditNguoiDeXuat->setText(hoTenNguoiDung);
        ui->lineEditSoPhieu->setText(d.SO_PHIEU->toString());
        // The creation date is stored at midnight of today.
        d.NGAY_TAO = QDateTime(QDate::currentDate(), QTime(0, 0));
        // The key is made now, so the insert and any later update address the same row.
        d.PHIEUDEXUATHHID = newRowKey();
        ui->dateEditNgayChi->setDate(QDate::currentDate());
    }
    // The proposed amount only comes from a stored proposal or a chosen order. The payout can
    // never exceed it, and nhanDulieu moves this cap.
    ui->spinBoxDuKienChi->setEnabled(false);
    ui->spinBoxSoTienCHi->setMaximum(ui->spinBoxDuKienChi->value());
}

DV_PhieuDXHoaHong::~DV_PhieuDXHoaHong() = default;

void DV_PhieuDXHoaHong::done(int r)
{
    // When letGo returns false the dialog stays open with what was typed.
    if (!m_cho->letGo(this, QStringLiteral("Phiếu đề xuất hoa hồng")))
        return;
    QDialog::done(r);
}

void DV_PhieuDXHoaHong::nhanDulieu(QVariant value)
{
    const QString khoa = value.toString();
    // One key goes into both kinds of order; whichever load() succeeds tells what the key is.
    m_phieuBan->PHIEUBANVTID = khoa;
    m_phieuSC->PHIEUSUACHUAID = khoa;
    // Generic lambda, so the same filling code serves PhieuSC and PhieuBanVT alike.
    const auto hien = [&](auto &p) {
        ui->lineEditSoHoaDOn->setText(p.HDID->toString());
        ui->lineEditSoPhieuScPhieuBan->setText(p.SOPHIEUID->toString());
        const int coThe = trongKhoang(p.HOA_HONG_CO_THE->toLongLong());
        ui->spinBoxDuKienChi->setValue(coThe);
        // The payout may go up to what the chosen order allows.
        ui->spinBoxSoTienCHi->setMaximum(coThe);
        ui->lineEditNguoiDeXuat->setText(hoTenNguoiDung);
    };
    // The repair order is tried first, and a match returns before the parts-sale lookup.
    if (m_phieuSC->load()) {
        hien(*m_phieuSC);
        ui->radioButtonLaPhieuSC->setChecked(true);
        m_deXuat->PHIEUSUACHUAID = khoa;
        // A proposal refers to one order: the parts-sale reference goes.
        m_deXuat->PHIEUBANVTID = QVariant();
        // Makes the next update also clear the other kind's reference column.
        m_boKhoaKhac = true;
        return;
    }
    if (m_phieuBan->load()) {
        hien(*m_phieuBan);
        ui->radioButtonLaPhieuBan->setChecked(true);
        m_deXuat->PHIEUBANVTID = khoa;
        m_deXuat->PHIEUSUACHUAID = QVariant();
        m_boKhoaKhac = true;
        return;
    }
    // When neither kind loads, only a warning appears and the form and references stay as they
    // were.
    Notifier::warning(this, QStringLiteral("Lỗi load dữ liệu "),
                      QStringLiteral("Chúng tôi không thể lây thông tin của mã ") + khoa);
}

void DV_PhieuDXHoaHong::on_toolButtonTim_clicked()
{
    auto *tim = new TimPhieuDaCoHD(this);
    // The finder deletes itself on close; exec() keeps it modal until the order is chosen.
    tim->setAttribute(Qt::WA_DeleteOnClose);
    connect(tim, &BaseFind::sendData, this, &DV_PhieuDXHoaHong::nhanDulieu);
    tim->exec();
}

void DV_PhieuDXHoaHong::keyPressEvent(QKeyEvent *event)
{
    // Keys are not passed on to QDialog, so only the Find shortcut does anything here.
    if (event->type() != QEvent::KeyPress)
        return;
    if (event->matches(QKeySequence::Find) && ui->lineEditSoPhieuScPhieuBan->hasFocus())
        on_toolButtonTim_clicked();
}

void DV_PhieuDXHoaHong::on_buttonBox_accepted()
{
    // Set false after a failed load or a refused new number: nothing is written.
    if (!m_coTheLuu)
        return;
    PhieuDXChiHoaHong &d = *m_deXuat;
    d.KHACH_HANG = ui->lineEditTenNguoiNhan->text();
    d.DIA_CHI = ui->lineEditDiaChi->text();
    d.CMND_GPLX = ui->lineEditCmnd->text();
    d.NGAY_CAP = ui->dateEditNgayCapCmnd->date();
    d.MST_CANHAN = ui->lineEditMst->text();
    d.NGAY_CHI = ui->dateEditNgayChi->date();
    d.HOA_HONG_DE_XUAT = ui->spinBoxDuKienChi->value();
    d.HOA_HONG_THUC_CHI = ui->spinBoxSoTienCHi->value();
    // A new proposal whose save's answer was lost is known stored or not
    // first: stored, it is updated with what the form holds now.
    if (!m_sua && !m_cho->settle(this, QStringLiteral("Lỗi truy vấn"),
                                 QStringLiteral("Phiếu đề xuất hoa hồng chưa được lưu: ")))
        return;
    // The owed save had stored the header after all: its stored number is adopted and this save
    // becomes an update.
    if (!m_sua && m_cho->headerStored()) {
        d.SO_PHIEU = m_cho->storedHeader(kCotSoHoaHong);
        ui->lineEditSoPhieu->setText(d.SO_PHIEU->toString());
        m_sua = true;
    }
    if (m_sua) {
        const QString khoa = d.PHIEUDEXUATHHID->toString();
        // The proposal and the order it now names are stored together, from
        // the version the dialog read. The update leaves null fields out: the
        // reference to the order of the other kind is cleared by itself.
        PhieuChung::GhiThem boKhoaKhac;
        // If a repair order was chosen, PHIEUSUACHUAID is set and PHIEUBANVTID is cleared; if a
        // parts-sale order was chosen, the reverse.
        if (m_boKhoaKhac)
            boKhoaKhac = [&d, khoa](QString *loi) {
                return Sql::exec(QStringLiteral("UPDATE PHIEU_DX_CHI_HOA_HONG SET %1 = NULL WHERE PHIEUDEXUATHHID = ?")
                                     .arg(d.PHIEUSUACHUAID->isNull() ? QStringLiteral("PHIEUSUACHUAID")
                                                                     : QStringLiteral("PHIEUBANVTID")),
                                 {khoa}, loi);
            };
        const PhieuChung::LoiLuu loi{QStringLiteral("Lỗi cập nhật"),
                                     QStringLiteral("Chúng tôi không thể cập nhật dư liệu "),
                                     QStringLiteral("Lỗi cập nhật"),
                                     QStringLiteral("Chúng tôi không thể cập nhật dư liệu ")};
        // true selects the update; a false result keeps the dialog open for another try.
        if (!PhieuChung::luuPhieuVaDong(this, d, d.SO_PHIEU, true, khoa,
                                        DocumentSeries{kBangHoaHong, kTienToHoaHong, kCotSoHoaHong}, loi, *m_cho, {},
                                        {}, boKhoaKhac))
            return;
        accept();
        return;
    }
    if (themDeXuat())
        accept();
}

bool DV_PhieuDXHoaHong::themDeXuat()
{
    PhieuDXChiHoaHong &d = *m_deXuat;
    // The proposer's name is recorded only when the proposal is first inserted.
    d.NV_DE_XUAT = hoTenNguoiDung;
    // A document without lines, saved as those with lines are: under the
    // number shown or the next free one (the clerk told), with its mark, so
    // that when the answer to its COMMIT is lost nothing is stored twice.
    PhieuChung::LoiLuu loi{QStringLiteral("Lỗi truy vấn"), QStringLiteral("Chúng tôi không thể truy vấn đến dữ liệu "),
                           QStringLiteral("Lỗi truy vấn"), QStringLiteral("Chúng tôi không thể truy vấn đến dữ liệu ")};
    // The closing title reuses the insert title.
    loi.tieuDeDong = loi.tieuDeThem;
    // false selects the insert. The stored number may differ from the one shown, so the field is
    // refreshed afterwards.
    if (!PhieuChung::luuPhieuVaDong(this, d, d.SO_PHIEU, false, d.PHIEUDEXUATHHID->toString(),
                                    DocumentSeries{kBangHoaHong, kTienToHoaHong, kCotSoHoaHong}, loi, *m_cho, {}, {}))
        return false;
    ui->lineEditSoPhieu->setText(d.SO_PHIEU->toString());
    // A later OK on the same dialog updates instead of inserting again.
    m_sua = true;
    return true;
}
