/*
 * Maps one quoted body component onto its table and carries out a pending action on it, chosen
 * earlier with setHanhDong. Update and delete do not find the row by its key. They use the AND of
 * quotation, model, template and component built by dieuKienDong. Insert uses a plain save. After
 * a successful action the pending action goes back to NoAction, so calling customUpdate again does
 * nothing and returns true.
 */
#include "maudongthungbaogiachitiet.h"

#include <QDebug>

MauDongThungBaoGiaChiTiet::MauDongThungBaoGiaChiTiet()
{
    // The key column is named ID.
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

DQWhere MauDongThungBaoGiaChiTiet::dieuKienDong() const
{
    // All four values must match, so every row sharing the same quotation, model, template and
    // component is updated or deleted together.
    return DQWhere(QStringLiteral("BAOGIAID"), QStringLiteral("="), BAOGIAID.get(false).toString())
        && DQWhere(QStringLiteral("MODELXEID"), QStringLiteral("="), MODELXEID.get(false).toString())
        && DQWhere(QStringLiteral("DONGTHUNGID"), QStringLiteral("="), DONGTHUNGID.get(false).toString())
        && DQWhere(QStringLiteral("CHITIETTHUNGID"), QStringLiteral("="), CHITIETTHUNGID.get(false).toString());
}

bool MauDongThungBaoGiaChiTiet::customUpdate()
{
    switch (m_hanhDong) {
    case Update:
        // A failed update logs the error and leaves the pending action in place, so a later call
        // retries it.
        if (!update(dieuKienDong())) {
            qDebug() << "khong the chay update maudongthubaogia " << error;
            return false;
        }
        m_hanhDong = NoAction;
        return true;
    case Insert:
        // Insert does not use the row condition; save() writes the record as a new row.
        if (!save()) {
            qDebug() << "khong the chay insert maudongthubaogia " << error;
            return false;
        }
        m_hanhDong = NoAction;
        return true;
    case Remove:
        // A failed delete returns false without logging, and the action stays pending.
        if (!remove(dieuKienDong()))
            return false;
        m_hanhDong = NoAction;
        return true;
    // No pending action counts as success.
    case NoAction:
        qDebug() << "No action  ";
        return true;
    // setHanhDong accepts any int. A value outside the four known actions fails, and the value is
    // left unchanged.
    default:
        qDebug() << "No action  ";
        return false;
    }
}
