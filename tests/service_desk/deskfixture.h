#pragma once
// Shared bits of the service-desk window tests: the test database with the
// record layer on it, a user logged in with or without "adkd".

#include "recordfixture.h"
#include "testdb.h"

#include <QJsonObject>

namespace DeskTest {

using TestFixture::dangXuat;
using TestFixture::giaTri;
using TestFixture::moCsdl;

inline void dangNhap(const QString &user, const QString &name, bool adkd)
{
    TestFixture::dangNhap(user, name, QList<QJsonObject>{QJsonObject{{QStringLiteral("adkd"), adkd}}});
}

} // namespace DeskTest
