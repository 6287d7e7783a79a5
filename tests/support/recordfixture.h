#pragma once
// The set-up most desk tests share: the test database opened and handed to
// the record layer, a user logged in with chosen rights, and one value read
// back with a bound statement. Header only: include it from tests that link
// the core library.

#include "dqconnection.h"
#include "loginstate.h"
#include "testdb.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace TestFixture {

// Opens this program's test database and hands it to the record layer; false
// when no database was started or it cannot be opened.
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

// Logs "user" in under the display name "name" with one rights object per
// entry of groups.
inline void dangNhap(const QString &user, const QString &name, const QList<QJsonObject> &groups)
{
    tenDangNhap = user;
    hoTenNguoiDung = name;
    auto rights = std::make_unique<QJsonArray>();
    for (const QJsonObject &g : groups)
        rights->append(g);
    danhSachQuyen = std::move(rights);
}

// Logs "user" in with or without the sales-admin right "adkd".
inline void dangNhap(const QString &user, const QString &name, bool adkd)
{
    dangNhap(user, name, QList<QJsonObject>{QJsonObject{{QStringLiteral("adkd"), adkd}}});
}

// The same, with the login name as display name.
inline void dangNhap(const QString &user, bool adkd)
{
    dangNhap(user, user, adkd);
}

// The logged-in user's rights: one rights object with each key set.
inline void datQuyen(const QStringList &keys)
{
    QJsonObject o;
    for (const QString &k : keys)
        o.insert(k, true);
    danhSachQuyen = std::make_unique<QJsonArray>(QJsonArray{o});
}

inline void dangXuat()
{
    tenDangNhap.clear();
    hoTenNguoiDung.clear();
    danhSachQuyen.reset();
}

// The first column of the first row of a statement with the values bound in
// order (invalid when it fails or returns no row).
inline QVariant giaTri(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q;
    if (!q.prepare(sql))
        return QVariant();
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

// The child widget of that object name and type (null when there is none).
template <class W>
W *con(QWidget *w, const char *name)
{
    return w->findChild<W *>(QString::fromLatin1(name));
}

// The same for a child the test cannot go on without: a missing one stops
// the program, naming it, instead of failing later on a null pointer.
template <class W>
W *conPhaiCo(QWidget *w, const char *name)
{
    W *c = w->findChild<W *>(QString::fromLatin1(name));
    if (!c)
        qFatal("missing widget %s", name);
    return c;
}

// Column `cot` of every row of a model, as text.
inline QStringList cot(const QAbstractItemModel *m, int cot)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, cot)).toString();
    return out;
}

} // namespace TestFixture
