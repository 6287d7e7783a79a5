#pragma once
#include <QIdentityProxyModel>

// Colours a body line whose columns 1 and 5 differ.
class CustomBangBaoGiaChiTietDongThungProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit CustomBangBaoGiaChiTietDongThungProxy(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
