/*
 * Adds one trailing column to the query's columns and accepts no edits, leaving the base item
 * model's default setData to answer.
 */
#include "qsqlquerymodelcheckable.h"

QsqlQueryModelCheckable::QsqlQueryModelCheckable(QObject *parent)
    : SqlListModel(parent)
{
}

int QsqlQueryModelCheckable::columnCount(const QModelIndex &parent) const
{
    // A query of five columns reports six; the added column has no field behind it.
    return QSqlQueryModel::columnCount(parent) + 1;
}

bool QsqlQueryModelCheckable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return QAbstractItemModel::setData(index, value, role);
}
