/*
 * Maps the MAU_DONG_THUNG record to the DQ layer. The constructor names id DONGTHUNGID, and
 * fieldList appends fifteen columns to the base list, with only the key marked Unique and NotNull.
 */
#include "maudongthung.h"

MauDongThung::MauDongThung()
{
    id.setName(QStringLiteral("DONGTHUNGID"));
}

MauDongThung::~MauDongThung()
{
}

QList<DQFieldInfo> MauDongThung::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // The foreign keys NCCID and LOAITHUNGID are registered in the same DQFieldInfo form as the
    // plain fields, while MODELXEID is a plain string field. The list order differs from the
    // header's member order, so both places need the same names when a column is added.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("DONGTHUNGID"), &MauDongThung::DONGTHUNGID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("NCCID"), &MauDongThung::NCCID),
        new DQFieldInfo(QStringLiteral("LOAITHUNGID"), &MauDongThung::LOAITHUNGID),
        new DQFieldInfo(QStringLiteral("MO_TA"), &MauDongThung::MO_TA),
        new DQFieldInfo(QStringLiteral("TRONG_LUONG_THUNG"), &MauDongThung::TRONG_LUONG_THUNG),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &MauDongThung::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &MauDongThung::GIA_BAN),
        new DQFieldInfo(QStringLiteral("TAI_TRONG_HH_DU_KIEN"), &MauDongThung::TAI_TRONG_HH_DU_KIEN),
        new DQFieldInfo(QStringLiteral("TONG_TRONG_TAI"), &MauDongThung::TONG_TRONG_TAI),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_LOT_LONG_THUNG"), &MauDongThung::KICH_THUOC_LOT_LONG_THUNG),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_PHU_BI"), &MauDongThung::KICH_THUOC_PHU_BI),
        new DQFieldInfo(QStringLiteral("SO_NGUOI_NGOI"), &MauDongThung::SO_NGUOI_NGOI),
        new DQFieldInfo(QStringLiteral("MODELXEID"), &MauDongThung::MODELXEID),
        new DQFieldInfo(QStringLiteral("IS_SU_DUNG"), &MauDongThung::IS_SU_DUNG),
        new DQFieldInfo(QStringLiteral("MAC_DINH"), &MauDongThung::MAC_DINH),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
