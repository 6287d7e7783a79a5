/*
 * Shows the salary advances of one pay period in a grid, with the period total in a label. The
 * user can delete one advance from the row-header menu or import advances from a workbook. The
 * period combo drives napDanhSach and tongTien together. m_kyDanhSach remembers which period the
 * grid was loaded for, so a delete reloads that same list. Every slot that reads or writes the
 * database first checks m_duocXem, which the constructor sets once from the right check.
 */
#include "formtamung.h"
#include "sqllistmodel.h"
#include "ui_formtamung.h"

#include "calendarstate.h"
#include "customproxymodel.h"
#include "dataaccess.h"
#include "gridformat.h"
#include "kyluong.h"
#include "notifier.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QSqlError>
#include <QSqlQueryModel>

namespace {

// The row key comes last, hidden: a delete takes only the advance clicked.
const char kDanhSachTamUng[] =
    "select KYID,TAM_UNG.NHANVIENID,HO_VA_TEN,FORMAT(SO_TIEN,0),NOI_DUNG,NGAY_TAM_UNG,TAM_UNG.ID from TAM_UNG "
    "left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = TAM_UNG.NHANVIENID  where KYID = ?";
// Position of TAM_UNG.ID among the selected fields (the seventh, index 6); the delete reads the
// row key from this column, and the column is hidden again after each reload.
const int kCotId = 6;

} // namespace

FormTamUng::FormTamUng(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::FormTamUng>())
    , m_query(QSqlDatabase::database())
{
    // Both models exist before setupUi and before the combo gets its model, because giving the
    // combo a model can emit currentIndexChanged, whose auto-connected slot reads m_ky and reloads
    // m_danhSach.
    m_danhSach = new SqlListModel(this);
    m_ky = new SqlListModel(this);
    ui->setupUi(this);
    m_xoaAction = new QAction(QStringLiteral("Xóa"), this);
    m_khongChapNhanAction = new QAction(QStringLiteral("Không chấp nhận"), this);
    m_duyetAction = new QAction(QStringLiteral("Duyệt"), this);
    m_menu = new QMenu(this);
    m_menu->addAction(m_xoaAction);
    m_menu->addAction(m_khongChapNhanAction);
    m_menu->addAction(m_duyetAction);
    // Right-clicking a row number opens the menu and makes that row current, so the delete knows
    // which advance was meant.
    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &FormTamUng::customMenuRequested);
    connect(m_xoaAction, &QAction::triggered, this, &FormTamUng::khi_action_xoa);

    // When the right is missing, neither the period list nor the advances are queried; the combo
    // and grid are still given their empty models below.
    m_duocXem = yeuCauQuyen(QStringLiteral("qlTamUng"), this, QStringLiteral("quản lý tạm ứng"));
    if (m_duocXem)
        napDanhSachKy(m_ky, namHienTai);
    ui->comboBox->setModel(m_ky);
    chonKy(ui->comboBox, kyHienTai);
    if (m_duocXem) {
        // The current period itself, whatever the list shows.
        napDanhSach(kyHienTai);
        QString tong;
        // The label is only rewritten when the sum query succeeds; on failure it keeps its
        // previous text.
        if (tongTien(kyHienTai, &tong))
            ui->labelTongTienTamUngongTienTamUng->setText(QStringLiteral("Tổng số tiền tạm ứng trong kỳ: <b>") + tong
                                                          + QStringLiteral("</b>"));
    }
    // Titles for the six visible columns; the hidden key column at index 6 gets none.
    const char *const tieuDe[] = {"Mã kỳ", "MS", "Họ và tên", "Số tiền", "Nôi dung", "Ngày tạm ứng"};
    for (int i = 0; i < 6; ++i)
        m_danhSach->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(tieuDe[i]), Qt::EditRole);
    ui->tableView->setModel(m_danhSach);
    // Column 3 is the amount, already text from FORMAT(SO_TIEN,0).
    showMoneyColumns(ui->tableView, {3});
    ui->tableView->setColumnHidden(kCotId, true);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (m_duocXem)
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách tạm ứng"), {m_ky, m_danhSach});
}

FormTamUng::~FormTamUng() = default;

// The period is recorded before querying, so a later delete reloads this period even if this query
// failed; a failure is only logged and the model still takes the query.
void FormTamUng::napDanhSach(int kyId)
{
    m_kyDanhSach = kyId;
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    if (!Sql::exec(q, QLatin1String(kDanhSachTamUng), {kyId}, &loi))
        qDebug() << "Khong lay duoc danh sach tam ung" << loi;
    m_danhSach->setQuery(q);
    ui->tableView->setColumnHidden(kCotId, true);
}

