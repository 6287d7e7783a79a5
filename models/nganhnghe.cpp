#include "nganhnghe.h"

NganhNghe::NganhNghe()
{
    id.setName(QStringLiteral("NGANHID"));
}

NganhNghe::~NganhNghe()
{
}

QList<DQFieldInfo> NganhNghe::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("NGANHID"), &NganhNghe::NGANHID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &NganhNghe::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
