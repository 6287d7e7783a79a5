#pragma once
// Shared bits of the service catalogue tests: the test database with the
// record layer on it, plain SQL reads and writes.

#include "dqconnection.h"
#include "testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace ServiceFixture {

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

// Runs one statement with positional values; the error text, empty when it ran.
inline QString chay(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() ? QString() : sql + QStringLiteral(": ") + q.lastError().text();
}

// The first column of the first row (invalid when there is none).
inline QVariant giaTri(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

} // namespace ServiceFixture
