/*
 * Maps the KHO record to the DQ layer. The constructor names id KHOID, and fieldList adds KHOID,
 * TEN and VI_TRI to the base list, with the key marked Unique and NotNull.
 */
#include "kho.h"

Kho::Kho()
{
    id.setName(QStringLiteral("KHOID"));
}

Kho::~Kho()
{
}

QList<DQFieldInfo> Kho::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("KHOID"), &Kho::KHOID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &Kho::TEN),
        new DQFieldInfo(QStringLiteral("VI_TRI"), &Kho::VI_TRI),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
