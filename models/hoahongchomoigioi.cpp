/*
 * Maps the broker record. The constructor makes HOAHONGCHOMOIGIOIID the key column, and fieldList
 * appends the broker's contact and identity-document columns to the base model's fields, with the
 * key unique and not null.
 */
#include "hoahongchomoigioi.h"

HoaHongChoMoiGioi::HoaHongChoMoiGioi()
{
    // The key column name must match the column registered below, so that lookups by key hit
    // HOAHONGCHOMOIGIOIID.
    id.setName(QStringLiteral("HOAHONGCHOMOIGIOIID"));
}

HoaHongChoMoiGioi::~HoaHongChoMoiGioi()
{
}

QList<DQFieldInfo> HoaHongChoMoiGioi::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("HOAHONGCHOMOIGIOIID"), &HoaHongChoMoiGioi::HOAHONGCHOMOIGIOIID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &HoaHongChoMoiGioi::TEN),
        new DQFieldInfo(QStringLiteral("DIA_CHI"), &HoaHongChoMoiGioi::DIA_CHI),
        new DQFieldInfo(QStringLiteral("TEL"), &HoaHongChoMoiGioi::TEL),
        new DQFieldInfo(QStringLiteral("SO_CMND"), &HoaHongChoMoiGioi::SO_CMND),
        new DQFieldInfo(QStringLiteral("NOI_CAP"), &HoaHongChoMoiGioi::NOI_CAP),
        new DQFieldInfo(QStringLiteral("NGAY_CAP"), &HoaHongChoMoiGioi::NGAY_CAP),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
