/*
 * Paints each row of the wrapped model purple when its column 7 reads true in the edit role, and
 * white otherwise; every other role passes through unchanged.
 */
#include "chitietthanhtoanproxy.h"

#include <QBrush>
#include <QColor>

ChiTietThanhToanProxy::ChiTietThanhToanProxy(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QVariant ChiTietThanhToanProxy::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole) {
        const bool marked = index.sibling(index.row(), 7).data(Qt::EditRole).toBool();
        if (marked)
            return QBrush(QColor(204, 153, 255), Qt::SolidPattern);
        return QBrush(Qt::white, Qt::SolidPattern);
    }
    return QIdentityProxyModel::data(index, role);
}
