/*
 * Keeps the supplier catalogue of NHA_CUNG_CAP. A form on top adds one supplier under the next
 * free NCC code, and the grid below holds edits and rows marked for deletion until "Lưu" submits
 * them. The code is computed on opening and after each add or save, and is shown in a disabled
 * field. It is only a proposal: the add tries further numbers until a save succeeds or the search
 * gives up. A second model holds the customer groups' names and keys; it is read together with the
 * catalogue and read again by lamMoiCb.
 */
#include "kd_nhacungcap.h"
#include "sqllistmodel.h"
#include "ui_kd_nhacungcap.h"

#include "customproxymodel.h"
#include "danhmuctablemodel.h"
#include "dataaccess.h"
#include "documentnumbers.h"
#include "loadfailure.h"
#include "nhacungcap.h"
#include "notifier.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>
#include <QSqlQueryModel>
#include <dqreconnect.h>

namespace {

// Table, code prefix and key column of the supplier series, shared by the code proposal, the add
// and the hidden key column.
const QString kBangNcc = QStringLiteral("NHA_CUNG_CAP");
const QString kTienToNcc = QStringLiteral("NCC");
const QString kCotKhoaNcc = QStringLiteral("NCCID");
const QString kLoiThem = QStringLiteral("Bạn hãy thử lại, or kiểm tra lại mạng ");
const QString kCauNhom = QStringLiteral("SELECT TEN, NHOMKHID FROM NHOM_KHACH_HANG");

} // namespace

KD_NhaCungCap::KD_NhaCungCap(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_NhaCungCap)
{
    ui->setupUi(this);

    m_menu = new QMenu(this);
    m_record = std::make_unique<NhaCungCap>();
    m_xoa = new QAction(QStringLiteral("Xóa"), this);
    m_menu->addAction(m_xoa);

    m_nhom = new SqlListModel(this);
    m_model = new DanhMucTableModel(this, QSqlDatabase::database());
    Sql::setQuery(m_nhom, kCauNhom);

    m_proxy = new CustomProxyModel(this);
    // Codes, telephone and account numbers show as typed.
    for (int column : {1, 5, 6, 7, 9, 10, 11})
        m_proxy->rawColumns->insert(column, true);
    // The proxy gets its source before the table is set; rows show only once select has run.
    m_proxy->setSourceModel(m_model);
    ui->tableViewKH->setModel(m_proxy);

    Sql::setTable(m_model, kBangNcc);
    if (!Sql::select(m_model))
        qDebug() << "khong the doc danh sach nha cung cap" << m_model->lastError().text();
    // Both the catalogue and the group list are passed to the read check.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục nhà cung cấp"), {m_model, m_nhom});
    // The manual strategy is set after the first read; from then on grid edits stay in the cache
    // until submitAll.
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);

    setWindowTitle(QStringLiteral("Nhà cung cấp"));
    // The user cannot type a code, only see the one proposed.
    ui->lineEditMaKH->setEnabled(false);
    hienMaMoi();

    ui->tableViewKH->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->tableViewKH->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableViewKH->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &KD_NhaCungCap::customMenuRequested);
    connect(m_xoa, &QAction::triggered, this, &KD_NhaCungCap::xoaKhachHang);

    const QList<QPair<QString, QString>> tieuDe = {
        {QStringLiteral("MST"), QStringLiteral("Mã số thuế")},
        {QStringLiteral("TEN_KH"), QStringLiteral("Tên")},
        {QStringLiteral("TEN_DN"), QStringLiteral("Tên doanh nghiệp")},
        {QStringLiteral("DIA_CHI"), QStringLiteral("Địa chỉ")},
        {QStringLiteral("MAU_SO"), QStringLiteral("Mẫu số")},
        {QStringLiteral("KY_HIEU"), QStringLiteral("Ký hiệu")},
        {QStringLiteral("SO_DIEN_THOAI"), QStringLiteral("Số điện thoại")},
        {QStringLiteral("TEN_NLH"), QStringLiteral("Tên người liên hệ")},
        {QStringLiteral("DIEN_THOAI_NLH"), QStringLiteral("SĐT người liên hệ")},
        {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("SO_TAI_KHOAN_NGAN_HANG"), QStringLiteral("STK")},
        {QStringLiteral("TEN_NGAN_HANG"), QStringLiteral("Tên ngân hàng")},
        {QStringLiteral("EMAIL"), QStringLiteral("Email")},
        {QStringLiteral("WEB"), QStringLiteral("Web")},
        {QStringLiteral("VIET_TAT"), QStringLiteral("Viết tắt")},
    };
    // Labels go by field name, so a field the table lacks (fieldIndex -1) is skipped instead of
    // labelling a wrong column.
    for (const auto &h : tieuDe) {
        const int column = m_model->fieldIndex(h.first);
        if (column >= 0)
            m_model->setHeaderData(column, Qt::Horizontal, h.second, Qt::EditRole);
    }
    ui->tableViewKH->hideColumn(m_model->fieldIndex(kCotKhoaNcc));
}

