#include "vtpt.h"

Vtpt::Vtpt()
    : query(std::make_unique<QSqlQuery>(QString(), QSqlDatabase())), slTonHT(0), tongTien(0)
{
    query->setForwardOnly(true);
    queryTonKho = QStringLiteral(
        "SELECT TON_KHO.KHOID, TON_KHO.SL_TON_HT, TON_KHO.VI_TRI_KHO, TON_KHO.TONG_TIEN, DC_DANH_MUC_VTPT.* "
        "FROM DC_DANH_MUC_VTPT RIGHT JOIN TON_KHO ON TON_KHO.VTPTID = DC_DANH_MUC_VTPT.VTPTID "
        "WHERE TON_KHO.KHOID = :khoid AND TON_KHO.VTPTID = :vtptid LIMIT 1");
    id.setName(QStringLiteral("VTPTID"));
}

Vtpt::~Vtpt()
{
}

QList<DQFieldInfo> Vtpt::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("VTPTID"), &Vtpt::VTPTID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("NHOMDMPTID"), &Vtpt::NHOMDMPTID),
        new DQFieldInfo(QStringLiteral("TEN_VTPT"), &Vtpt::TEN_VTPT),
        new DQFieldInfo(QStringLiteral("GHI_CHU"), &Vtpt::GHI_CHU),
        new DQFieldInfo(QStringLiteral("TEN_DVT"), &Vtpt::TEN_DVT),
        new DQFieldInfo(QStringLiteral("NGUON_GOC"), &Vtpt::NGUON_GOC),
        new DQFieldInfo(QStringLiteral("TEN_NHOM_DM"), &Vtpt::TEN_NHOM_DM),
        new DQFieldInfo(QStringLiteral("SL_CAN_DH"), &Vtpt::SL_CAN_DH),
        new DQFieldInfo(QStringLiteral("SL_TON_TT"), &Vtpt::SL_TON_TT),
        new DQFieldInfo(QStringLiteral("VAT"), &Vtpt::VAT),
        new DQFieldInfo(QStringLiteral("SU_DUNG"), &Vtpt::SU_DUNG),
        new DQFieldInfo(QStringLiteral("DANH_DAU"), &Vtpt::DANH_DAU),
        new DQFieldInfo(QStringLiteral("DVTID"), &Vtpt::DVTID),
        new DQFieldInfo(QStringLiteral("DON_GIA_BAN"), &Vtpt::DON_GIA_BAN),
        new DQFieldInfo(QStringLiteral("DON_GIA_DL"), &Vtpt::DON_GIA_DL),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
