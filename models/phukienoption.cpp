/*
 * Maps records of PHU_KIEN_OPTION. The constructor names PHUKIENID as the key column, and
 * fieldList appends this table's columns after the base fields, with PHUKIENID unique and not
 * null.
 */
#include "phukienoption.h"

PhuKienOption::PhuKienOption()
{
    id.setName(QStringLiteral("PHUKIENID"));
}

PhuKienOption::~PhuKienOption()
{
}

QList<DQFieldInfo> PhuKienOption::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // DVTID is declared as a foreign key to a Dvt record; GIA_BAN and GIA_NHAP are whole-number
    // prices.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PHUKIENID"), &PhuKienOption::PHUKIENID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("DVTID"), &PhuKienOption::DVTID),
        new DQFieldInfo(QStringLiteral("TEN"), &PhuKienOption::TEN),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &PhuKienOption::GIA_BAN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &PhuKienOption::GIA_NHAP),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
