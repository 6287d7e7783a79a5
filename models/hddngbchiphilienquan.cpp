/*
 * Maps one related cost of a proposal line onto the HD_DNGB_CHI_PHI_LIEN_QUAN columns and writes
 * it according to its own pending action. fieldList appends the eight cost columns after the base
 * record's columns. customUpdate picks update, delete or insert, matching rows on the cost item
 * key together with the vehicle line key, the same pair that operator== compares.
 */
#include "hddngbchiphilienquan.h"

#include <QDebug>

HDDNGBChiPhiLienQuan::HDDNGBChiPhiLienQuan()
{
}

HDDNGBChiPhiLienQuan::~HDDNGBChiPhiLienQuan()
{
}

QList<DQFieldInfo> HDDNGBChiPhiLienQuan::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // The trailing nullptr marks the end of the array for fieldListFromArray.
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

bool HDDNGBChiPhiLienQuan::customUpdate()
{
    // Bound values: the keys are never spliced into the statement.
    const DQWhere where
        = DQWhere(QStringLiteral("BANGCHIPHITRONGHDID"), QStringLiteral("="),
                  BANGCHIPHITRONGHDID.get(false).toString())
          && DQWhere(QStringLiteral("IDCHITIETXE"), QStringLiteral("="), IDCHITIETXE.get(false).toString());
    // The pending action goes back to NoAction only after a write succeeds, so a failed write
    // stays pending and a retry repeats it. NoAction and any unknown value reach default, which
    // writes nothing and returns false; a caller looping over costs must skip unchanged ones
    // itself.
    switch (m_hanhDong) {
    case Update:
        if (!update(where)) {
            qDebug() << "Khong the cap nhat chi phi lien quan ";
            return false;
        }
        break;
    case Remove:
        if (!remove(where)) {
            qDebug() << "Khong the xoa chi phi lien quan " << error;
            return false;
        }
        break;
    case Insert:
        if (!save()) {
            qDebug() << "Khong the them chi phi lien quan " << error;
            return false;
        }
        break;
    default:
        qDebug() << "No action  ";
        return false;
    }
    m_hanhDong = NoAction;
    return true;
}

bool HDDNGBChiPhiLienQuan::operator==(const HDDNGBChiPhiLienQuan &other) const
{
    return BANGCHIPHITRONGHDID.get(false) == other.BANGCHIPHITRONGHDID.get(false)
           && IDCHITIETXE.get(false) == other.IDCHITIETXE.get(false);
}
