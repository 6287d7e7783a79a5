/*
 * Maps the accessory-form record. The constructor makes the form's code the key column, and
 * fieldList adds the code, name, creation date and the form's flags to the base model's fields.
 */
#include "hinhthuc.h"

HinhThuc::HinhThuc()
{
    // The key column is the form's code, which fieldList registers as unique and not null and
    // which the proposal's attached items refer to.
    id.setName(QStringLiteral("PKOKHUYENMAIID"));
}

HinhThuc::~HinhThuc()
{
}

QList<DQFieldInfo> HinhThuc::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PKOKHUYENMAIID"), &HinhThuc::PKOKHUYENMAIID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &HinhThuc::TEN),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &HinhThuc::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("IS_DANG_DUNG"), &HinhThuc::IS_DANG_DUNG),
        new DQFieldInfo(QStringLiteral("NHA_MAY_QUY_DINH"), &HinhThuc::NHA_MAY_QUY_DINH),
        new DQFieldInfo(QStringLiteral("IS_TINH_TIEN"), &HinhThuc::IS_TINH_TIEN),
        new DQFieldInfo(QStringLiteral("IS_CHI_PHI_LIEN_QUAN"), &HinhThuc::IS_CHI_PHI_LIEN_QUAN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
