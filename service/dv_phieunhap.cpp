/*
 * A dialog for a stock receipt: a PHKNhapXuat header with its lines in a QSqlTableModel shown in
 * the grid. The constructor loads the warehouse and business-type lists, the line columns and the
 * list of open requests, collecting load failures in DocKhiMo. It then either reads the receipt
 * for the given key or starts a new one with the next "PN." number. Until the first save, picking
 * a reserve request copies its supplier and lines into the grid. The save button writes the header
 * fields, then calls PhieuChung::luuPhieuKho with the lines' total. m_daLuu switches it from
 * insert to update. PendingTables m_cho watches the line model, and done() asks it before closing.
 */
#include "dv_phieunhap.h"
#include "calendarstate.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_dv_phieunhap.h"

#include "dndtvtptmodel.h"
#include "documentnumbers.h"
#include "dv_phieuchung.h"
#include "gridformat.h"
#include "loginstate.h"
#include "modellookup.h"
#include "notifier.h"
#include "phknhapxuat.h"
#include "phknhapxuatmodel.h"
#include "pkhdndutru.h"
#include "pkhdnthongthuong.h"
#include "thamso.h"
#include "timnhacungcap.h"
#include "timvtpt.h"
#include "loadfailure.h"
#include "dockhimo.h"

#include <QDebug>
#include <QKeyEvent>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QTextDocument>

namespace {

// Table, prefix and number column of the receipt series, shared by the new number and the save.
const QString kBangNhap = QStringLiteral("PHK_NHAP_XUAT");
const QString kTienToNhap = QStringLiteral("PN.");
const QString kCotSoNhap = QStringLiteral("SOPHIEUID");

// The open reserve requests and the open ordinary requests.
const char kDsDeNghi[] =
    "SELECT PHK_DN_DU_TRU.PHKDNDUTRUID,PHK_DN_DU_TRU.SOPHIEUID FROM PHK_DN_DU_TRU  WHERE PHK_DN_DU_TRU.IS_HOAN_TAT "
    "= false UNION SELECT PHK_DN_THONG_THUONG.PHKDNTTID,PHK_DN_THONG_THUONG.SOPHIEUID FROM PHK_DN_THONG_THUONG WHERE  "
    "PHK_DN_THONG_THUONG.IS_HOAN_TAT = false";

// Positions of the reserve request's lines and of the receipt's lines.
const int kDnMaVtpt = 2;
// Column positions differ between the two tables: for example, a request line's quantity sits at 5
// and its price at 7, while the receipt line's price sits at 8.
const int kDnSoLuong = 5;
const int kDnVat = 6;
const int kDnDonGia = 7;
const int kNxMaVtpt = 3;
const int kNxDonGia = 8;
const int kNxMaPhieu = 10;
const int kNxHeSo2 = 12;
const int kNxKho = 21;

} // namespace

