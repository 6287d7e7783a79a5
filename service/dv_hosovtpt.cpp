/*
 * Puts a list of part groups from DC_NHOM_DANH_MUC beside the base register's table of parts from
 * DC_DANH_MUC_VTPT. A double-click on a group lists that group's parts through runCondition, with
 * the group key bound as a parameter; a typed search looks at code and name, and createDialog
 * opens a part in DV_Vtpt.
 */
#include "dv_hosovtpt.h"
#include "dataaccess.h"

#include "dv_vtpt.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QListView>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

DV_HoSoVtpt::DV_HoSoVtpt(QWidget *parent)
    : DV_HoSoBase(parent)
    , m_nhom(new QSqlTableModel(this))
{
    // The group list sits beside the table; it exists before the slots are
    // connected by name.
    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setMaximumWidth(250);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Setup s;
    s.objectName = QStringLiteral("DV_HoSoVtpt");
    s.title = QStringLiteral("Phiếu bán phụ tùng");
    s.placeholder = QStringLiteral("Tìm mã, tên vtpt");
    s.sqlTemplate = QStringLiteral(
        "SELECT DC_DANH_MUC_VTPT.VTPTID,DC_DANH_MUC_VTPT.TEN_VTPT,DC_DANH_MUC_VTPT.TEN_NHOM_DM,"
        "DC_DANH_MUC_VTPT.DON_GIA_BAN FROM DC_DANH_MUC_VTPT WHERE %1");
    s.searchColumns = QStringList{QStringLiteral("DC_DANH_MUC_VTPT.VTPTID"), QStringLiteral("TEN_VTPT")};
    s.searchKeepsDefault = false;
    // The code is the key and stays shown as the column Mã.
    s.hideKey = false;
    s.columns = {
        {0, QStringLiteral("Mã"), QHeaderView::ResizeToContents},
        {1, QStringLiteral("Tên"), QHeaderView::Stretch},
        {2, QStringLiteral("Tên danh mục"), QHeaderView::ResizeToContents},
        {3, QStringLiteral("Giá bán"), QHeaderView::ResizeToContents},
    };
    s.rawColumns = {0, 1, 2};
    s.rightAligned = {3};
    setUp(s);

    // Taken out of the base layout and put back beside the list, so the list and the table share
    // one row.
    ui.verticalLayout->removeWidget(ui.tableViewHoSo);
    m_horizontalLayout2 = new QHBoxLayout;
    m_horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_horizontalLayout2->addWidget(m_listView);
    m_horizontalLayout2->addWidget(ui.tableViewHoSo);
    ui.verticalLayout->addLayout(m_horizontalLayout2);

    Sql::setTable(m_nhom, QStringLiteral("DC_NHOM_DANH_MUC"));
    m_listView->setModel(m_nhom);
    // Read before the edit strategy is set; with OnManualSubmit no change in the list is written
    // back.
    Sql::select(m_nhom);
    m_nhom->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Column 2 of DC_NHOM_DANH_MUC is the text the list shows; column 0, read on a double-click,
    // is the group key.
    m_listView->setModelColumn(2);
}

void DV_HoSoVtpt::on_listView_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString nhom = m_nhom->index(index.row(), 0).data().toString();
    runCondition(QStringLiteral("DC_DANH_MUC_VTPT.NHOMDMPTID = ?"), {nhom});
}

QDialog *DV_HoSoVtpt::createDialog(const QString &key)
{
    return new DV_Vtpt(key, this);
}
