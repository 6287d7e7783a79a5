/*
 * Maps the district record. The constructor sets id's name to districtid, and fieldList appends
 * five columns to the base fields: districtid is unique and not null, and provinceid, a foreign
 * key to Province, must not be null.
 */
#include "district.h"

District::District()
{
    id.setName(QStringLiteral("districtid"));
}

District::~District()
{
}

QList<DQFieldInfo> District::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("districtid"), &District::districtid, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("name"), &District::name),
        new DQFieldInfo(QStringLiteral("type"), &District::type),
        new DQFieldInfo(QStringLiteral("location"), &District::location),
        new DQFieldInfo(QStringLiteral("provinceid"), &District::provinceid, DQColumnClause(DQColumnClause::NotNull)),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
