/*
 * Gives the quoted body components a background colour by their changed flag and readable names
 * for three column headers. Every other role and section is passed to QSqlTableModel.
 */
#include "kd_chitietdongthungmodel.h"

#include <QBrush>
#include <QColor>

// An invalid connection, as in the default argument, falls back to the application's default
// database.
KD_ChiTietDongThungModel::KD_ChiTietDongThungModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db.isValid() ? db : QSqlDatabase::database())
{
}

QColor KD_ChiTietDongThungModel::mauDong(int row) const
{
    // Reads through the base class, so the stored column value is used. A null flag converts to
    // false, which gives white.
    const QVariant flag = QSqlTableModel::data(index(row, CotThayDoi), Qt::DisplayRole);
    return flag.toBool() ? QColor(76, 194, 255, 255) : QColor(Qt::white);
}

QVariant KD_ChiTietDongThungModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid())
        return QBrush(mauDong(index.row()));
    return QSqlTableModel::data(index, role);
}

QVariant KD_ChiTietDongThungModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case CotChiTietThungId:
            return tr("Chi tiết thùng ID");
        case CotTenChiTiet:
            return tr("Tên chi tiết");
        case CotTenQuyCach:
            return tr("Quy cách");
        default:
            break;
        }
    }
    return QSqlTableModel::headerData(section, orientation, role);
}
