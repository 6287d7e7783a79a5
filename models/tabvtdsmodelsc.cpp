/*
 * Repair-order body/paint material lines. MaterialLineModel prices them, and this class shows the
 * IS_VT_DONG cell as a check box. data and setData convert between Qt check states and the stored
 * boolean. isEditableCell always lets that column be edited. flags adds the checkable flag only
 * where the base already enables the cell, so a locked line shows its box disabled.
 */
#include "tabvtdsmodelsc.h"

#include "lineamounts.h"

#include <QDebug>

namespace {
// Column of IS_VT_DONG, which is also given to the base as the flag column.
const int kFlag = 16;
}

TabVtDSModelSC::TabVtDSModelSC(QObject *parent)
    : MaterialLineModel(Columns{true, 12, 14, 15, kFlag, 13},
                        {tr("Phiếu SCVTĐSID"), tr("Phiếu SCID"), tr("ĐVTID"), tr("Mã VTPT"), tr("Tên VTPT"),
                         tr("Đơn vị tính"), tr("Số lượng"), tr("Vị trí kho"), tr("Là tạm xuất"), tr("Is no khách"),
                         tr("Ngày tạm xuất"), tr("Số lượng tồn"), tr("Đơn giá"), tr("VAT"), tr("Thành tiền"),
                         tr("Giá vốn"), tr("Là VT Đồng?")},
                        parent)
{
}

QVariant TabVtDSModelSC::data(const QModelIndex &index, int role) const
{
    // Any stored value that converts to true reads as Checked, and null or false reads as
    // Unchecked.
    if (role == Qt::CheckStateRole && index.column() == kFlag)
        return MaterialLineModel::data(index, Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked;
    return MaterialLineModel::data(index, role);
}

bool TabVtDSModelSC::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole && index.column() == kFlag) {
        qCDebug(lcLineEdits) << "check state" << value;
        // Stored as a boolean: the tab conditions compare it with true/false.
        return QSqlTableModel::setData(index, value.toInt() == Qt::Checked, Qt::EditRole);
    }
    return MaterialLineModel::setData(index, value, role);
}

bool TabVtDSModelSC::isEditableCell(int row, int column) const
{
    return column == kFlag || MaterialLineModel::isEditableCell(row, column);
}

Qt::ItemFlags TabVtDSModelSC::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = MaterialLineModel::flags(index);
    // The checkable flag follows ItemIsEnabled, so a locked line or a disabled cell never gets a
    // box the clerk can toggle.
    if (index.column() == kFlag && (f & Qt::ItemIsEnabled))
        f |= Qt::ItemIsUserCheckable;
    return f;
}
