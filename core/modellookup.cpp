/*
 * Linear searches over item models, by a column's display text or by a record's field value, and a
 * bounds-checked read of one cell's edit value.
 */
#include "modellookup.h"

#include <QAbstractItemModel>
#include <QSqlQueryModel>
#include <QSqlRecord>

int findRowByText(const QAbstractItemModel *model, const QString &text, int column)
{
    if (!model)
        return -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, column).data(Qt::DisplayRole).toString() == text)
            return r;
    }
    return -1;
}

int findRowByValue(QSqlQueryModel *model, const QVariant &value, const QString &fieldName)
{
    if (!model)
        return -1;
    // When r reaches the rows loaded so far, more are fetched, so a lazily fetched query model is
    // searched to its end. The search stops when nothing more can be fetched or a fetch adds no
    // row.
    for (int r = 0;; ++r) {
        if (r >= model->rowCount()) {
            if (!model->canFetchMore())
                break;
            model->fetchMore();
            if (r >= model->rowCount())
                break;
        }
        if (model->record(r).value(fieldName) == value)
            return r;
    }
    return -1;
}

QVariant valueAtRow(const QAbstractItemModel *model, int row, int column)
{
    // A row of -1, such as a combo box with no current row, gives an invalid value.
    if (row < 0 || row >= model->rowCount())
        return QVariant();
    return model->index(row, column).data(Qt::EditRole);
}
