#pragma once
// How a bench that opens windows on the test database begins: offscreen
// unless a platform is named, then the database of scripts/db.sh (its
// TORVO_DB_* variables), made afresh from db/schema.sql unless TORVO_SCHEMA
// names another file. TORVO_SOURCE_DIR is the bench's compile definition.

#include "testdb.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QtGlobal>

namespace bench {

// Before the application object.
inline void offscreenUnlessNamed()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// False, said on out, when no database was started for the bench.
inline bool databaseNamed(QTextStream &out)
{
    if (!TestDb::available()) {
        out << "TORVO_DB_* not set: start a database with scripts/db.sh and source its env\n";
        return false;
    }
    if (!qEnvironmentVariableIsSet("TORVO_SCHEMA"))
        qputenv("TORVO_SCHEMA", TORVO_SOURCE_DIR "/db/schema.sql");
    return true;
}

// Runs a statement of the bench's set-up on the default connection; false,
// said on out, when it fails.
inline bool run(QTextStream &out, const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql)) {
        out << "failed: " << sql.left(100) << ": " << q.lastError().text() << Qt::endl;
        return false;
    }
    return true;
}

} // namespace bench
