/*
 * Maps the DVT record: id is named DVTID, and fieldList appends DVTID, unique and not null, and
 * TEN after the base fields.
 */
#include "dvt.h"

Dvt::Dvt()
{
    id.setName(QStringLiteral("DVTID"));
}

Dvt::~Dvt()
{
}

QList<DQFieldInfo> Dvt::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("DVTID"), &Dvt::DVTID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &Dvt::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
