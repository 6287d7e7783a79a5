/*
 * Maps the DINH_MUC_DONG_SON record. The constructor sets id's name to DINHMUCDONGSONID, and
 * fieldList appends five columns after the base fields: that key is unique and not null, and the
 * rest have no clause. A nullptr closes the entry array.
 */
#include "dinhmuccldds.h"

DinhMucCldDS::DinhMucCldDS()
{
    id.setName(QStringLiteral("DINHMUCDONGSONID"));
}

DinhMucCldDS::~DinhMucCldDS()
{
}

QList<DQFieldInfo> DinhMucCldDS::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("DINHMUCDONGSONID"), &DinhMucCldDS::DINHMUCDONGSONID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("DIEN_GIAI"), &DinhMucCldDS::DIEN_GIAI),
        new DQFieldInfo(QStringLiteral("TEN_DVT"), &DinhMucCldDS::TEN_DVT),
        new DQFieldInfo(QStringLiteral("SO_LUONG_MAC_DINH"), &DinhMucCldDS::SO_LUONG_MAC_DINH),
        new DQFieldInfo(QStringLiteral("TRANG_THAI"), &DinhMucCldDS::TRANG_THAI),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
