#include "dataaccess.h"

#include <dqreconnect.h>

#include <QDebug>
#include <QRegularExpression>
#include <QSqlDriver>

#include <limits>

namespace {

// The registered connection a query runs on (queries do not tell their
// connection, only their driver).
QSqlDatabase connectionOf(const QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    if (!driver)
        return QSqlDatabase();
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString &name : names) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driver() == driver)
            return db;
    }
    return QSqlDatabase();
}

// A statement that only reads: safe to run again after a reconnect.
bool isPlainRead(const QString &sql)
{
    static const QRegularExpression read(QStringLiteral("^\\s*(SELECT|SHOW)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(sql).hasMatch();
}

bool run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &v : values)
        query.addBindValue(v);
    return query.exec();
}

} // namespace

namespace Sql {

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *errorText)
{
    bool ok = run(query, sql, values);
    if (!ok) {
        // A lost connection is opened again for the next action; a plain read
        // outside a transaction runs once more on it, anything else reports.
        const QSqlDatabase db = connectionOf(query);
        const QSqlError error = query.lastError();
        const bool inTransaction = DQReconnect::inTransaction(db);
        if (DQReconnect::recover(db, error) && !inTransaction && isPlainRead(sql)) {
            ok = run(query, sql, values);
            if (!ok)
                qWarning().noquote() << "read failed again after reconnecting:" << query.lastError().text();
        }
    }
    if (!ok && errorText)
        *errorText = query.lastError().text();
    return ok;
}

bool exec(const QString &sql, const QVariantList &values, QString *errorText, int *rowsAffected)
{
    QSqlQuery query(QSqlDatabase::database());
    const bool ok = exec(query, sql, values, errorText);
    if (rowsAffected)
        *rowsAffected = ok ? query.numRowsAffected() : -1;
    return ok;
}

QVariant value(const QString &sql, const QVariantList &values, bool *ok, QString *errorText)
{
    QSqlQuery query(QSqlDatabase::database());
    query.setForwardOnly(true);
    const bool ran = exec(query, sql, values, errorText);
    if (ok)
        *ok = ran;
    if (ran && query.next())
        return query.value(0);
    return QVariant();
}

QHash<QString, int> textColumnLengths(const QString &table, QString *errorText)
{
    QHash<QString, int> lengths;
    QSqlQuery q;
    if (!exec(q,
              QStringLiteral("select COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH from information_schema.COLUMNS "
                             "where TABLE_SCHEMA = database() and TABLE_NAME = ? "
                             "and CHARACTER_MAXIMUM_LENGTH is not null"),
              {table}, errorText))
        return lengths;
    while (q.next()) {
        const qlonglong n = q.value(1).toLongLong();
        lengths.insert(q.value(0).toString(), int(qBound<qlonglong>(0, n, std::numeric_limits<int>::max())));
    }
    return lengths;
}

int characterCount(const QString &text)
{
    return text.toUcs4().size();
}

QString floatColumn(const QString &column)
{
    const QString name = column.mid(column.lastIndexOf(QLatin1Char('.')) + 1);
    return QStringLiteral("CAST(%1 AS DOUBLE) AS %2").arg(column, name);
}

} // namespace Sql

bool isDuplicateKeyError(const QSqlError &error)
{
    // MySQL/MariaDB ER_DUP_ENTRY (1062) and ER_DUP_ENTRY_WITH_KEY_NAME (1586).
    if (error.type() == QSqlError::NoError)
        return false;
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("1062") || code == QLatin1String("1586");
}

bool isDuplicateKeyError(const QString &errorText)
{
    return errorText.contains(QLatin1String("Duplicate entry"), Qt::CaseInsensitive);
}

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db)
{
    m_open = m_db.transaction();
    if (m_open) {
        DQReconnect::transactionBegun(m_db);
    } else {
        m_errorText = m_db.lastError().text();
        DQReconnect::recover(m_db, m_db.lastError());
    }
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    if (m_db.commit()) {
        m_open = false;
        DQReconnect::transactionEnded(m_db);
        return true;
    }
    m_errorText = m_db.lastError().text();
    // A lost connection is opened again once the transaction is over.
    DQReconnect::recover(m_db, m_db.lastError());
    rollback();
    return false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    if (!m_db.rollback())
        DQReconnect::recover(m_db, m_db.lastError());
    m_open = false;
    DQReconnect::transactionEnded(m_db);
}

bool Transaction::restart()
{
    rollback();
    m_open = m_db.transaction();
    if (!m_open)
        m_errorText = m_db.lastError().text();
    return m_open;
}
