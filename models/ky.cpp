/*
 * Maps KY to the DQ layer. Unlike the other records, the constructor does not rename id, and KYID
 * has no column clauses.
 */
#include "ky.h"

Ky::Ky()
{
}

Ky::~Ky()
{
}

QList<DQFieldInfo> Ky::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("KYID"), &Ky::KYID),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
