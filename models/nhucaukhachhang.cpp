/*
 * Declares the columns of NHU_CAU_KHACH_HANG and deletes a customer's needs for one model and body
 * type with hand-written SQL. xoaNhuCau reports problems only through qDebug; it does not set
 * error.
 */
#include "nhucaukhachhang.h"

#include "dataaccess.h"

#include <QDebug>
#include <QSqlError>

NhuCauKhachHang::NhuCauKhachHang()
{
}

NhuCauKhachHang::~NhuCauKhachHang()
{
}

QList<DQFieldInfo> NhuCauKhachHang::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("KHID"), &NhuCauKhachHang::KHID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("MODELXEID"), &NhuCauKhachHang::MODELXEID),
        new DQFieldInfo(QStringLiteral("LOAITHUNGID"), &NhuCauKhachHang::LOAITHUNGID),
        new DQFieldInfo(QStringLiteral("SO_LUONG"), &NhuCauKhachHang::SO_LUONG),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &NhuCauKhachHang::NGAY_TAO),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

bool NhuCauKhachHang::xoaNhuCau(const QString &khid, const QString &modelXe, const QString &loaiThung)
{
    // The shared query is cleared before use.
    query.clear();
    // A need without a body type holds NULL there.
    const bool ok = loaiThung.isEmpty()
        ? Sql::exec(query,
                    QStringLiteral("DELETE FROM `NHU_CAU_KHACH_HANG` WHERE KHID = :khid and MODELXEID = :modelXe "
                                   "and LOAITHUNGID IS NULL "),
                    {khid, modelXe})
        : Sql::exec(query,
                    QStringLiteral("DELETE FROM `NHU_CAU_KHACH_HANG` WHERE KHID = :khid and MODELXEID = :modelXe "
                                   "and LOAITHUNGID = :loaithungid "),
                    {khid, modelXe, loaiThung});
    if (!ok) {
        qDebug() << "Khong the xoa nhu cau khach hang " << query.lastError().text();
        return false;
    }
    // A delete that matches nothing returns false. For example, repeating the same call after a
    // successful delete fails.
    if (query.numRowsAffected() <= 0) {
        qDebug() << "Khong tim thay nhu cau phu hop voi dieu kien " << khid << modelXe << loaiThung;
        return false;
    }
    return true;
}
