#pragma once
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMap>
#include <QVariant>

#include <memory>

// The shared display proxy of the lists: odd rows shaded, per-column
// alignment, numbers shown whole with thousands separators. Only the display
// of numbers changes; the edit role and every other role pass through.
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
    // a double shown whole, in the English locale, with thousands
    // separators; any other value unchanged. Money columns of other grids
    // show the same (MoneyDelegate).
    static QVariant displayValue(const QVariant &value);

private:
    static QVariant slowDisplayValue(const QVariant &value);

    QVariant m_evenBrush;
    QVariant m_oddBrush;
};
