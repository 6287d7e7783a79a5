/*
 * Colours each row of a proposal line's body components by its changed flag and names three column
 * headers. Everything else comes from QSqlTableModel.
 */
#include "kd_dnchitietdongthungmodel.h"

#include <QBrush>
#include <QColor>

// The connection is passed on as given, with no fallback for an invalid one.
KD_DNChiTietDongThungModel::KD_DNChiTietDongThungModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}

QVariant KD_DNChiTietDongThungModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid()) {
        // Column 8 holds the changed flag. It is read through the base class for the row being
        // painted, whatever column is asked for.
        const bool thayDoi = QSqlTableModel::data(this->index(index.row(), 8), Qt::DisplayRole).toBool();
        return QBrush(thayDoi ? QColor(76, 194, 255) : QColor(Qt::white));
    }
    return QSqlTableModel::data(index, role);
}

QVariant KD_DNChiTietDongThungModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        switch (section) {
        case 1:
            return tr("Chi tiết thùng ID");
        case 4:
            return tr("Tên chi tiết");
        case 5:
            return tr("Quy cách");
        default:
            break;
        }
    }
    return QSqlTableModel::headerData(section, orientation, role);
}
