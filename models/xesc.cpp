/*
 * Declares the columns of table XE_SUA_CHUA to the model layer. The constructor names the key
 * column BIEN_SO, and fieldList appends the table's thirteen columns after whatever the base model
 * lists.
 */
#include "xesc.h"

XeSC::XeSC()
{
    // The same name is the first entry of fieldList, where it carries Unique and NotNull.
    id.setName(QStringLiteral("BIEN_SO"));
}

XeSC::~XeSC()
{
}

QList<DQFieldInfo> XeSC::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // Entries follow the table's column order, not the order of the members in the header. The
    // array ends with a nullptr entry.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("BIEN_SO"), &XeSC::BIEN_SO, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("MODELXEID"), &XeSC::MODELXEID),
        new DQFieldInfo(QStringLiteral("NGUOI_LIEN_HE"), &XeSC::NGUOI_LIEN_HE),
        new DQFieldInfo(QStringLiteral("CHUCVU_NGUOILIENHE"), &XeSC::CHUCVU_NGUOILIENHE),
        new DQFieldInfo(QStringLiteral("DT_NGUOILIENHE"), &XeSC::DT_NGUOILIENHE),
        new DQFieldInfo(QStringLiteral("NOI_MUA_XE"), &XeSC::NOI_MUA_XE),
        new DQFieldInfo(QStringLiteral("SO_KHUNG"), &XeSC::SO_KHUNG),
        new DQFieldInfo(QStringLiteral("SO_MAY"), &XeSC::SO_MAY),
        new DQFieldInfo(QStringLiteral("KHID"), &XeSC::KHID),
        new DQFieldInfo(QStringLiteral("NGAY_MUA"), &XeSC::NGAY_MUA),
        new DQFieldInfo(QStringLiteral("DONG_CO"), &XeSC::DONG_CO),
        new DQFieldInfo(QStringLiteral("NOIMUAXEID"), &XeSC::NOIMUAXEID),
        new DQFieldInfo(QStringLiteral("NAM_SX"), &XeSC::NAM_SX),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
