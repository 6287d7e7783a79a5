/*
 * Shows completed orders from two tables, each through its own SqlListModel and table view, for
 * subclasses that decide in act() what a double-click does. setUp builds the form, binds the slots
 * and runs both statements once. Each double-click calls act() and then refresh(), which runs that
 * model's last statement again and sets the headers if the table has just gained columns. Rows are
 * read to the end, so each view holds its whole list.
 */
#include "dv_hosodonhoantat.h"
#include "sqllistmodel.h"

#include "dataaccess.h"

#include "gridformat.h"

#include <QDebug>
#include <QGroupBox>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char kPhieuSC[] =
    "SELECT PHIEU_SUA_CHUA.PHIEUSUACHUAID, PHIEU_SUA_CHUA.SOPHIEUID,PHIEU_SUA_CHUA.BIEN_SO,"
    "PHIEU_SUA_CHUA.NGAY_GIO_NHAN, PHIEU_SUA_CHUA.NGAY_GIO_GIAO, PHIEU_SUA_CHUA.TEN_KH, "
    "PHIEU_SUA_CHUA.TEN_LOAI_CV,PHIEU_SUA_CHUA.TEN_CVDV,PHIEU_SUA_CHUA.TONG_TIEN FROM PHIEU_SUA_CHUA WHERE %1";
const char kPhieuBan[] =
    "SELECT PHIEU_BAN_VT.PHIEUBANVTID, PHIEU_BAN_VT.SOPHIEUID,PHIEU_BAN_VT.BIEN_SO,PHIEU_BAN_VT.NGAY_BAO_GIA , "
    "PHIEU_BAN_VT.TEN_KH, PHIEU_BAN_VT.TEN_LOAI_CV,PHIEU_BAN_VT.TEN_CVDV,PHIEU_BAN_VT.TONG_TIEN FROM PHIEU_BAN_VT "
    "WHERE %1";

// A list read on a connection the server dropped is read again on the
// reopened one; one that cannot be read keeps the rows it shows.
void chayDonHoanTat(QSqlQueryModel *model, const QString &sql)
{
    QString loi;
    if (!Sql::setQueryOrKeep(model, sql, {}, &loi))
        qDebug() << "completed orders:" << loi;
    // QSqlQueryModel reads rows in batches; fetching until none are left puts the whole list in
    // the model.
    while (model->canFetchMore())
        model->fetchMore();
}

} // namespace

// Both models are children of the widget and are deleted with it.
DV_HoSoDonHoanTat::DV_HoSoDonHoanTat(QWidget *parent)
    : QWidget(parent)
    , m_modelBan(new SqlListModel(this))
    , m_modelSC(new SqlListModel(this))
{
}

DV_HoSoDonHoanTat::~DV_HoSoDonHoanTat() = default;

void DV_HoSoDonHoanTat::setUp(const QString &objectName, const QString &condition, bool columns, bool run)
{
    // A name given before setUp is kept; the argument only names an unnamed widget.
    if (this->objectName().isEmpty())
        setObjectName(objectName);
    resize(774, 418);
    setWindowTitle(QStringLiteral("Phiếu chờ hóa đơn"));
    ui.verticalLayout = new QVBoxLayout(this);
    ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui.groupBox = new QGroupBox(QStringLiteral("Phiếu sửa chữa"), this);
    ui.groupBox->setObjectName(QStringLiteral("groupBox"));
    ui.verticalLayout_3 = new QVBoxLayout(ui.groupBox);
    ui.verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    ui.tableViewPhieuSC = new QTableView(ui.groupBox);
    ui.tableViewPhieuSC->setObjectName(QStringLiteral("tableViewPhieuSC"));
    ui.verticalLayout_3->addWidget(ui.tableViewPhieuSC);
    ui.verticalLayout->addWidget(ui.groupBox);
    ui.groupBox_2 = new QGroupBox(QStringLiteral("Phiếu bán phụ tùng"), this);
    ui.groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    ui.verticalLayout_2 = new QVBoxLayout(ui.groupBox_2);
    ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    ui.tableViewPhieuBanVt = new QTableView(ui.groupBox_2);
    ui.tableViewPhieuBanVt->setObjectName(QStringLiteral("tableViewPhieuBanVt"));
    ui.verticalLayout_2->addWidget(ui.tableViewPhieuBanVt);
    ui.verticalLayout->addWidget(ui.groupBox_2);
    // Binds the two on_..._doubleClicked slots through the table names set above, so those names
    // must stay as they are and be set before this call.
    QMetaObject::connectSlotsByName(this);

    // Stored before any run, since setUpColumns reads it both here and after every refresh.
    m_columns = columns;
    ui.tableViewPhieuSC->setModel(m_modelSC);
    ui.tableViewPhieuBanVt->setModel(m_modelBan);
    showMoneyFields(ui.tableViewPhieuSC);
    showMoneyFields(ui.tableViewPhieuBanVt);
    // Left unrun, neither model has a statement: lastQuery() stays empty and refresh() returns
    // without reading.
    if (!run)
        return;
    // The condition is the window's own text; no outside value enters it.
    chayDonHoanTat(m_modelSC, QString::fromLatin1(kPhieuSC).arg(condition));
    chayDonHoanTat(m_modelBan, QString::fromLatin1(kPhieuBan).arg(condition));
    setUpColumns();
}

