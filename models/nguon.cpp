#include "nguon.h"

Nguon::Nguon()
{
    id.setName(QStringLiteral("NGUONID"));
}

Nguon::~Nguon()
{
}

QList<DQFieldInfo> Nguon::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("NGUONID"), &Nguon::NGUONID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &Nguon::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
