#pragma once
#include "numbertext.h"

#include <QIdentityProxyModel>
#include <QLocale>
#include <QMap>
#include <QVariant>
#include <QVector>

#include <memory>

// The shared display proxy of the lists: odd rows shaded, per-column
// alignment, numbers grouped as the machine's locale groups them (2.500.000
// on a Vietnamese machine, 2,500,000 on an English or C one), as the totals
// and the printed documents are. Money shows whole; a number with a fraction
// that is not money (a quantity, a rate) shows its fraction (2,5), as
// NumberText writes it. The money columns of a list read from the database
// are the fields named in moneyFieldNames() (gridformat.h), found again at
// every new statement; whole numbers show the same either way. Only the
// display of numbers changes; the edit role and every other role pass
// through.
//
// Forms fill the two maps after construction and before setSourceModel:
//   columnAlignment: column -> Qt alignment flags (default Qt::AlignVCenter)
//   rawColumns:      column -> true for columns of digits that are not
//                    quantities (codes, telephone numbers), shown unformatted
class CustomProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit CustomProxyModel(QObject *parent = nullptr);
    ~CustomProxyModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const std::unique_ptr<QMap<int, int>> columnAlignment;
    const std::unique_ptr<QMap<int, bool>> rawColumns;

    // The display text of money: a value that converts to a double shown
    // whole with the thousands separators of `locale` (the machine's when
    // none is given); a whole number the server grouped with commas itself
    // (FORMAT(x, 0)) grouped again the same way; any other value unchanged.
    // The proxy's money columns and its whole numbers show so, and so do the
    // money columns of other grids (MoneyDelegate) and the totals the server
    // sums and groups.
    static QVariant displayValue(const QVariant &value);
    static QVariant displayValue(const QVariant &value, const QLocale &locale);

private:
    static QVariant displayValue(const QVariant &value, const NumberText &grouping);
    static QVariant slowDisplayValue(const QVariant &value, const QLocale &locale);
    void findMoneyColumns();

    QVariant m_evenBrush;
    QVariant m_oddBrush;
    NumberText m_text; // in the machine's locale, read once
    QVector<bool> m_moneyColumns;
};
