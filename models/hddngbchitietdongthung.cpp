#include "hddngbchitietdongthung.h"

HDDNGBChiTietDongThung::HDDNGBChiTietDongThung()
{
}

HDDNGBChiTietDongThung::~HDDNGBChiTietDongThung()
{
}

QList<DQFieldInfo> HDDNGBChiTietDongThung::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("QUYCACHID"), &HDDNGBChiTietDongThung::QUYCACHID),
        new DQFieldInfo(QStringLiteral("CHITIETTHUNGID"), &HDDNGBChiTietDongThung::CHITIETTHUNGID),
        new DQFieldInfo(QStringLiteral("DONGTHUNGID"), &HDDNGBChiTietDongThung::DONGTHUNGID),
        new DQFieldInfo(QStringLiteral("IDCHITIETXE"), &HDDNGBChiTietDongThung::IDCHITIETXE, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("TEN"), &HDDNGBChiTietDongThung::TEN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &HDDNGBChiTietDongThung::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &HDDNGBChiTietDongThung::GIA_BAN),
        new DQFieldInfo(QStringLiteral("IS_THAYDOI"), &HDDNGBChiTietDongThung::IS_THAYDOI),
        new DQFieldInfo(QStringLiteral("GIA_CONG_THEM"), &HDDNGBChiTietDongThung::GIA_CONG_THEM),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
