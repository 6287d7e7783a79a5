/*
 * Maps LOAI_CONG_VIEC to the DQ layer. id is named LOAICONGVIECID, and fieldList appends the key,
 * TEN_LOAI, TINH_TRANG, SL_MAC_DINH and TEN_DVT to the base list.
 */
#include "loaicongviec.h"

LoaiCongViec::LoaiCongViec()
{
    id.setName(QStringLiteral("LOAICONGVIECID"));
}

LoaiCongViec::~LoaiCongViec()
{
}

QList<DQFieldInfo> LoaiCongViec::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // Only the key is Unique and NotNull; TINH_TRANG and SL_MAC_DINH come before TEN_DVT here,
    // unlike in the header.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("LOAICONGVIECID"), &LoaiCongViec::LOAICONGVIECID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN_LOAI"), &LoaiCongViec::TEN_LOAI),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &LoaiCongViec::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("SL_MAC_DINH"), &LoaiCongViec::SL_MAC_DINH),
        new DQFieldInfo(QStringLiteral("TEN_DVT"), &LoaiCongViec::TEN_DVT),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
