#pragma once
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMap>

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

private:
    QLocale m_locale;
};
