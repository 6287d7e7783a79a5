/*
 * Answers the alignment and background roles itself for the register lists and passes every other
 * role, including display and edit, unchanged to the source model.
 */
#include "cutomhosobaogiaproxy.h"

#include <QBrush>
#include <QColor>

CutomHoSoBaoGiaProxy::CutomHoSoBaoGiaProxy(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QVariant CutomHoSoBaoGiaProxy::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return index.column() == 2 ? int(Qt::AlignLeft) : int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole) {
        // Rows 1, 3, 5 are shaded grey, and rows 0, 2, 4 are white.
        if (index.row() % 2 == 1)
            return QBrush(QColor(241, 241, 241), Qt::SolidPattern);
        return QBrush(Qt::white, Qt::SolidPattern);
    }
    return QIdentityProxyModel::data(index, role);
}