DV_PhieuNhap::DV_PhieuNhap(const QString &key, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_PhieuNhap), m_dsDeNghi(new SqlListModel),
      m_kho(new QSqlTableModel(nullptr, QSqlDatabase::database())),
      m_nghiepVu(new QSqlTableModel(nullptr, QSqlDatabase::database())), m_duTru(new PKHDNDuTru),
      m_thongThuong(new PKHDNThongThuong), m_phieu(new PHKNhapXuat)
{
    ui->setupUi(this);
    // Adding Qt::Window makes the dialog a separate top-level window.
    setWindowFlags(windowFlags() | Qt::Window);
    // Made here rather than in the initialiser list because it needs m_phieu's line model, which
    // exists only once m_phieu is built.
    m_cho.reset(new PendingTables(kBangNhap, QStringLiteral("PHIEUNXID"), {m_phieu->model.get()}));
    DocKhiMo docKhiMo;
    PhieuChung::napKhoVaNghiepVu(ui.get(), m_kho.get(), m_nghiepVu.get(), docKhiMo);
    docKhiMo.cot(m_phieu->model.get());
    ui->tableView->setModel(m_phieu->model.get());
    showMoneyFields(ui->tableView);

    // A failed query is reported to DocKhiMo as a list load failure.
    docKhiMo.danhSach(Sql::setQuery(m_dsDeNghi.get(), QString::fromLatin1(kDsDeNghi)), m_dsDeNghi.get());
    ui->comboBoxDsPhieuDeNghi->setModel(m_dsDeNghi.get());
    // The combo shows column 1, the request number; column 0, the key, is read when a request is
    // picked.
    ui->comboBoxDsPhieuDeNghi->setModelColumn(1);

    // With an existing key and a failed list load, the receipt is not read at all and saving is
    // disabled.
    if (!key.isEmpty() && docKhiMo.tuChoi(this, QStringLiteral("phiếu nhập kho"))) {
        m_coTheLuu = false;
        ui->pushButtonUpdate->setEnabled(false);
    } else if (!key.isEmpty()) {
        const bool coPhieu = loadTheoMaPhieu(key);
        // A receipt that did not load still keeps the key, so the line filter below reads the
        // lines stored under it.
        if (!coPhieu)
            m_phieu->PHIEUNXID = key;
        m_phieu->locChiTiet();
        Sql::select(m_phieu->model.get());
        ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
        // Set even when the load failed, so that picking a request copies nothing into a receipt
        // that cannot be saved.
        m_daLuu = true;
        if (!coPhieu) {
            // Nothing to update: the receipt cannot be saved.
            m_coTheLuu = false;
            ui->pushButtonUpdate->setEnabled(false);
            Notifier::warning(this, QStringLiteral("Lỗi không load được dữ liệu "),
                              QStringLiteral("Không tải được phiếu nhập kho %1: %2").arg(key, m_loiTai));
            LoadFailure::refuse(this);
        }
    } else {
        ui->pushButtonUpdate->setText(QStringLiteral("Thêm"));
        PHKNhapXuat &p = *m_phieu;
        QString loi;
        // true makes the new document a receipt; the number comes from the series and a failure
        // lands in loi.
        PhieuChung::moiPhieuKho(p, true, nextDocumentCode(kBangNhap, kTienToNhap, kCotSoNhap, false, &loi));
        docKhiMo.so(p.SOPHIEUID->toString(), loi);
        docKhiMo.tuChoi(this, QStringLiteral("phiếu nhập kho mới"));
        ui->dateEdit->setDate(QDate::currentDate());
        // Lines saved with the receipt are read back under its key.
        p.locChiTiet();
        m_daLuu = false;
    }
    // From here on, picking a request in the combo copies lines; while the list was filling, index
    // changes were ignored.
    m_dangTao = false;
}

DV_PhieuNhap::~DV_PhieuNhap() = default;

void DV_PhieuNhap::done(int r)
{
    // Closed with a save's outcome owed: it is known first, or the
    // document stays on screen with everything typed.
    if (!m_cho->letGo(this, QStringLiteral("Phiếu nhập kho")))
        return;
    QDialog::done(r);
}

QVariant DV_PhieuNhap::khoaDangChon(const QSqlTableModel *model, int row)
{
    // For example, row -1, meaning no selection, gives a null QVariant, which the save then writes
    // for that field.
    return row >= 0 ? model->index(row, 0).data(Qt::DisplayRole) : QVariant();
}

bool DV_PhieuNhap::loadTheoMaPhieu(QVariant key)
{
    PHKNhapXuat &p = *m_phieu;
    // Its version before anything of it is read.
    QString loi;
    // Only a version read that reports an error stops the load; a false result with an empty
    // message still goes on to load().
    if (!m_cho->readVersion(QStringLiteral("PHIEUNXID"), key, &loi) && !loi.isEmpty()) {
        m_loiTai = loi;
        return false;
    }
    if (!p.load(DQWhere(QStringLiteral("PHIEUNXID"), QStringLiteral("="), key))) {
        m_loiTai = LoadFailure::reason(p);
        return false;
    }
    // m_cho learns which receipt is shown, only after it has loaded.
    m_cho->shown(p);
    ui->lineEditTenNcc->setText(p.TEN_NCC->toString());
    ui->lineEditMstNcc->setText(p.MST_NCC->toString());
    ui->lineEditEmailNcc->setText(p.EMAIL_NCC->toString());
    ui->textEditDiaChiNcc->setPlainText(p.DIA_CHI_NCC->toString());
    ui->lineEditTelNcc->setText(p.DIEN_THOAI_NCC->toString());
    ui->lineEditFaxNcc->setText(p.FAX_NCC->toString());
    ui->lineEditMaNcc->setText(p.NCCID->toString());
    ui->lineEditMaPhieu->setText(p.SOPHIEUID->toString());
    ui->textEditGhiChu->setPlainText(p.GHI_CHU->toString());
    ui->dateEdit->setDate(storedDateOrToday(p.NGAY_PHIEU));
    ui->comboBoxNghiepVu->setCurrentIndex(
        findRowByValue(m_nghiepVu.get(), p.NGHIEPVUID.get(), QStringLiteral("NGHIEPVUID")));
    ui->comboBoxKho->setCurrentIndex(findRowByValue(m_kho.get(), p.KHOID.get(false), QStringLiteral("KHOID")));
    return true;
}

