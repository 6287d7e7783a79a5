/*
 * Declares the columns of table XE to the model layer: the key column is named XEID and is listed
 * after the base fields as unique and not null, followed by SO_KHUNG.
 */
#include "xe.h"

Xe::Xe()
{
    id.setName(QStringLiteral("XEID"));
}

Xe::~Xe()
{
}

QList<DQFieldInfo> Xe::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("XEID"), &Xe::XEID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("SO_KHUNG"), &Xe::SO_KHUNG),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
