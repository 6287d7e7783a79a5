/*
 * Maps the KHACH_HANG_CHI_TIET record to the DQ layer. The constructor names the inherited id
 * after the key column CHITIETKHID. fieldList takes the base class's list and adds one entry per
 * column, each tying a column name to its member.
 */
#include "khachhangchitiet.h"

KhachHangChiTiet::KhachHangChiTiet()
{
    id.setName(QStringLiteral("CHITIETKHID"));
}

KhachHangChiTiet::~KhachHangChiTiet()
{
}

QList<DQFieldInfo> KhachHangChiTiet::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // Only the key column carries Unique and NotNull, and the nullptr closes the array. The
    // entries keep their own order, with TINH_TRANG before KHID, unlike the member order in the
    // header.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("CHITIETKHID"), &KhachHangChiTiet::CHITIETKHID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("DIA_CHI"), &KhachHangChiTiet::DIA_CHI),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI"), &KhachHangChiTiet::DIEN_THOAI),
        new DQFieldInfo(QStringLiteral("EMAIL"), &KhachHangChiTiet::EMAIL),
        new DQFieldInfo(QStringLiteral("FAX"), &KhachHangChiTiet::FAX),
        new DQFieldInfo(QStringLiteral("DISTRICTID"), &KhachHangChiTiet::DISTRICTID),
        new DQFieldInfo(QStringLiteral("NAME_DISTRICT"), &KhachHangChiTiet::NAME_DISTRICT),
        new DQFieldInfo(QStringLiteral("MST"), &KhachHangChiTiet::MST),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &KhachHangChiTiet::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("KHID"), &KhachHangChiTiet::KHID),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
