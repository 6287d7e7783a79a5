/*
 * Declares the three columns of DM_NOI_MUA_XE to DQModel: the text key NOIMUAXEID, which is unique
 * and not null, NOI_MUA, and the flag TRANG_THAI.
 */
#include "noimuaxe.h"

NoiMuaXe::NoiMuaXe()
{
    // The key name matches the first column in the field list.
    id.setName(QStringLiteral("NOIMUAXEID"));
}

NoiMuaXe::~NoiMuaXe()
{
}

QList<DQFieldInfo> NoiMuaXe::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("NOIMUAXEID"), &NoiMuaXe::NOIMUAXEID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("NOI_MUA"), &NoiMuaXe::NOI_MUA),
        new DQFieldInfo(QStringLiteral("TRANG_THAI"), &NoiMuaXe::TRANG_THAI),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
