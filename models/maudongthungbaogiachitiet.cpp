#include "maudongthungbaogiachitiet.h"

MauDongThungBaoGiaChiTiet::MauDongThungBaoGiaChiTiet()
{
    id.setName(QStringLiteral("ID"));
}

MauDongThungBaoGiaChiTiet::~MauDongThungBaoGiaChiTiet()
{
}

QList<DQFieldInfo> MauDongThungBaoGiaChiTiet::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("QUYCACHID"), &MauDongThungBaoGiaChiTiet::QUYCACHID),
        new DQFieldInfo(QStringLiteral("CHITIETTHUNGID"), &MauDongThungBaoGiaChiTiet::CHITIETTHUNGID),
        new DQFieldInfo(QStringLiteral("DONGTHUNGID"), &MauDongThungBaoGiaChiTiet::DONGTHUNGID),
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &MauDongThungBaoGiaChiTiet::BAOGIAID),
        new DQFieldInfo(QStringLiteral("MODELXEID"), &MauDongThungBaoGiaChiTiet::MODELXEID),
        new DQFieldInfo(QStringLiteral("TEN"), &MauDongThungBaoGiaChiTiet::TEN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &MauDongThungBaoGiaChiTiet::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &MauDongThungBaoGiaChiTiet::GIA_BAN),
        new DQFieldInfo(QStringLiteral("IS_THAYDOI"), &MauDongThungBaoGiaChiTiet::IS_THAYDOI),
        new DQFieldInfo(QStringLiteral("GIA_CONG_THEM"), &MauDongThungBaoGiaChiTiet::GIA_CONG_THEM),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
