#include "hddngbchiphilienquan.h"

HDDNGBChiPhiLienQuan::HDDNGBChiPhiLienQuan()
{
}

HDDNGBChiPhiLienQuan::~HDDNGBChiPhiLienQuan()
{
}

QList<DQFieldInfo> HDDNGBChiPhiLienQuan::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("BANGCHIPHITRONGHDID"), &HDDNGBChiPhiLienQuan::BANGCHIPHITRONGHDID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("IDCHITIETXE"), &HDDNGBChiPhiLienQuan::IDCHITIETXE, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("DENGHIGIABANID"), &HDDNGBChiPhiLienQuan::DENGHIGIABANID, DQColumnClause(DQColumnClause::Unique)),
        new DQFieldInfo(QStringLiteral("SO_LUONG"), &HDDNGBChiPhiLienQuan::SO_LUONG),
        new DQFieldInfo(QStringLiteral("DON_GIA"), &HDDNGBChiPhiLienQuan::DON_GIA),
        new DQFieldInfo(QStringLiteral("TI_LE"), &HDDNGBChiPhiLienQuan::TI_LE),
        new DQFieldInfo(QStringLiteral("GIA_VON"), &HDDNGBChiPhiLienQuan::GIA_VON),
        new DQFieldInfo(QStringLiteral("THANH_TIEN"), &HDDNGBChiPhiLienQuan::THANH_TIEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
