#pragma once
#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QSqlQueryModel;

// Row of the first top-level row whose display text in the column equals the
// text exactly (case-sensitive); -1 when none does.
int findRowByText(const QAbstractItemModel *model, const QString &text, int column);

// Row of the first record whose field equals the value by QVariant equality
// (the text "7" equals the number 7); -1 when none does. Rows not fetched yet
// are fetched while searching.
int findRowByValue(QSqlQueryModel *model, const QVariant &value, const QString &fieldName);

// The edit value of a row's column (the current row of a combo box); an
// invalid QVariant when the row is outside the model.
QVariant valueAtRow(const QAbstractItemModel *model, int row, int column);
