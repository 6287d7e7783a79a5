#pragma once
// For a test of a record's own writes of a document that carries a version
// (a line's update or deletion, an order's flags): runs them as the program
// does, inside a transaction that has taken the document's version first
// (DocumentVersion::start under a fresh mark: what a new document's save
// does), so that the write guard lets them through. The version row it
// leaves is the one a save would leave.
//
//     QVERIFY(underClaim(QStringLiteral("HD_DNGB_CHI_TIET"), key, [&] { return line.customUpdate(); }));
#include "dataaccess.h"
#include "documentnumbers.h"
#include "pendingwrite.h"

#include <dqwriteguard.h>

#include <QSqlError>
#include <QString>
#include <QVariant>

#include <functional>

// Inside an open Transaction: the document `table` (a header or line table)
// belongs to claimed under `key`; true for a table of no versioned document.
inline bool claimFor(const QString &table, const QVariant &key)
{
    const QString header = DQWriteGuard::documentOf(table);
    if (header.isEmpty())
        return true;
    qint64 version = 0;
    QSqlError refused;
    return DocumentVersion(header, QString()).start(key, newRowKey(), &version, &refused);
}

// `write` inside a transaction that claimed the document `table` belongs
// to, under `key`; a table of no versioned document is written without one.
// What `write` wrote is committed whatever it answered (the record's own
// writes are what such a test looks at, as they are without a transaction):
// its answer, false also when the claim or the commit failed.
inline bool underClaim(const QString &table, const QVariant &key, const std::function<bool()> &write)
{
    if (DQWriteGuard::documentOf(table).isEmpty())
        return write();
    Transaction tx;
    if (!tx.ok() || !claimFor(table, key))
        return false;
    const bool wrote = write();
    return tx.commit() && wrote;
}
