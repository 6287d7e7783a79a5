/*
 * Declares the two columns of NHAN_VIEN_TIEP_XUC to DQModel. USERNAME is unique and not null, and
 * KHID refers to a customer.
 */
#include "nhanvientiepxuc.h"

// The DQModel key name is not set here.
NhanVienTiepXuc::NhanVienTiepXuc()
{
}

NhanVienTiepXuc::~NhanVienTiepXuc()
{
}

QList<DQFieldInfo> NhanVienTiepXuc::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("USERNAME"), &NhanVienTiepXuc::USERNAME, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("KHID"), &NhanVienTiepXuc::KHID),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
