/*
 * Maps the DANH_MUC_NGAN_HANG record for the DQ layer. The constructor gives id the name
 * DANHMUCNGANHANGID, and fieldList appends that key, unique and not null, plus TEN_NGAN_HANG and
 * DIA_CHI after the base fields.
 */
#include "danhmucnganhang.h"

DanhMucNganHang::DanhMucNganHang()
{
    id.setName(QStringLiteral("DANHMUCNGANHANGID"));
}

DanhMucNganHang::~DanhMucNganHang()
{
}

QList<DQFieldInfo> DanhMucNganHang::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("DANHMUCNGANHANGID"), &DanhMucNganHang::DANHMUCNGANHANGID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN_NGAN_HANG"), &DanhMucNganHang::TEN_NGAN_HANG),
        new DQFieldInfo(QStringLiteral("DIA_CHI"), &DanhMucNganHang::DIA_CHI),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
