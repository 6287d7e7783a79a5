#pragma once
#include <QIdentityProxyModel>

// Proxy of the quotation and contract registers: column 2 left-aligned,
// every other column centred, odd rows shaded; no number formatting.
class CutomHoSoBaoGiaProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit CutomHoSoBaoGiaProxy(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
