/*
 * Maps the contract-cost record to its table. The constructor names the id column
 * BANGCHIPHITRONGHDID. fieldList then adds four columns after DQModel's entries, with the key as
 * unique and non-null.
 */
#include "bangchiphitronghd.h"

BangChiPhiTrongHD::BangChiPhiTrongHD()
{
    id.setName(QStringLiteral("BANGCHIPHITRONGHDID"));
}

BangChiPhiTrongHD::~BangChiPhiTrongHD()
{
}

QList<DQFieldInfo> BangChiPhiTrongHD::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // The nullptr ends the entry array; new columns go before it.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("BANGCHIPHITRONGHDID"), &BangChiPhiTrongHD::BANGCHIPHITRONGHDID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN_CHI_PHI"), &BangChiPhiTrongHD::TEN_CHI_PHI),
        new DQFieldInfo(QStringLiteral("TI_LE"), &BangChiPhiTrongHD::TI_LE),
        new DQFieldInfo(QStringLiteral("DON_GIA"), &BangChiPhiTrongHD::DON_GIA),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
