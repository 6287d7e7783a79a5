/*
 * Writes one employee's department and position keys to NHAN_VIEN through the member query, which
 * is prepared and bound again on each call. On failure the driver's error text goes to the debug
 * log and false is returned.
 */
#include "vitrilamviec.h"
#include "dataaccess.h"

#include <QDebug>
#include <QSqlError>

ViTriLamViec::ViTriLamViec() = default;

bool ViTriLamViec::luuViTri()
{
    query.prepare(QStringLiteral("update NHAN_VIEN set PHONGBANID = :phongbanid, CHUCVUID = :chucvuid "
                                 "where NHANVIENID = :nvid"));
    query.bindValue(QStringLiteral(":phongbanid"), phongBanId);
    query.bindValue(QStringLiteral(":chucvuid"), chucVuId);
    query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    if (!Sql::exec(query)) {
        qDebug() << "khong the cap nhat thay doi vi tri lam viec. " << query.lastError().text();
        return false;
    }
    return true;
}