void DV_PhieuNhap::on_comboBoxDsPhieuDeNghi_currentIndexChanged(int index)
{
    // Index -1 comes from an emptied combo; a saved receipt or a running constructor takes nothing
    // over.
    if (index == -1 || m_daLuu || m_dangTao)
        return;
    const QString key = m_dsDeNghi->index(index, 0).data().toString();
    m_thongThuong->PHKDNTTID = key;
    m_duTru->PHKDNDUTRUID = key;
    // An ordinary request has neither supplier nor priced lines to take over.
    if (m_thongThuong->load(DQWhere(QStringLiteral("PHKDNTTID"), QStringLiteral("="), key)))
        return;
    if (!m_duTru->load(DQWhere(QStringLiteral("PHKDNDUTRUID"), QStringLiteral("="), key)))
        return;
    loadNhaCCTheoMa(m_duTru->NCCID.get(false));

    std::unique_ptr<DndtVTPTModel> dn(new DndtVTPTModel);
    Sql::setTable(dn.get(), QStringLiteral("PHK_DN_DU_TRU_CHI_TIET"));
    PHKNhapXuatModel *m = m_phieu->model.get();
    // The grid is emptied first, so picking another request replaces its lines instead of adding
    // to them.
    m->removeRows(0, m->rowCount());
    QSqlField khoa(QStringLiteral("PHKDNDUTRUID"), QVariant::String);
    khoa.setValue(key);
    // The key is formatted by the driver as a literal, so quotes in it cannot end the filter
    // string.
    dn->setFilter(QStringLiteral("PHKDNDUTRUID = ") + dn->database().driver()->formatValue(khoa));
    Sql::select(dn.get());
    qDebug() << "so dong de nghi du tru" << dn->rowCount();
    // Read once before the loop: every copied line gets the warehouse chosen at this moment, or
    // null if none is chosen.
    const QVariant kho = khoaDangChon(m_kho.get(), ui->comboBoxKho->currentIndex());
    for (int i = 0; i < dn->rowCount(); ++i) {
        // themDong(i, ...) makes row i with the request's quantity and VAT, so row numbers match
        // between the two models.
        m_phieu->themDong(i, dn->index(i, kDnSoLuong).data(Qt::DisplayRole).toFloat(),
                          dn->index(i, kDnVat).data(Qt::DisplayRole).toFloat());
        const QVariant donGia = dn->index(i, kDnDonGia).data(Qt::EditRole);
        m->setData(m->index(i, kNxDonGia), donGia, Qt::EditRole);
        // The request's unit price goes into both the price column and kNxHeSo2.
        m->setData(m->index(i, kNxHeSo2), donGia, Qt::EditRole);
        m->setData(m->index(i, kNxMaVtpt), dn->index(i, kDnMaVtpt).data(Qt::EditRole), Qt::EditRole);
        // Each copied line is tied to this receipt's key.
        m->setData(m->index(i, kNxMaPhieu), m_phieu->PHIEUNXID.get(), Qt::EditRole);
        m->setData(m->index(i, kNxKho), kho, Qt::EditRole);
    }
}

