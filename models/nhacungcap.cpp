/*
 * Declares the seventeen columns of NHA_CUNG_CAP to DQModel. NCCID is the unique, not-null key.
 * The rest are the tax code, names, address, invoice form and symbol, phone numbers, contact
 * person, fax, bank account and bank name, email, web, abbreviation and phone. Every column is
 * text.
 */
#include "nhacungcap.h"

NhaCungCap::NhaCungCap()
{
    // The key column is the text NCCID.
    id.setName(QStringLiteral("NCCID"));
}

NhaCungCap::~NhaCungCap()
{
}

QList<DQFieldInfo> NhaCungCap::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // The field-list order differs from the member order in the header; the column names, not
    // positions, tie the two together.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("NCCID"), &NhaCungCap::NCCID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("MST"), &NhaCungCap::MST),
        new DQFieldInfo(QStringLiteral("TEN_KH"), &NhaCungCap::TEN_KH),
        new DQFieldInfo(QStringLiteral("TEN_DN"), &NhaCungCap::TEN_DN),
        new DQFieldInfo(QStringLiteral("DIA_CHI"), &NhaCungCap::DIA_CHI),
        new DQFieldInfo(QStringLiteral("MAU_SO"), &NhaCungCap::MAU_SO),
        new DQFieldInfo(QStringLiteral("KY_HIEU"), &NhaCungCap::KY_HIEU),
        new DQFieldInfo(QStringLiteral("SO_DIEN_THOAI"), &NhaCungCap::SO_DIEN_THOAI),
        new DQFieldInfo(QStringLiteral("TEN_NLH"), &NhaCungCap::TEN_NLH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NLH"), &NhaCungCap::DIEN_THOAI_NLH),
        new DQFieldInfo(QStringLiteral("FAX"), &NhaCungCap::FAX),
        new DQFieldInfo(QStringLiteral("SO_TAI_KHOAN_NGAN_HANG"), &NhaCungCap::SO_TAI_KHOAN_NGAN_HANG),
        new DQFieldInfo(QStringLiteral("TEN_NGAN_HANG"), &NhaCungCap::TEN_NGAN_HANG),
        new DQFieldInfo(QStringLiteral("EMAIL"), &NhaCungCap::EMAIL),
        new DQFieldInfo(QStringLiteral("WEB"), &NhaCungCap::WEB),
        new DQFieldInfo(QStringLiteral("VIET_TAT"), &NhaCungCap::VIET_TAT),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI"), &NhaCungCap::DIEN_THOAI),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