KD_NhaCungCap::~KD_NhaCungCap()
{
}

QSqlTableModel *KD_NhaCungCap::tableModel() const
{
    return m_model;
}

void KD_NhaCungCap::hienMaMoi()
{
    QString loi;
    // An empty code means none could be computed; it is logged and the field is left empty.
    const QString ma = nextDocumentCode(kBangNcc, kTienToNcc, kCotKhoaNcc, false, &loi);
    if (ma.isEmpty())
        qDebug() << "khong the tao ma nha cung cap" << loi;
    ui->lineEditMaKH->setText(ma);
}

bool KD_NhaCungCap::luuNhaCungCap(const QString &ma, QString *loi)
{
    // The record takes the code being tried plus the form's fields; a failed save puts the
    // record's error text into loi.
    m_record->NCCID = ma;
    m_record->MST = ui->lineEditMST->text();
    m_record->TEN_KH = ui->lineEditTen->text();
    m_record->TEN_DN = ui->lineEditTenDonVienDonVi->text();
    m_record->SO_DIEN_THOAI = ui->lineEditSoDienThoai->text();
    m_record->DIA_CHI = ui->plainTextEditDc->toPlainText();
    m_record->FAX = ui->lineEditFax->text();
    m_record->SO_TAI_KHOAN_NGAN_HANG = ui->lineEditSTK->text();
    m_record->TEN_NGAN_HANG = ui->lineEditTenNH->text();
    m_record->EMAIL = ui->lineEditEmail->text();
    m_record->WEB = ui->lineEditWeb_2->text();
    m_record->DIEN_THOAI_NLH = ui->lineEditDienThoaiNLH->text();
    if (m_record->save())
        return true;
    *loi = m_record->error;
    return false;
}

void KD_NhaCungCap::on_pushButton_clicked()
{
    // Without a company name the add stops without a message, and the form keeps what was typed.
    if (ui->lineEditTenDonVienDonVi->text().isEmpty())
        return;
    // The code shown may have been taken since it was computed, or be taken
    // by another user between the check and the insert: then the next free
    // code is used.
    QString loi;
    // Starts from the shown code and calls the callback for each code it tries; it returns the
    // code that was saved, or an empty string with the reason in loi.
    const QString ma = insertUnderFreeNumber(
        DocumentSeries{kBangNcc, kTienToNcc, kCotKhoaNcc}, ui->lineEditMaKH->text(),
        [this](const QString &maThu, QString *loiGhi) {
            // Each code is shown as it is tried, so the field ends on the code that was saved.
            ui->lineEditMaKH->setText(maThu);
            return luuNhaCungCap(maThu, loiGhi);
        },
        nullptr, &loi);
    if (ma.isEmpty()) {
        Notifier::warning(this, QStringLiteral("Error"), kLoiThem + loi);
        return;
    }
    // After a successful add, every form field is cleared, a fresh code is proposed and the list
    // is read again.
    ui->lineEditMST->clear();
    ui->lineEditTen->clear();
    ui->lineEditTenDonVienDonVi->clear();
    ui->lineEditSoDienThoai->clear();
    ui->plainTextEditDc->clear();
    ui->lineEditFax->clear();
    ui->lineEditSTK->clear();
    ui->lineEditTenNH->clear();
    ui->lineEditEmail->clear();
    ui->lineEditWeb_2->clear();
    ui->lineEditDienThoaiNLH->clear();
    ui->lineEditMaKH->clear();
    hienMaMoi();
    Sql::select(m_model);
}

void KD_NhaCungCap::lamMoiCb()
{
    // Runs the group query again, so the group list reflects the table as it is now.
    Sql::setQuery(m_nhom, kCauNhom);
}

void KD_NhaCungCap::on_pushButton_Luu_clicked()
{
    if (!Sql::submitAll(m_model)) {
        // The pending changes stay for another try.
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Không thể lưu ") + DQReconnect::userText(m_model->lastError()));
        return;
    }
    // After a successful save, the code, tax number, telephone, name and company name fields are
    // cleared and a fresh code is proposed; the other form fields keep their text.
    ui->lineEditMaKH->clear();
    hienMaMoi();
    ui->lineEditMST->clear();
    ui->lineEditSoDienThoai->clear();
    ui->lineEditTen->clear();
    ui->lineEditTenDonVienDonVi->clear();
}

void KD_NhaCungCap::customMenuRequested(const QPoint &pos)
{
    // The current index set here is the row that xoaKhachHang marks; a point under no row leaves
    // an invalid index, which it ignores.
    m_menu->popup(ui->tableViewKH->viewport()->mapToGlobal(pos));
    ui->tableViewKH->setCurrentIndex(ui->tableViewKH->indexAt(pos));
}

void KD_NhaCungCap::xoaKhachHang()
{
    const QModelIndex current = ui->tableViewKH->currentIndex();
    if (!current.isValid())
        return;
    // The row is only marked in the cache; it leaves the database when Lưu submits.
    m_model->removeRows(current.row(), 1);
}
