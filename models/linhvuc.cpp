#include "linhvuc.h"

LinhVuc::LinhVuc()
{
    id.setName(QStringLiteral("LINHVUCID"));
}

LinhVuc::~LinhVuc()
{
}

QList<DQFieldInfo> LinhVuc::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("LINHVUCID"), &LinhVuc::LINHVUCID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &LinhVuc::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
