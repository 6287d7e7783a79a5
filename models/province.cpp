/*
 * Maps records of the province table: the constructor names provinceid as the key, and fieldList
 * adds name and type after the base fields, with provinceid unique and not null.
 */
#include "province.h"

Province::Province()
{
    id.setName(QStringLiteral("provinceid"));
}

Province::~Province()
{
}

QList<DQFieldInfo> Province::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("provinceid"), &Province::provinceid, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("name"), &Province::name),
        new DQFieldInfo(QStringLiteral("type"), &Province::type),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
