#include "dv_xuathoadonchophieu.h"
#include "ui_dv_xuathoadonchophieu.h"

#include "dataaccess.h"
#include "notifier.h"
#include "pendingrows.h"
#include "phieubanvt.h"
#include "phieusc.h"
#include "loadfailure.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSqlQuery>
#include <dqreconnect.h>

namespace {

QString ngayHoaDon(const QDate &ngay)
{
    return ngay.isValid() ? QStringLiteral(", ngày ") + ngay.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// What the clerk is told of an order that holds an invoice number already:
// stored by someone else, or by this dialog's own earlier save, whose
// outcome was not known then (cuaMinh).
QString daCoSoHoaDon(const QString &soPhieu, const QString &soHoaDon, const QDate &ngay, bool cuaMinh)
{
    return QStringLiteral("Phiếu %1 đã có số hóa đơn %2%3 (%4): không ghi được số hóa đơn khác cho phiếu này.")
        .arg(soPhieu, soHoaDon, ngayHoaDon(ngay),
             cuaMinh ? QStringLiteral("do lần lưu trước đó của hộp thoại này, đã được lưu")
                     : QStringLiteral("có thể do người khác vừa nhập"));
}

// An invoice number that is none: empty, or nothing but white space and
// characters that show nothing (format characters: zero-width spaces and
// joiners, the word joiner, the byte-order mark, a soft hyphen...).
bool soHoaDonTrong(const QString &so)
{
    const QVector<uint> kyTu = so.toUcs4();
    for (const uint c : kyTu) {
        if (!QChar::isSpace(c) && QChar::category(c) != QChar::Other_Format)
            return false;
    }
    return true;
}

// The invoice number the order `key` of `table` holds now, with its date
// (under a lock, to be written beside, with `forUpdate`): false with *loi
// when it cannot be read; an order that holds none (or is not there) gives
// an empty *so.
bool soHoaDonHienCo(const QString &table, const QString &keyColumn, const QString &key, bool forUpdate, QString *so,
                    QDate *ngay, QString *loi)
{
    QSqlQuery hienCo;
    if (!Sql::exec(hienCo,
                   QStringLiteral("SELECT HDID, NGAY_XUAT_HOA_DON FROM %1 WHERE %2 = ?%3")
                       .arg(table, keyColumn, forUpdate ? QStringLiteral(" FOR UPDATE") : QString()),
                   {key}, loi))
        return false;
    const bool co = hienCo.next() && !soHoaDonTrong(Sql::text(hienCo.value(0)));
    *so = co ? Sql::text(hienCo.value(0)) : QString();
    *ngay = co ? hienCo.value(1).toDate() : QDate();
    return true;
}

} // namespace

DV_XuatHoaDonChoPhieu::DV_XuatHoaDonChoPhieu(const QString &maPhieuUuid, bool laPhieuSC, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DV_XuatHoaDonChoPhieu)
    , m_phieuSC(new PhieuSC)
    , m_phieuBan(new PhieuBanVT)
    , m_laPhieuSC(laPhieuSC)
{
    ui->setupUi(this);
    // The invoice is given its number today: the day it is dated unless the
    // clerk types another (an order that holds a number shows its own date
    // below). The form's own initial date, 1 January 2000, was stored when
    // the clerk typed only the number.
    ui->dateEditNgayTrenHD->setDate(QDate::currentDate());
    if (!maPhieuUuid.isEmpty()) {
        DQModel *phieu;
        if (m_laPhieuSC) {
            m_phieuSC->PHIEUSUACHUAID = maPhieuUuid;
            phieu = m_phieuSC.get();
        } else {
            m_phieuBan->PHIEUBANVTID = maPhieuUuid;
            phieu = m_phieuBan.get();
        }
        // Its version first, then the order it belongs to.
        m_cho.reset(new PendingTables(phieu->tableName(), phieu->id.name()));
        m_daLoad = m_cho->readToWrite(phieu->id.name(), maPhieuUuid) && phieu->load();
        if (m_daLoad) {
            const auto gan = [&](auto &p) {
                ui->lineEditBienSo->setText(p.BIEN_SO->toString());
                ui->lineEditSoPhieu->setText(p.SOPHIEUID->toString());
                ui->lineEditTenKh->setText(p.TEN_KH->toString());
                ui->lineEditDiaChi->setText(p.DIA_CHI_KH->toString());
                ui->lineEditMstKh->setText(p.MST_KH->toString());
                ui->lineEditDienThoaiKh->setText(p.DIEN_THOAI_KH->toString());
                ui->lineEditFaxKh->setText(p.FAX_KH->toString());
            };
            if (m_laPhieuSC)
                gan(*m_phieuSC);
            else
                gan(*m_phieuBan);
            // Given its number since the register of orders waiting for one
            // was read.
            const QString so = Sql::text(m_laPhieuSC ? m_phieuSC->HDID.get(false) : m_phieuBan->HDID.get(false));
            if (!soHoaDonTrong(so)) {
                const QDate ngay = (m_laPhieuSC ? m_phieuSC->NGAY_XUAT_HOA_DON.get(false)
                                                : m_phieuBan->NGAY_XUAT_HOA_DON.get(false))
                                       .toDate();
                hienSoDaCo(so, ngay);
                Notifier::warning(this, QStringLiteral("Xuất hóa đơn"),
                                  daCoSoHoaDon(ui->lineEditSoPhieu->text(), so, ngay, false));
            }
        }
    }
    if (!m_daLoad) {
        ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
        // A lost connection is said in the words every read says it in, once
        // per action.
        const DQModel &phieu = m_laPhieuSC ? static_cast<const DQModel &>(*m_phieuSC) : *m_phieuBan;
        if (!maPhieuUuid.isEmpty()
            && LoadFailure::refuseWhenLost(this, m_laPhieuSC ? QStringLiteral("phiếu sửa chữa")
                                                             : QStringLiteral("phiếu bán phụ tùng"),
                                           phieu))
            return;
        Notifier::warning(this, QStringLiteral("Lỗi load dữ liệu "),
                          QStringLiteral("Chúng tôi không thể lây thông tin của mã ") + maPhieuUuid);
        LoadFailure::refuse(this);
    }
}

DV_XuatHoaDonChoPhieu::~DV_XuatHoaDonChoPhieu() = default;

void DV_XuatHoaDonChoPhieu::hienSoDaCo(const QString &so, const QDate &ngay)
{
    ui->lineEditSoHd->setText(so);
    ui->lineEditSoHd->setReadOnly(true);
    if (ngay.isValid())
        ui->dateEditNgayTrenHD->setDate(ngay);
    ui->dateEditNgayTrenHD->setReadOnly(true);
    ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
}

void DV_XuatHoaDonChoPhieu::on_buttonBox_accepted()
{
    if (!m_daLoad)
        return;
    const QString soHoaDon = ui->lineEditSoHd->text();
    if (soHoaDonTrong(soHoaDon)) {
        Notifier::warning(this, QStringLiteral("Số hóa đơn"),
                          QStringLiteral("Chưa có số hóa đơn: số hóa đơn không được để trống hay chỉ có khoảng "
                                         "trắng. Chưa có gì được lưu; xin nhập số hóa đơn rồi lưu lại."));
        ui->lineEditSoHd->setFocus();
        return;
    }
    // The number and the date alone, claimed from the version read as the
    // dialog opened: an order changed since (its lines, its total, its
    // completion, its number) is not written over; the dialog stays, to be
    // cancelled and opened again. Under the claim, the order as it is now:
    // a number it holds already (stored by a write that did not take its
    // version) is not replaced either. The number is stored as typed.
    const DQModel &phieu = m_laPhieuSC ? static_cast<const DQModel &>(*m_phieuSC) : *m_phieuBan;
    const QString khoa = phieu.primaryKeyValue().toString();
    const QDate ngay = ui->dateEditNgayTrenHD->date();
    const QString soPhieu = ui->lineEditSoPhieu->text();
    QString soDaCo;
    QDate ngayDaCo;
    // Its outcome not known as it is written, it is told once it is read;
    // Save pressed again on the same number and date, found stored, ends as
    // a save that stores.
    const QString laGi = QStringLiteral("Số hóa đơn %1%2 ghi cho phiếu %3 trước đó (lúc đó chưa biết đã được lưu hay "
                                        "chưa) ")
                             .arg(soHoaDon, ngayHoaDon(ngay), soPhieu);
    OwedWrite noiLai{soHoaDon + QLatin1Char('|') + ngay.toString(Qt::ISODate), laGi + QStringLiteral("đã được lưu."),
                     laGi + QStringLiteral("chưa được lưu: máy chủ không nhận được."), QStringLiteral("Xuất hóa đơn")};
    // Found not stored while the order holds a number given meanwhile (by
    // another clerk): both numbers are named, and this one is not written
    // again.
    const QString bang = phieu.tableName();
    const QString cotKhoa = phieu.id.name();
    noiLai.notStoredNow = [bang, cotKhoa, khoa, laGi, soHoaDon] {
        QString so;
        QDate ngayCo;
        QString loi;
        if (!soHoaDonHienCo(bang, cotKhoa, khoa, false, &so, &ngayCo, &loi) || so.isEmpty())
            return QString();
        return laGi
               + QStringLiteral("chưa được lưu: máy chủ không nhận được. Phiếu nay đã có số hóa đơn %1%2 (có thể do "
                                "người khác vừa nhập): không ghi được số hóa đơn %3 cho phiếu này nữa.")
                     .arg(so, ngayHoaDon(ngayCo), soHoaDon);
    };
    const bool ghi = writeAloneAndTell(
        this, *m_cho, QStringLiteral("Lỗi cập nhật"),
        m_laPhieuSC ? QStringLiteral("Lỗi cập nhật phiếu sửa chữa. ") : QStringLiteral("Lỗi cập nhật phiếu bán. "),
        [&](QString *loi) {
            if (!soHoaDonHienCo(bang, cotKhoa, khoa, true, &soDaCo, &ngayDaCo, loi))
                return false;
            if (!soDaCo.isEmpty()) {
                *loi = daCoSoHoaDon(soPhieu, soDaCo, ngayDaCo, !m_soDaGui.isEmpty() && soDaCo == m_soDaGui);
                return false;
            }
            return Sql::exec(QStringLiteral("UPDATE %1 SET HDID = ?, NGAY_XUAT_HOA_DON = ? WHERE %2 = ?").arg(bang, cotKhoa),
                             {soHoaDon, ngay, khoa}, loi);
        },
        OtherRefusal::Critical, &m_chuaLuu, noiLai);
    // Sent, its outcome not known yet.
    if (m_cho->owed())
        m_soDaGui = soHoaDon;
    if (!ghi) {
        if (!soDaCo.isEmpty()) {
            // Nothing the clerk typed can be stored any more: the order's own
            // number is what the dialog shows.
            hienSoDaCo(soDaCo, ngayDaCo);
            m_chuaLuu = UnstoredEdits();
        }
        return;
    }
    if (m_laPhieuSC) {
        m_phieuSC->HDID = soHoaDon;
        m_phieuSC->NGAY_XUAT_HOA_DON = ngay;
    } else {
        m_phieuBan->HDID = soHoaDon;
        m_phieuBan->NGAY_XUAT_HOA_DON = ngay;
    }
    accept();
}

void DV_XuatHoaDonChoPhieu::done(int r)
{
    if (m_cho && !m_cho->letGo(this, QStringLiteral("Xuất hóa đơn"), &m_chuaLuu))
        return;
    QDialog::done(r);
}
