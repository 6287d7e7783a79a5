/*
 * Declares the two columns of NHOM_KHACH_HANG to DQModel: the integer key NHOMKHID, which is
 * unique and not null, and TEN.
 */
#include "nhomkhachhang.h"

NhomKhachHang::NhomKhachHang()
{
    // The key name matches the first column in the field list.
    id.setName(QStringLiteral("NHOMKHID"));
}

NhomKhachHang::~NhomKhachHang()
{
}

QList<DQFieldInfo> NhomKhachHang::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("NHOMKHID"), &NhomKhachHang::NHOMKHID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &NhomKhachHang::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
