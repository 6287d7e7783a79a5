#pragma once
// Shared bits of the catalogue tests: the record layer on the test database,
// plain SQL reads, and the notice recorder in place of message boxes.

#include "noticerecorder.h"
#include "recordfixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace CatalogTest {

using TestFixture::giaTri;
using TestFixture::moCsdl;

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
