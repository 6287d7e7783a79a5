#include "dataaccess.h"

#include <QDebug>

namespace Sql {

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *errorText)
{
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &v : values)
            query.addBindValue(v);
        ok = query.exec();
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
    if (!m_open)
        m_errorText = m_db.lastError().text();
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    if (m_db.commit()) {
        m_open = false;
        return true;
    }
    m_errorText = m_db.lastError().text();
    rollback();
    return false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_db.rollback();
    m_open = false;
}

bool Transaction::restart()
{
    rollback();
    m_open = m_db.transaction();
    if (!m_open)
        m_errorText = m_db.lastError().text();
    return m_open;
}
