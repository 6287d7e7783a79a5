/*
 * Paints each row of the wrapped model white when its columns 1 and 5 show equal display values,
 * and blue when they differ; other roles pass through unchanged.
 */
#include "custombangbaogiachitietdongthungproxy.h"

#include <QBrush>
#include <QColor>

CustomBangBaoGiaChiTietDongThungProxy::CustomBangBaoGiaChiTietDongThungProxy(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QVariant CustomBangBaoGiaChiTietDongThungProxy::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole) {
        const QVariant a = index.sibling(index.row(), 1).data(Qt::DisplayRole);
        const QVariant b = index.sibling(index.row(), 5).data(Qt::DisplayRole);
        // Siblings outside the model both give invalid QVariants, which compare equal, so such a
        // row stays white.
        if (a == b)
            return QBrush(Qt::white, Qt::SolidPattern);
        return QBrush(QColor(76, 194, 255), Qt::SolidPattern);
    }
    return QIdentityProxyModel::data(index, role);
}