void DV_HoSoDonHoanTat::setUpColumns()
{
    if (!m_columns)
        return;
    // One text per selected column, 9 for kPhieuSC and 8 for kPhieuBan; the empty first one
    // belongs to the key in column 0, which is hidden.
    const QStringList sc = {QString(),
                            QStringLiteral("Số phiếu"),
                            QStringLiteral("Biển số"),
                            QStringLiteral("Ngày giờ nhận"),
                            QStringLiteral("Ngày giờ giao"),
                            QStringLiteral("Tên khách hàng"),
                            QStringLiteral("Tên loại công việc"),
                            QStringLiteral("Tên cố vấn dv"),
                            QStringLiteral("Tổng tiền")};
    const QStringList ban = {QString(),
                             QStringLiteral("Số phiếu"),
                             QStringLiteral("Biển số"),
                             QStringLiteral("Ngày báo giá"),
                             QStringLiteral("Tên khách hàng"),
                             QStringLiteral("Tên loại công việc"),
                             QStringLiteral("Tên cố vấn dv"),
                             QStringLiteral("Tổng tiền")};
    // Made when a table first has columns (again after a statement that gave
    // none, which makes the header forget it), not after every refresh: each
    // header text would have the table size its columns anew.
    const auto dat = [](QTableView *view, QSqlQueryModel *model, const QStringList &headers, int stretch,
                        bool &daDat) {
        if (!setHeadersOnce(model, headers, daDat))
            return;
        view->hideColumn(0);
        // Column 5 of the repair list and column 4 of the sales list, both TEN_KH, take the spare
        // width; the rest fit their contents.
        for (int c = 1; c < headers.size(); ++c)
            view->horizontalHeader()->setSectionResizeMode(
                c, c == stretch ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    };
    dat(ui.tableViewPhieuSC, m_modelSC, sc, 5, m_datCotSC);
    dat(ui.tableViewPhieuBanVt, m_modelBan, ban, 4, m_datCotBan);
}

void DV_HoSoDonHoanTat::refresh(bool laPhieuSC)
{
    QSqlQueryModel *model = laPhieuSC ? m_modelSC : m_modelBan;
    // The statement last given to the model, with the condition already filled in.
    const QString sql = model->query().lastQuery();
    if (sql.isEmpty())
        return;
    chayDonHoanTat(model, sql);
    setUpColumns();
}

// Column 0 holds the key and column 1 the number, in the order both SELECT statements list them;
// the row index is the model's, as the view shows the model directly.
void DV_HoSoDonHoanTat::on_tableViewPhieuSC_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    act(true, m_modelSC->index(index.row(), 0).data().toString(),
        m_modelSC->index(index.row(), 1).data().toString());
    // Read again after act(), so a change it made to the order shows in the list.
    refresh(true);
}

void DV_HoSoDonHoanTat::on_tableViewPhieuBanVt_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    act(false, m_modelBan->index(index.row(), 0).data().toString(),
        m_modelBan->index(index.row(), 1).data().toString());
    refresh(false);
}
