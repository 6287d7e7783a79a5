#pragma once
// Shared bits of the service catalogue tests: the test database with the
// record layer on it, plain SQL reads and writes.

#include "recordfixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace ServiceFixture {

using TestFixture::moCsdl;

// Runs one statement with positional values; the error text, empty when it ran.
inline QString chay(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() ? QString() : sql + QStringLiteral(": ") + q.lastError().text();
}

using TestFixture::giaTri;

} // namespace ServiceFixture
