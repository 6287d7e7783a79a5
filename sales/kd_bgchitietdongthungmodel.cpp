/*
 * Keeps the body-component rows of one quotation line in memory as shared records and exposes them
 * as a flat table model. loadChiTiet stores the keys, clears the list and fills it from a bound
 * query that joins the component and quy cách names. setData changes only the quy cách name or key
 * and marks the row for update; luuChiTiet then writes the rows through customUpdate. Loading and
 * editing emit no model signals; views learn of changes through capNhatHienThi's layoutChanged.
 */
#include "kd_bgchitietdongthungmodel.h"

#include "dataaccess.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

KD_BGChiTietDongThungModel::KD_BGChiTietDongThungModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

QModelIndex KD_BGChiTietDongThungModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    // Indexes carry no internal pointer; the row number alone locates the record.
    return createIndex(row, column);
}

QModelIndex KD_BGChiTietDongThungModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int KD_BGChiTietDongThungModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has children, so the model is flat.
    return parent.isValid() ? 0 : m_list.size();
}

int KD_BGChiTietDongThungModel::columnCount(const QModelIndex &parent) const
{
    // Ten columns are reported, though only columns 0 to 6 return data.
    return parent.isValid() ? 0 : 10;
}

QVariant KD_BGChiTietDongThungModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.size())
        return QVariant();
    // An EditRole request is only logged and then gets an empty value, as does every role other
    // than DisplayRole.
    if (role == Qt::EditRole)
        qDebug() << index;
    if (role != Qt::DisplayRole)
        return QVariant();
    const MauDongThungBaoGiaChiTiet &row = *m_list.at(index.row());
    switch (index.column()) {
    case 0:
        return row.tenChiTiet;
    case 1:
        return row.tenQuyCach;
    case 2:
        return row.CHITIETTHUNGID.get(false);
    case 3:
        return row.QUYCACHID.get(false);
    case 4:
        return row.IS_THAYDOI.get(false);
    case 5:
        return row.TEN.get(false);
    case 6:
        return row.MODELXEID.get(false);
    default:
        return QVariant();
    }
}

QVariant KD_BGChiTietDongThungModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return QStringLiteral("Tên chi tiết");
    if (section == 1)
        return QStringLiteral("Tên quy cách");
    return QAbstractItemModel::headerData(section, orientation, role);
}

bool KD_BGChiTietDongThungModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_list.size())
        return false;
    MauDongThungBaoGiaChiTiet &row = *m_list[index.row()];
    if (index.column() == 1) {
        // IS_THAYDOI is true whenever the new name differs from the standard name TEN, and false
        // again once it is set back; for example, with TEN "A", the value "B" gives true.
        row.IS_THAYDOI = value.toString() != row.TEN.get(false).toString();
        row.tenQuyCach = value.toString();
        qDebug() << "set tenquy cach " << value;
        // Neither column emits dataChanged, so views update only after capNhatHienThi.
        row.setHanhDong(DQModel::Update);
        return true;
    }
    if (index.column() == 3) {
        qDebug() << "set quycachid" << value;
        row.QUYCACHID = value;
        row.setHanhDong(DQModel::Update);
        return true;
    }
    return false;
}

