/*
 * A table model over TO_SUA_CHUA that shows column 4 as a check state taken from its stored value.
 * It converts a check state written to column 3 or 4 into 1 or 0. Every cell reports the same
 * flags, whatever the index.
 */
#include "toscmodel.h"

ToSCModel::ToSCModel(QObject *parent)
    : QSqlTableModel(parent)
{
    setTable(QStringLiteral("TO_SUA_CHUA"));
}

QVariant ToSCModel::data(const QModelIndex &index, int role) const
{
    // Any value that converts to true is shown as checked; this covers zero and non-zero numbers
    // alike.
    if (role == Qt::CheckStateRole && index.column() == 4)
        return QSqlTableModel::data(index, Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked;
    return QSqlTableModel::data(index, role);
}

bool ToSCModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole && (index.column() == 3 || index.column() == 4))
        return QSqlTableModel::setData(index, value.toInt() == Qt::Checked ? 1 : 0, Qt::EditRole);
    return QSqlTableModel::setData(index, value, role);
}

Qt::ItemFlags ToSCModel::flags(const QModelIndex &) const
{
    // The index is ignored, so every cell, column 0 included, gets these two flags.
    return Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
