#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Access to the throwaway MariaDB that scripts/test.sh starts. The connection
// values come from the TORVO_DB_* environment variables it exports.
//
// Every test program works in a database of its own, so that programs can run
// in parallel and one that renames a table or drops a trigger disturbs no
// other: with TORVO_SCHEMA naming the schema file, the first open() of a
// process creates "torvo_t_<program>" afresh (the program being ctest's test
// name, TORVO_TEST_GROUP, or else the executable's name), loads the schema
// into it and points TORVO_DB_NAME at it for the rest of the process.
// Processes that one run of a program starts with a database of their own
// (the rows under a locale of their own, localerun.h; TORVO_TEST_RUN names
// the run) share it: the first makes it, each later one finds it as the
// schema made it (the tables the earlier ones used emptied, their counters
// back at 1, and made anew when its tables, indexes or triggers changed)
// without loading the whole schema again. Without
// TORVO_SCHEMA the database TORVO_DB_NAME names is used as it is. The
// database is made with the tooling account (TORVO_DB_ADMIN_USER/PASS); the
// connection uses the program's account, which holds data rights only.
namespace TestDb {

// True when the environment names a test database.
bool available();

// Opens (or returns the already open) connection with the QMYSQL driver on
// this program's database. Warns when it cannot.
QSqlDatabase open(const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));

// The name of this program's database ("torvo_t_<program>").
QString programDatabaseName();

// The statements of an SQL script as the mariadb client would send them:
// comments outside statements dropped, "DELIMITER" lines honoured (trigger
// and procedure bodies stay whole), quoted texts left alone.
QStringList splitScript(const QString &script);

// Runs each statement; returns the first error text, empty when all ran.
// Schema changes (CREATE, DROP, ALTER, RENAME, TRUNCATE) run through the
// tooling account TORVO_DB_ADMIN_USER on the same database: the program's
// account, which the connection uses, holds data rights only.
QString exec(const QStringList &statements, const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));

// Deletes every row of the given tables.
QString clear(const QStringList &tables, const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));

// Kills the server session of the given connection (the program's own by
// default) from a second connection, as a server restart or an idle timeout
// would drop it, and waits until the server has let it go. The connection
// still says it is open. Returns the error text, empty when it was killed.
QString killSession(const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));

} // namespace TestDb

// Skips the test when no database was started (for running one binary by hand).
#define TESTDB_REQUIRE()                                                        \
    do {                                                                        \
        if (!TestDb::available())                                               \
            QSKIP("TORVO_DB_* not set: run through scripts/test.sh");           \
    } while (0)