bool KD_BGChiTietDongThungModel::loadChiTiet(const QString &baoGiaId, const QString &modelXeId,
                                             const QString &dongThungId)
{
    // The keys are stored and the list is cleared before the check, so a refused or failed load
    // leaves an empty list under the new keys.
    m_baoGiaId = baoGiaId;
    m_modelXeId = modelXeId;
    m_dongThungId = dongThungId;
    m_list.clear();
    if (baoGiaId.isEmpty() || modelXeId.isEmpty())
        return false;
    // The three keys are bound in order; an empty dongThungId is not refused and is bound as it
    // is.
    QSqlQuery query(QSqlDatabase::database());
    if (!Sql::exec(
            query,
            QStringLiteral(
                "SELECT CHI_TIET_THUNG.TEN as tenCt, QUY_CACH.TEN as tenQc, MAU_DONG_THUNG_BAO_GIA_CHI_TIET.CHITIETTHUNGID,"
                "MAU_DONG_THUNG_BAO_GIA_CHI_TIET.QUYCACHID , MAU_DONG_THUNG_BAO_GIA_CHI_TIET.IS_THAYDOI,"
                "MAU_DONG_THUNG_BAO_GIA_CHI_TIET.BAOGIAID,MAU_DONG_THUNG_BAO_GIA_CHI_TIET.MODELXEID,"
                "MAU_DONG_THUNG_BAO_GIA_CHI_TIET.TEN as tenQuyCachChuan,MAU_DONG_THUNG_BAO_GIA_CHI_TIET.DONGTHUNGID "
                "FROM MAU_DONG_THUNG_BAO_GIA_CHI_TIET LEFT JOIN CHI_TIET_THUNG on CHI_TIET_THUNG.CHITIETTHUNGID = "
                "MAU_DONG_THUNG_BAO_GIA_CHI_TIET.CHITIETTHUNGID LEFT JOIN QUY_CACH on QUY_CACH.QUYCACHID = "
                "MAU_DONG_THUNG_BAO_GIA_CHI_TIET.QUYCACHID where MAU_DONG_THUNG_BAO_GIA_CHI_TIET.BAOGIAID = ? and "
                "MAU_DONG_THUNG_BAO_GIA_CHI_TIET.MODELXEID = ? and MAU_DONG_THUNG_BAO_GIA_CHI_TIET.DONGTHUNGID = ?"),
            {baoGiaId, modelXeId, dongThungId})) {
        qDebug() << "khong the thu thi lenh " << query.lastError().text();
        return false;
    }
    while (query.next()) {
        auto row = std::make_shared<MauDongThungBaoGiaChiTiet>();
        row->BAOGIAID = query.value(QStringLiteral("BAOGIAID"));
        row->MODELXEID = query.value(QStringLiteral("MODELXEID"));
        row->DONGTHUNGID = query.value(QStringLiteral("DONGTHUNGID"));
        row->QUYCACHID = query.value(QStringLiteral("QUYCACHID"));
        row->CHITIETTHUNGID = query.value(QStringLiteral("CHITIETTHUNGID"));
        row->IS_THAYDOI = query.value(QStringLiteral("IS_THAYDOI"));
        // TEN keeps the standard quy cách name that setData compares against when it sets
        // IS_THAYDOI.
        row->TEN = query.value(QStringLiteral("tenQuyCachChuan"));
        // With LEFT JOIN, a missing component or quy cách row gives NULL, which becomes an empty
        // name here.
        row->tenChiTiet = query.value(QStringLiteral("tenCt")).toString();
        row->tenQuyCach = query.value(QStringLiteral("tenQc")).toString();
        m_list.append(row);
    }
    return true;
}

bool KD_BGChiTietDongThungModel::luuChiTiet()
{
    bool result = true;
    // Rows are written in list order. After a failure, later rows are not tried and earlier writes
    // stay; an empty list gives true.
    for (const auto &row : qAsConst(m_list)) {
        result = row->customUpdate();
        if (!result)
            break;
    }
    return result;
}

void KD_BGChiTietDongThungModel::capNhatHienThi()
{
    emit layoutChanged();
}

QVariant KD_BGChiTietDongThungModel::giaTriCot(int row, const QString &column) const
{
    if (row < 0 || row >= m_list.size())
        return QVariant();
    // Reads a field by column name through the record's meta information; a row out of range gives
    // a null value.
    return m_list.at(row)->metaInfo()->value(m_list.at(row).get(), column);
}

bool KD_BGChiTietDongThungModel::datGiaTriCot(int row, const QString &column, const QVariant &value)
{
    if (row < 0 || row >= m_list.size())
        return false;
    // Writes through the meta information bypass setData: no pending action is set and no signal
    // is emitted.
    return m_list.at(row)->metaInfo()->setValue(m_list.at(row).get(), column, value);
}
