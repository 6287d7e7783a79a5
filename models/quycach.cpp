/*
 * Maps records of QUY_CACH: the key QUYCACHID, a name and an added price, appended after the base
 * fields, with the key unique and not null.
 */
#include "quycach.h"

QuyCach::QuyCach()
{
    id.setName(QStringLiteral("QUYCACHID"));
}

QuyCach::~QuyCach()
{
}

QList<DQFieldInfo> QuyCach::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("QUYCACHID"), &QuyCach::QUYCACHID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &QuyCach::TEN),
        new DQFieldInfo(QStringLiteral("GIA_CONG_THEM"), &QuyCach::GIA_CONG_THEM),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
