/*
 * Declares the two columns of MUC_DICH_SU_DUNG to DQModel: the integer key MUCDICHSUDUNGID, which
 * is unique and not null, and TEN.
 */
#include "mucdichsudung.h"

MucDichSuDung::MucDichSuDung()
{
    // The key name matches the first column in the field list.
    id.setName(QStringLiteral("MUCDICHSUDUNGID"));
}

MucDichSuDung::~MucDichSuDung()
{
}

QList<DQFieldInfo> MucDichSuDung::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MUCDICHSUDUNGID"), &MucDichSuDung::MUCDICHSUDUNGID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &MucDichSuDung::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
