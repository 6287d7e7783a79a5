/*
 * Registers three columns of the commission row: the broker key (unique and not null), the line
 * and the proposal. The other members of the class get no column.
 */
#include "hddngbhoahong.h"

HDDNGBHoaHong::HDDNGBHoaHong()
{
}

HDDNGBHoaHong::~HDDNGBHoaHong()
{
}

QList<DQFieldInfo> HDDNGBHoaHong::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("HOAHONGCHOMOIGIOIID"), &HDDNGBHoaHong::HOAHONGCHOMOIGIOIID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("IDCHITIETXE"), &HDDNGBHoaHong::IDCHITIETXE),
        new DQFieldInfo(QStringLiteral("DENGHIGIABANID"), &HDDNGBHoaHong::DENGHIGIABANID),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
