/*
 * Describes the attached-accessory record of a quotation to the DQ layer. The constructor and
 * destructor do nothing. fieldList takes DQModel's own entries and then adds seven columns, each
 * tied to its member pointer.
 */
#include "bangbaogiachitietphukiendinhkem.h"

// This constructor leaves the id column's name as DQModel sets it, unlike the payment and cost
// records, which rename it.
BangBaoGiaChiTietPhuKienDinhKem::BangBaoGiaChiTietPhuKienDinhKem()
{
}

BangBaoGiaChiTietPhuKienDinhKem::~BangBaoGiaChiTietPhuKienDinhKem()
{
}

QList<DQFieldInfo> BangBaoGiaChiTietPhuKienDinhKem::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // Only BAOGIAID carries a clause (NOT NULL). The trailing nullptr closes the array, so a new
    // column goes above it.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &BangBaoGiaChiTietPhuKienDinhKem::BAOGIAID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("MODELXEID"), &BangBaoGiaChiTietPhuKienDinhKem::MODELXEID),
        new DQFieldInfo(QStringLiteral("PHUKIENID"), &BangBaoGiaChiTietPhuKienDinhKem::PHUKIENID),
        new DQFieldInfo(QStringLiteral("DIEN_GIAI"), &BangBaoGiaChiTietPhuKienDinhKem::DIEN_GIAI),
        new DQFieldInfo(QStringLiteral("SO_LUONG"), &BangBaoGiaChiTietPhuKienDinhKem::SO_LUONG),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &BangBaoGiaChiTietPhuKienDinhKem::GIA_BAN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &BangBaoGiaChiTietPhuKienDinhKem::GIA_NHAP),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
