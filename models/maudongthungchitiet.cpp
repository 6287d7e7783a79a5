/*
 * Declares the columns of MAU_DONG_THUNG_CHI_TIET to DQModel. ID is unique and not null. The other
 * columns are the template, component and QUYCACHID references, the name, and two prices.
 */
#include "maudongthungchitiet.h"

// Unlike most records here, the constructor does not rename the DQModel key, so the base class's
// default key name stays.
MauDongThungChiTiet::MauDongThungChiTiet()
{
}

MauDongThungChiTiet::~MauDongThungChiTiet()
{
}

QList<DQFieldInfo> MauDongThungChiTiet::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("ID"), &MauDongThungChiTiet::ID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("DONGTHUNGID"), &MauDongThungChiTiet::DONGTHUNGID),
        new DQFieldInfo(QStringLiteral("CHITIETTHUNGID"), &MauDongThungChiTiet::CHITIETTHUNGID),
        new DQFieldInfo(QStringLiteral("QUYCACHID"), &MauDongThungChiTiet::QUYCACHID),
        new DQFieldInfo(QStringLiteral("TEN"), &MauDongThungChiTiet::TEN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &MauDongThungChiTiet::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &MauDongThungChiTiet::GIA_BAN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
