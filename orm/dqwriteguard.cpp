#include "dqwriteguard.h"

#include "dqreconnect.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

const char kRefusalCode[] = "torvo-unclaimed-write";

struct GuardState
{
    QMutex mutex;
    // Upper-case table name -> header table.
    QHash<QString, QString> documentOf;
    // Connection name -> header tables its transaction has claimed.
    QHash<QString, QSet<QString>> claims;
};

GuardState &state()
{
    static GuardState s;
    return s;
}

// Skips blanks and /* */ comments from *at.
void skipBlanks(const QString &sql, int *at)
{
    const int n = sql.size();
    while (*at < n) {
        if (sql.at(*at).isSpace()) {
            ++*at;
        } else if (*at + 1 < n && sql.at(*at) == QLatin1Char('/') && sql.at(*at + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), *at + 2);
            *at = end < 0 ? n : end + 2;
        } else {
            return;
        }
    }
}

// The word (letters, digits, underscore) at *at, moved past.
QStringRef word(const QString &sql, int *at)
{
    const int from = *at;
    const int n = sql.size();
    while (*at < n && (sql.at(*at).isLetterOrNumber() || sql.at(*at) == QLatin1Char('_')))
        ++*at;
    return sql.midRef(from, *at - from);
}

// A table name at *at: plain or in backquotes, a database name before a dot
// left out.
QString tableName(const QString &sql, int *at)
{
    QString name;
    const int n = sql.size();
    for (;;) {
        skipBlanks(sql, at);
        if (*at < n && sql.at(*at) == QLatin1Char('`')) {
            const int end = sql.indexOf(QLatin1Char('`'), *at + 1);
            if (end < 0)
                return QString();
            name = sql.mid(*at + 1, end - *at - 1);
            *at = end + 1;
        } else {
            name = word(sql, at).toString();
        }
        if (*at < n && sql.at(*at) == QLatin1Char('.')) {
            ++*at;
            continue;
        }
        return name;
    }
}

// allowsWrite, and allowsInsert with headerFree.
bool allows(const QSqlDatabase &db, const QString &table, bool headerFree, QSqlError *error)
{
    GuardState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.documentOf.isEmpty())
            return true;
        const auto document = s.documentOf.constFind(table.toUpper());
        if (document == s.documentOf.constEnd())
            return true;
        if (headerFree && document->compare(table, Qt::CaseInsensitive) == 0)
            return true;
        const auto claims = s.claims.constFind(db.connectionName());
        if (claims != s.claims.constEnd() && claims->contains(document->toUpper()))
            return true;
    }
    qWarning().noquote() << "refused before it ran: a write of" << table
                         << "outside a transaction that has taken the version of its document"
                         << "(PendingTables: a window's save, or writeAlone)";
    if (error)
        *error = QSqlError(QStringLiteral("write of %1 without the document's version").arg(table),
                           QStringLiteral("Chương trình định ghi vào phiếu (bảng %1) mà không lấy phiên bản của "
                                          "phiếu: không có gì được ghi. Xin báo người quản trị chương trình.")
                               .arg(table),
                           QSqlError::StatementError, QLatin1String(kRefusalCode));
    return false;
}

} // namespace

namespace DQWriteGuard {

void setVersionedTables(const QHash<QString, QString> &documentOf)
{
    GuardState &s = state();
    QMutexLocker lock(&s.mutex);
    s.documentOf.clear();
    for (auto it = documentOf.constBegin(); it != documentOf.constEnd(); ++it)
        s.documentOf.insert(it.key().toUpper(), it.value());
}

QString documentOf(const QString &table)
{
    GuardState &s = state();
    QMutexLocker lock(&s.mutex);
    return s.documentOf.value(table.toUpper());
}

void claimed(const QSqlDatabase &db, const QString &header)
{
    if (!DQReconnect::inTransaction(db))
        return;
    GuardState &s = state();
    QMutexLocker lock(&s.mutex);
    s.claims[db.connectionName()].insert(header.toUpper());
}

void forget(const QSqlDatabase &db)
{
    GuardState &s = state();
    QMutexLocker lock(&s.mutex);
    s.claims.remove(db.connectionName());
}

bool allowsWrite(const QSqlDatabase &db, const QString &table, QSqlError *error)
{
    return allows(db, table, false, error);
}

bool allowsInsert(const QSqlDatabase &db, const QString &table, QSqlError *error)
{
    return allows(db, table, true, error);
}

QString writtenTable(const QString &sql, Write *how)
{
    if (how)
        *how = Write::None;
    int at = 0;
    skipBlanks(sql, &at);
    if (at >= sql.size())
        return QString();
    const QChar first = sql.at(at).toUpper();
    if (first != QLatin1Char('U') && first != QLatin1Char('D') && first != QLatin1Char('I')
        && first != QLatin1Char('R'))
        return QString();
    const QStringRef verb = word(sql, &at);
    const auto is = [](const QStringRef &w, const char *name) {
        return w.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    const bool update = is(verb, "UPDATE");
    const bool remove = is(verb, "DELETE");
    const bool insert = is(verb, "INSERT");
    const bool replace = is(verb, "REPLACE");
    if (!update && !remove && !insert && !replace)
        return QString();
    // Modifiers before the table (UPDATE LOW_PRIORITY IGNORE t, DELETE
    // QUICK FROM t, INSERT DELAYED IGNORE INTO t); a DELETE names its table
    // after FROM, or before it in its multi-table form.
    for (;;) {
        skipBlanks(sql, &at);
        int next = at;
        const QStringRef w = word(sql, &next);
        if (is(w, "LOW_PRIORITY") || (!replace && is(w, "IGNORE")) || (remove && (is(w, "QUICK") || is(w, "FROM")))
            || ((insert || replace) && (is(w, "DELAYED") || is(w, "INTO")))
            || (insert && is(w, "HIGH_PRIORITY"))) {
            at = next;
            continue;
        }
        break;
    }
    const QString table = tableName(sql, &at);
    if (how && !table.isEmpty()) {
        *how = insert && !sql.midRef(at).contains(QLatin1String("ON DUPLICATE KEY"), Qt::CaseInsensitive)
                   ? Write::Insert
                   : Write::Change;
    }
    return table;
}

bool allowsStatement(const QSqlDatabase &db, const QString &sql, QSqlError *error)
{
    // Most statements are reads: writtenTable looks no further than their
    // first letter.
    Write how = Write::None;
    const QString table = writtenTable(sql, &how);
    if (table.isEmpty())
        return true;
    return how == Write::Insert ? allowsInsert(db, table, error) : allowsWrite(db, table, error);
}

bool isRefusal(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String(kRefusalCode);
}

} // namespace DQWriteGuard
