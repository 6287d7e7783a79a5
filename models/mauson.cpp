/*
 * Declares the two columns of MAU_SON to DQModel: MAUSONID as the unique, not-null key, and TEN.
 */
#include "mauson.h"

MauSon::MauSon()
{
    // The key name matches the first column in the field list.
    id.setName(QStringLiteral("MAUSONID"));
}

MauSon::~MauSon()
{
}

QList<DQFieldInfo> MauSon::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MAUSONID"), &MauSon::MAUSONID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &MauSon::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
