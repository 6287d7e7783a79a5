/*
 * Maps the DANH_MUC_NGUON_NGAN_HANG record. The constructor sets id's name to NGUONNGANHANGID, and
 * fieldList appends that key (unique, not null), TEN_NGUON and the date-time NGAY_TAO to the base
 * fields; the entry array ends with nullptr.
 */
#include "danhmucnguonnganhang.h"

DanhMucNguonNganHang::DanhMucNguonNganHang()
{
    id.setName(QStringLiteral("NGUONNGANHANGID"));
}

DanhMucNguonNganHang::~DanhMucNguonNganHang()
{
}

QList<DQFieldInfo> DanhMucNguonNganHang::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("NGUONNGANHANGID"), &DanhMucNguonNganHang::NGUONNGANHANGID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN_NGUON"), &DanhMucNguonNganHang::TEN_NGUON),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &DanhMucNguonNganHang::NGAY_TAO),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
