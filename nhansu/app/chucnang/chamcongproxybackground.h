#pragma once
#include <QIdentityProxyModel>

// Passes its source through and paints rows 12, 1 and 7 in the attendance
// colours, every other row white.
class ChamCongProxyBackground : public QIdentityProxyModel
{
public:
    explicit ChamCongProxyBackground(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
