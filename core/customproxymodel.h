#pragma once
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMap>
#include <QVariant>

#include <memory>

// The shared display proxy of the lists: odd rows shaded, per-column
// alignment, numbers shown whole, grouped as the machine's locale groups them
// (2.500.000 on a Vietnamese machine, 2,500,000 on an English or C one), as
// the totals and the printed documents are. Only the display of numbers
// changes; the edit role and every other role pass through.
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

    // The display text of a column not marked raw: a value that converts to
    // a double shown whole with the thousands separators of `locale` (the
    // machine's when none is given); a whole number the server grouped with
    // commas itself (FORMAT(x, 0)) grouped again the same way; any other
    // value unchanged. Money columns of other grids show the same
    // (MoneyDelegate), and so do the totals the server sums and groups.
    static QVariant displayValue(const QVariant &value);
    static QVariant displayValue(const QVariant &value, const QLocale &locale);

private:
    static QVariant slowDisplayValue(const QVariant &value, const QLocale &locale);

    QVariant m_evenBrush;
    QVariant m_oddBrush;
    QLocale m_locale; // the machine's, read once
};
