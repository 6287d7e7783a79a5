/*
 * Declares the columns of MODEL_XE to DQModel, with MODELXEID as the unique, not-null key. The
 * other columns are the LoaiXe reference, prices, weights, size text, warranty, kilometres, year,
 * in-use flag, seat count and KIEU_SX. The order of the field list is independent of the member
 * order in the header.
 */
#include "modelxe.h"

ModelXe::ModelXe()
{
    // The key column is the text MODELXEID.
    id.setName(QStringLiteral("MODELXEID"));
}

ModelXe::~ModelXe()
{
}

QList<DQFieldInfo> ModelXe::fieldList()
{
    // The base class's fields come first; the fourteen MODEL_XE columns are appended after them.
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MODELXEID"), &ModelXe::MODELXEID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("LOAIXEID"), &ModelXe::LOAIXEID),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &ModelXe::GIA_BAN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &ModelXe::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("MO_TA"), &ModelXe::MO_TA),
        new DQFieldInfo(QStringLiteral("TRONG_LUONG_BAN_THAN"), &ModelXe::TRONG_LUONG_BAN_THAN),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_LOT_LONG_THUNG"), &ModelXe::KICH_THUOC_LOT_LONG_THUNG),
        new DQFieldInfo(QStringLiteral("TONG_TRONG_TAI"), &ModelXe::TONG_TRONG_TAI),
        new DQFieldInfo(QStringLiteral("THOI_GIAN_BAO_HANH"), &ModelXe::THOI_GIAN_BAO_HANH),
        new DQFieldInfo(QStringLiteral("SO_KM"), &ModelXe::SO_KM),
        new DQFieldInfo(QStringLiteral("NAM_SX"), &ModelXe::NAM_SX),
        new DQFieldInfo(QStringLiteral("IS_SU_DUNG"), &ModelXe::IS_SU_DUNG),
        new DQFieldInfo(QStringLiteral("SO_CHO_NGOI"), &ModelXe::SO_CHO_NGOI),
        new DQFieldInfo(QStringLiteral("KIEU_SX"), &ModelXe::KIEU_SX),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
