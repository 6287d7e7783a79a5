/*
 * Helpers that empty and refill the test database for the payroll print and export tests. Every
 * writer returns an empty QString on success or the driver's error text, and callers compare that
 * with QString(). coBan supplies the period ids, the department ids and the CHUC_VU ids that
 * nhanVien, phieu and chamCong point at, so tests call xoaBang, then coBan, then those three.
 * lichSuDangNhap is separate: it writes an SQLite file in the working directory through its own
 * connection named "sqlite" and never touches the test database.
 */
#pragma once
// Shared data of the payroll print and export tests: two periods, three
// departments, employees and slips written with plain SQL, and the local
// login history that names the preparer.
#include "testdb.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <QtTest>

namespace DuLieuLuong {

// December 2023 (1) and January 2024 (2).
const int kKyTruoc = 1;
// Period id used by the tests as the current period; kKyTruoc is the one before it.
const int kKy = 2;

// Empties the listed tables through TestDb::clear and passes on its result text unchanged.
inline QString xoaBang()
{
    return TestDb::clear({"CHI_TIEU", "PHIEU_LUONG", "CHAMCONG", "NHAN_VIEN", "CHUC_VU", "PHONG_BAN", "KY",
                          "THAM_SO"});
}

// The THAM_SO row sets GIA_TRI_PHIEU_GAO to 300000. That is the "300,000" shown for each row of
// the rice-voucher dialog in tst_payroll_actions.
inline QString coBan()
{
    return TestDb::exec(
        {"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (1, 2023, 12, 'Tháng 12/2023'), "
         "(2, 2024, 1, 'Tháng 1/2024')",
         "insert into THAM_SO (TIEN_COM_HO_TRO, GIA_TRI_PHIEU_GAO) values (25000, 300000)",
         "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU) values (1, 'Trưởng phòng'), (2, 'Nhân viên')",
         "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB00001', 'Phòng Hành chính'), "
         "('PB00002', 'Phòng Kinh doanh'), ('PB00003', 'Xưởng')"});
}

// SO_CMND is "0790" followed by the last five characters of id, so "NV00001" gets "079000001".
// chucVu defaults to 2, the second CHUC_VU row.
inline QString nhanVien(const QString &id, const QString &ten, const QString &pb, int chucVu = 2)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, SO_CMND) "
                             "values (?, ?, ?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(ten);
    q.addBindValue(pb);
    q.addBindValue(chucVu);
    q.addBindValue(QStringLiteral("0790") + id.right(5));
    return q.exec() ? QString() : q.lastError().text();
}

// A slip of the employee and period with the given columns.
inline QString phieu(const QString &nv, int ky, const QVariantMap &cot)
{
    // Column names and placeholders start with NHANVIENID and KYID, then follow the map's key
    // order. QVariantMap keeps its keys sorted, so {"LUONG_CO_BAN",10},{"DUOC_LANH",5000} gives
    // columns NHANVIENID,KYID,DUOC_LANH,LUONG_CO_BAN and "values (?,?,?,?)".
    QStringList ten{QStringLiteral("NHANVIENID"), QStringLiteral("KYID")};
    QStringList dau{QStringLiteral("?"), QStringLiteral("?")};
    for (auto it = cot.begin(); it != cot.end(); ++it) {
        ten << it.key();
        dau << QStringLiteral("?");
    }
    QSqlQuery q;
    // Column names go into the SQL text itself; only the values are bound.
    q.prepare(QStringLiteral("insert into PHIEU_LUONG (") + ten.join(QLatin1Char(',')) + QStringLiteral(") values (")
              + dau.join(QLatin1Char(',')) + QLatin1Char(')'));
    q.addBindValue(nv);
    q.addBindValue(ky);
    // This walks the same map again, so each value binds in the same order as the column list
    // built above.
    for (auto it = cot.begin(); it != cot.end(); ++it)
        q.addBindValue(it.value());
    return q.exec() ? QString() : q.lastError().text();
}

// Writes ngayCom into SO_NGAY_LAM_VIEC_HUONG_COM_TRUA for one employee and period.
inline QString chamCong(const QString &nv, int ky, double ngayCom)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into CHAMCONG (NHANVIENID, KYID, SO_NGAY_LAM_VIEC_HUONG_COM_TRUA) values (?,?,?)"));
    q.addBindValue(nv);
    q.addBindValue(ky);
    q.addBindValue(ngayCom);
    return q.exec() ? QString() : q.lastError().text();
}

// The login history in the working directory: "app.log", with the given
// rows of (user name, display name), the last one the latest.
inline void lichSuDangNhap(const QList<QPair<QString, QString>> &dong)
{
    {
        // Reuses the "sqlite" connection if an earlier call registered it, instead of adding the
        // same name again.
        QSqlDatabase h = QSqlDatabase::contains(QStringLiteral("sqlite"))
                             ? QSqlDatabase::database(QStringLiteral("sqlite"))
                             : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sqlite"));
        // The relative name makes the file resolve against the current working directory.
        h.setDatabaseName(QStringLiteral("app.log"));
        // In a void helper a failed QVERIFY returns from this function only. The calling test
        // keeps running, with the failure recorded.
        QVERIFY(h.open());
        QSqlQuery q(h);
        // Dropping and recreating the table means the file holds only the rows of this call.
        q.exec(QStringLiteral("drop table if exists dang_nhap"));
        QVERIFY(q.exec(QStringLiteral("create table dang_nhap (id INTEGER PRIMARY KEY AUTOINCREMENT, username TEXT, "
                                      "thoi_gian TIMESTAMP, ten TEXT)")));
        int i = 0;
        for (const auto &d : dong) {
            q.prepare(QStringLiteral("insert into dang_nhap (username, thoi_gian, ten) values (?, ?, ?)"));
            q.addBindValue(d.first);
            // Each row gets the next day at 08:00, starting from 2024-01-01. The last row of dong
            // therefore carries the latest timestamp.
            q.addBindValue(QStringLiteral("2024-01-0%1 08:00:00").arg(++i));
            q.addBindValue(d.second);
            QVERIFY(q.exec());
        }
        // The connection is closed, and the extra braces end the handle before the function
        // returns.
        h.close();
    }
}

} // namespace DuLieuLuong
