/*
 * Describes the DANH_MUC_CONG_LD record to the DQ layer. The constructor gives id the key column's
 * name, and fieldList appends five columns to the base fields, with CONGLAODONGID unique and not
 * null.
 */
#include "cld.h"

Cld::Cld()
{
    id.setName(QStringLiteral("CONGLAODONGID"));
}

Cld::~Cld()
{
}

QList<DQFieldInfo> Cld::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("CONGLAODONGID"), &Cld::CONGLAODONGID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("DVTID"), &Cld::DVTID),
        new DQFieldInfo(QStringLiteral("TEN_DVT"), &Cld::TEN_DVT),
        new DQFieldInfo(QStringLiteral("TEN_CONG_LD"), &Cld::TEN_CONG_LD),
        new DQFieldInfo(QStringLiteral("SO_LUONG_MAC_DINH"), &Cld::SO_LUONG_MAC_DINH),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
