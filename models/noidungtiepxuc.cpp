/*
 * Declares the eight columns of NOI_DUNG_TIEP_XUC to DQModel. TIEPXUCID is the unique, not-null
 * key. The others are the customer, user, content, quotation, contact date, creation time and
 * contacted person's name.
 */
#include "noidungtiepxuc.h"

NoiDungTiepXuc::NoiDungTiepXuc()
{
    // The key name matches the first column in the field list.
    id.setName(QStringLiteral("TIEPXUCID"));
}

NoiDungTiepXuc::~NoiDungTiepXuc()
{
}

QList<DQFieldInfo> NoiDungTiepXuc::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // NGAY_TIEP_XUC holds a date, while THOI_GIAN_TAO holds a date and time.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("TIEPXUCID"), &NoiDungTiepXuc::TIEPXUCID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("KHID"), &NoiDungTiepXuc::KHID),
        new DQFieldInfo(QStringLiteral("USERNAME"), &NoiDungTiepXuc::USERNAME),
        new DQFieldInfo(QStringLiteral("NOI_DUNG"), &NoiDungTiepXuc::NOI_DUNG),
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &NoiDungTiepXuc::BAOGIAID),
        new DQFieldInfo(QStringLiteral("NGAY_TIEP_XUC"), &NoiDungTiepXuc::NGAY_TIEP_XUC),
        new DQFieldInfo(QStringLiteral("THOI_GIAN_TAO"), &NoiDungTiepXuc::THOI_GIAN_TAO),
        new DQFieldInfo(QStringLiteral("TEN_NGUOI_TIEP_XUC"), &NoiDungTiepXuc::TEN_NGUOI_TIEP_XUC),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