// Uses the member query, cleared first so no earlier statement or result remains. It fails only
// when the statement fails or yields no row. A period with no advances still yields one row,
// because the SQL sum of no rows is NULL, so true is returned and tong is whatever displayValue
// makes of a null value.
bool FormTamUng::tongTien(int kyId, QString *tong)
{
    m_query.clear();
    QString loi;
    if (!Sql::exec(m_query, QStringLiteral("select FORMAT(sum(SO_TIEN),0) from TAM_UNG where KYID = ?"), {kyId}, &loi)
        || !m_query.next()) {
        qDebug() << "Khong lay duoc tong tam ung" << loi;
        return false;
    }
    // The server groups the sum with commas; shown as the grid groups money.
    *tong = CustomProxyModel::displayValue(m_query.value(0)).toString();
    return true;
}

void FormTamUng::on_comboBox_currentIndexChanged(int index)
{
    if (!m_duocXem)
        return;
    // Column 1 of m_ky holds the period key and column 0 its name for the label; an index of -1,
    // as with an empty combo, is sent as period -1.
    const int ky = index < 0 ? -1 : m_ky->index(index, 1).data().toInt();
    napDanhSach(ky);
    QString tong;
    if (tongTien(ky, &tong))
        ui->labelTongTienTamUngongTienTamUng->setText(QStringLiteral("Tổng số tiền tạm ứng trong kỳ ")
                                                      + m_ky->index(index, 0).data().toString()
                                                      + QStringLiteral(": <b>") + tong + QStringLiteral("</b>"));
}

void FormTamUng::customMenuRequested(QPoint pos)
{
    // The menu pops up first; logicalIndexAt returns -1 below the last row, and the current row
    // then stays as it was.
    m_menu->popup(ui->tableView->viewport()->mapToGlobal(pos));
    const int row = ui->tableView->verticalHeader()->logicalIndexAt(pos);
    if (row >= 0)
        ui->tableView->setCurrentIndex(m_danhSach->index(row, 0));
}

void FormTamUng::khi_action_xoa()
{
    if (!m_duocXem)
        return;
    const QModelIndex current = ui->tableView->currentIndex();
    // With no current row the id -1 is sent to the delete statement.
    const QVariant id = current.isValid() ? m_danhSach->index(current.row(), kCotId).data() : QVariant(-1);
    m_query.clear();
    QString loi;
    if (!Sql::exec(m_query, QStringLiteral("delete from TAM_UNG where ID = ?"), {id.toInt()}, &loi)) {
        Notifier::warning(this, QStringLiteral("Loi khong the xoa"), QStringLiteral("Xay ra loi khong xoa duoc \n") + loi);
        return;
    }
    // The same statement again: the list as the table now is.
    napDanhSach(m_kyDanhSach);
    QString tong;
    const int row = ui->comboBox->currentIndex();
    if (tongTien(kyDangChon(ui->comboBox), &tong))
        ui->labelTongTienTamUngongTienTamUng->setText(QStringLiteral("Tổng số tiền tạm ứng trong ")
                                                      + m_ky->index(row, 0).data().toString()
                                                      + QStringLiteral(": <b>") + tong + QStringLiteral("</b>"));
}

// Without the right an empty KetQuaNhap is returned; otherwise nhapVaoKy supplies a PhieuLuong
// that runs nhapTamUng for the period the combo shows.
KetQuaNhap FormTamUng::nhapTuTep(const QString &tep, int dongCuoi)
{
    if (!m_duocXem)
        return KetQuaNhap();
    const int ky = kyDangChon(ui->comboBox);
    return nhapVaoKy(this, ky, [&](PhieuLuong &p) { return p.nhapTamUng(tep, ky, dongCuoi); });
}

void FormTamUng::on_pushButton_importExcel_clicked()
{
    if (!m_duocXem)
        return;
    QString tep;
    int dongCuoi = 0;
    // hoiTepNhap asks for the workbook and its last row; when it returns false nothing is
    // imported, and the import result is not used here.
    if (hoiTepNhap(this, QStringLiteral("Điền số dòng cuối cùng"),
                   QStringLiteral("Bắt đầu là dòng số 8, Nhâp số dòng kêt thúc trong excel <b>Sheet TAMUNG</b> "),
                   &tep, &dongCuoi))
        nhapTuTep(tep, dongCuoi);
}