void DV_PhieuNhap::loadNhaCCTheoMa(QVariant nccId)
{
    m_phieu->NCCID = nccId;
    ui->lineEditMaNcc->setText(nccId.toString());
    // NCCID is set first, so get() resolves the supplier record for the chosen key.
    NhaCungCap *ncc = m_phieu->NCCID.get();
    ui->lineEditTenNcc->setText(ncc->TEN_KH->toString());
    ui->lineEditMstNcc->setText(ncc->MST->toString());
    ui->lineEditEmailNcc->setText(ncc->EMAIL->toString());
    ui->textEditDiaChiNcc->setPlainText(ncc->DIA_CHI->toString());
    ui->lineEditTelNcc->setText(ncc->DIEN_THOAI->toString());
    ui->lineEditFaxNcc->setText(ncc->FAX->toString());
}

void DV_PhieuNhap::on_pushButtonUpdate_clicked()
{
    // False when the receipt opened with a key that did not load or a list failed: the click does
    // nothing.
    if (!m_coTheLuu)
        return;
    PHKNhapXuat &p = *m_phieu;
    p.KHOID = khoaDangChon(m_kho.get(), ui->comboBoxKho->currentIndex());
    p.NGAY_PHIEU = ui->dateEdit->date();
    p.NGHIEPVUID = khoaDangChon(m_nghiepVu.get(), ui->comboBoxNghiepVu->currentIndex());
    // toRawText keeps the notes as typed, without converting any formatting.
    p.GHI_CHU = ui->textEditGhiChu->document()->toRawText();
    p.TEN_NCC = ui->lineEditTenNcc->text();
    p.MST_NCC = ui->lineEditMstNcc->text();
    p.EMAIL_NCC = ui->lineEditEmailNcc->text();
    p.DIA_CHI_NCC = ui->textEditDiaChiNcc->document()->toRawText();
    p.DIEN_THOAI_NCC = ui->lineEditTelNcc->text();
    p.FAX_NCC = ui->lineEditFaxNcc->text();

    // The receipt and its lines in one transaction: its total is stored with
    // the lines it adds up, or nothing is.
    if (!PhieuChung::luuPhieuKho(this, p, p.SOPHIEUID, m_daLuu, p.PHIEUNXID->toString(),
                                 DocumentSeries{kBangNhap, kTienToNhap, kCotSoNhap}, *m_cho,
                                 PhieuChung::tongCacDong(p)))
        return;
    // Only the first successful insert changes the button text and shows the number the receipt
    // was actually stored under.
    if (m_daLuu)
        return;
    m_daLuu = true;
    ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
    ui->lineEditMaPhieu->setText(p.SOPHIEUID->toString());
}

void DV_PhieuNhap::on_toolButtonThemVtpt_clicked()
{
    // A new blank line at the end with quantity 1 and the current VAT, or 0 VAT when no parameters
    // are loaded.
    m_phieu->themDong(m_phieu->model->rowCount(), 1, thamSo ? thamSo->VAT : 0);
}

void DV_PhieuNhap::nhanDuMaVTPTID(QVariant vtptId)
{
    PHKNhapXuatModel *m = m_phieu->model.get();
    const int row = m->rowCount();
    // The line is added first, so the row just made receives the picked part code.
    m_phieu->themDong(row, 1, thamSo ? thamSo->VAT : 0);
    m->setData(m->index(row, kNxMaVtpt), vtptId, Qt::EditRole);
}

void DV_PhieuNhap::keyPressEvent(QKeyEvent *event)
{
    // Every other key, and every non-press event, is dropped here without reaching QDialog.
    if (event->type() != QEvent::KeyPress || !event->matches(QKeySequence::Find))
        return;
    if (ui->lineEditMaNcc->hasFocus()) {
        // The finder has no parent; WA_DeleteOnClose frees it once exec() returns and it closes.
        auto *tim = new TimNhaCungCap;
        connect(tim, &BaseFind::sendData, this, &DV_PhieuNhap::loadNhaCCTheoMa);
        tim->setAttribute(Qt::WA_DeleteOnClose);
        tim->exec();
    } else if (ui->tableView->hasFocus() && ui->tableView->currentIndex().column() == kNxMaVtpt) {
        auto *tim = new TimVtpt;
        connect(tim, &BaseFind::sendData, this, &DV_PhieuNhap::nhanDuMaVTPTID);
        tim->setAttribute(Qt::WA_DeleteOnClose);
        tim->exec();
    }
}
