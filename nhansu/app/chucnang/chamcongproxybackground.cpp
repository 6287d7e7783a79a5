/*
 * Passes a source model through unchanged except for the row background, which is chosen by row
 * number alone and not by the row's data.
 */
#include "chamcongproxybackground.h"

#include <QBrush>
#include <QColor>

ChamCongProxyBackground::ChamCongProxyBackground(QObject *parent) : QIdentityProxyModel(parent) {}

QVariant ChamCongProxyBackground::data(const QModelIndex &index, int role) const
{
    if (role != Qt::BackgroundRole)
        return QIdentityProxyModel::data(index, role);
    // Rows 12, 1 and 7 get the colours the attendance grid uses for holiday markers 2 and 1 and
    // for thu 7.
    switch (index.row()) {
    case 12:
        return QBrush(QColor(204, 153, 255));
    case 1:
        return QBrush(QColor(102, 153, 255));
    case 7:
        return QBrush(QColor(240, 168, 204));
    default:
        return QBrush(Qt::white);
    }
}
