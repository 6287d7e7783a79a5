/*
 * Maps the TO_SUA_CHUA repair-team record. The constructor names the key column, and fieldList
 * appends the team's five columns to the base list.
 */
#include "tosc.h"

ToSC::ToSC()
{
    id.setName(QStringLiteral("TOSUACHUAID"));
}

ToSC::~ToSC()
{
}

QList<DQFieldInfo> ToSC::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // The trailing nullptr ends the entries handed to fieldListFromArray.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("TOSUACHUAID"), &ToSC::TOSUACHUAID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN_TO"), &ToSC::TEN_TO),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &ToSC::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("IS_TQ"), &ToSC::IS_TQ),
        new DQFieldInfo(QStringLiteral("IS_DONG_SON"), &ToSC::IS_DONG_SON),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
