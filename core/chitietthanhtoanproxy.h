#pragma once
#include <QIdentityProxyModel>

// Colours a payment line whose column 7 holds true.
class ChiTietThanhToanProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit ChiTietThanhToanProxy(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
