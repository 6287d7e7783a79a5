#pragma once
// Reads one data source's statement within the bounds of lrlimits.h. Qt's
// MySQL driver takes a statement's whole result into memory before the
// first row is seen; this read goes through the client library and takes
// the rows one at a time as the server sends them, so that it can stop as
// soon as they are too many. The values come as Qt's driver gives them
// (the same types and conversions), so templates print alike.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace LimeReport {

struct StatementRows {
    QStringList fields;
    QVector<QVector<QVariant>> rows;
};

enum class StatementEnd {
    Read,          // every row read
    NotPrepared,   // the server refused the statement (error: its reason)
    Failed,        // it failed while it ran (error: its reason)
    NotReading,    // it gives no rows; it was not run
    TimeBound,     // the server ended it when its time was up
    SizeBound      // its rows passed *bytesLeft; it was ended on the server
};

// Runs `sql`, whose parameters are "?" bound in order to `values`, on db's
// MySQL session for at most `milliseconds` (the server ends it then) and
// appends its rows to *out while their bytes (Limits::heldBytes) stay within
// *bytesLeft, which is lowered by what was kept. Whatever the end, the
// server holds no statement of it afterwards and the session is free. A
// server that prepares no more statements (its limit for all its clients)
// gets it unprepared, its values written as literals (dqunprepared.h); the
// rows come the same.
StatementEnd readStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                           qint64 milliseconds, qint64 *bytesLeft, StatementRows *out, QString *error);

} // namespace LimeReport
