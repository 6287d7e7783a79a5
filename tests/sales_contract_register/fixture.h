#pragma once
// Shared set-up of the contract register tests: the database opened for the
// record layer and a logged-in user with or without "adkd".

#include "dqconnection.h"
#include "loginstate.h"
#include "testdb.h"

#include <QJsonArray>
#include <QJsonObject>

namespace HopDongTest {

inline bool moCsdl()
{
    if (!TestDb::available())
        return false;
    QSqlDatabase db = TestDb::open();
    static DQConnection connection;
    if (!connection.isOpen())
        connection.open(db);
    return db.isOpen();
}

inline void dangNhap(const QString &user, bool quanTri)
{
    tenDangNhap = user;
    hoTenNguoiDung = user;
    auto rights = std::make_unique<QJsonArray>();
    rights->append(QJsonObject{{QStringLiteral("adkd"), quanTri}});
    danhSachQuyen = std::move(rights);
}

} // namespace HopDongTest
