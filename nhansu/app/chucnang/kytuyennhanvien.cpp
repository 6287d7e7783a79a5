/*
 * Inserts one recruitment period from the object's own fields through its query member. The
 * statement is prepared and bound anew on each call.
 */
#include "kytuyennhanvien.h"
#include "dataaccess.h"

#include <QDebug>
#include <QSqlError>

bool KyTuyenNhanVien::themKyTuyen()
{
    query.prepare(QStringLiteral("INSERT INTO KY_TUYEN_NHAN_VIEN (NOI_DUNG_TUYEN, SO_LUONG, YEU_CAU_CO_BAN, GHI_CHU) "
                                 "VALUES (:noiDungTuyen, :soLuong, :yeuCauCoBan, :ghiChu)"));
    query.bindValue(QStringLiteral(":noiDungTuyen"), noiDungTuyen);
    query.bindValue(QStringLiteral(":soLuong"), soLuong);
    query.bindValue(QStringLiteral(":yeuCauCoBan"), yeuCauCoBan);
    query.bindValue(QStringLiteral(":ghiChu"), ghiChu);
    // The key is not bound, because the insert leaves it to the database.
    if (Sql::exec(query))
        return true;
    qDebug() << "Khong the them ky tuyen. " << query.lastError().text();
    return false;
}
