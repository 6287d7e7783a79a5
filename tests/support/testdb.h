#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Access to the throwaway MariaDB that scripts/test.sh starts. The connection
// values come from the TORVO_DB_* environment variables it exports.
namespace TestDb {

// True when the environment names a test database.
bool available();

// Opens (or returns the already open) default connection with the QMYSQL
// driver. Fails the calling test through QVERIFY-style messages when it cannot.
QSqlDatabase open(const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));

// Runs each statement; returns the first error text, empty when all ran.
QString exec(const QStringList &statements, const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));

// Deletes every row of the given tables.
QString clear(const QStringList &tables, const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));

} // namespace TestDb

// Skips the test when no database was started (for running one binary by hand).
#define TESTDB_REQUIRE()                                                        \
    do {                                                                        \
        if (!TestDb::available())                                               \
            QSKIP("TORVO_DB_* not set: run through scripts/test.sh");           \
    } while (0)
