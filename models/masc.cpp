#include "masc.h"

MaSC::MaSC()
    : query(std::make_unique<QSqlQuery>(QString(), QSqlDatabase()))
{
    id.setName(QStringLiteral("MASCID"));
}

MaSC::~MaSC()
{
}

QList<DQFieldInfo> MaSC::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MASCID"), &MaSC::MASCID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("MA_SC_TEN"), &MaSC::MA_SC_TEN),
        new DQFieldInfo(QStringLiteral("HE_SO_TINH_GIA_VT"), &MaSC::HE_SO_TINH_GIA_VT),
        new DQFieldInfo(QStringLiteral("THEO_GIA_BAN"), &MaSC::THEO_GIA_BAN),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &MaSC::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("MAP_TINH_GIA_CLD"), &MaSC::MAP_TINH_GIA_CLD),
        new DQFieldInfo(QStringLiteral("HE_SO_TINH_GIA_CLD"), &MaSC::HE_SO_TINH_GIA_CLD),
        new DQFieldInfo(QStringLiteral("TEN_DOI_TAC"), &MaSC::TEN_DOI_TAC),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
