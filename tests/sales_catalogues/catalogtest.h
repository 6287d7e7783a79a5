#pragma once
// Shared bits of the catalogue tests: the record layer on the test database,
// plain SQL reads, and the notice recorder in place of message boxes.

#include "noticerecorder.h"
#include "dqconnection.h"
#include "testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace CatalogTest {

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

// The first column of the first row of a statement (invalid when none).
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

// Every value of the first column, as text, in the statement's order.
inline QStringList cot(const QString &sql)
{
    QStringList out;
    QSqlQuery q;
    if (!q.exec(sql))
        return {QStringLiteral("ERR ") + q.lastError().text()};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

inline int dem(const QString &table)
{
    return giaTri(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace CatalogTest
