/*
 * Derives the next key for a table from the first column of the row that sorts highest, using one
 * reused query. nextCode and nextCodeOfColumn reset the fill to five zeros and parse the part
 * after the prefix. They add one, zero-pad through padded(), and keep the result and its counter
 * for lastCode() and lastCounter(). nextNumber only parses an integer, and it leaves that kept
 * state untouched.
 */
#include "idgenerator.h"
#include "dataaccess.h"
#include "documentnumbers.h"

#include <QDebug>
#include <QSqlError>
#include <QVariant>

IdGenerator::IdGenerator() = default;

// Pads on the left to the fill's length: "42" becomes "000" + "42" = "00042". Six or more digits,
// such as "123456", are returned unpadded.
QString IdGenerator::padded(const QString &digits) const
{
    if (digits.size() >= m_fill.size())
        return digits;
    return m_fill.left(m_fill.size() - digits.size()) + digits;
}

QString IdGenerator::nextCode(const QString &table, const QString &prefix)
{
    m_fill = QStringLiteral("00000");
    bool ran = false;
    // The table name cannot be bound as a value, so it is spliced in only when
    // isPlainSqlIdentifier accepts it. Otherwise no statement runs and the counter starts at 1.
    if (isPlainSqlIdentifier(table))
        ran = Sql::exec(m_query, QStringLiteral("select * from ") + table + QStringLiteral(" order by 1 desc limit 1"));
    if (!ran)
        qDebug() << "khong the truy van den bang de tao index " << m_query.lastError().text();
    if (ran && m_query.next()) {
        const QString last = m_query.value(0).toString();
        // Skips as many characters as the prefix has: "PB00041" with "PB" gives "00041", then 41,
        // then 42. A tail that is not a number parses as 0, giving 1.
        m_counter = last.mid(prefix.size()).toInt() + 1;
        m_counterText = QString::number(m_counter);
    } else {
        m_counter = 1;
        m_counterText = QStringLiteral("1");
    }
    m_lastCode = prefix + padded(m_counterText);
    return m_lastCode;
}

QString IdGenerator::nextNumber(const QString &table)
{
    if (isPlainSqlIdentifier(table)
        && Sql::exec(m_query, QStringLiteral("select * from ") + table + QStringLiteral(" order by 1 desc limit 1"))
        && m_query.next())
        return QString::number(m_query.value(0).toInt() + 1);
    return QStringLiteral("0");
}

QString IdGenerator::nextCodeOfColumn(const QString &table, const QString &prefix, const QString &column)
{
    m_fill = QStringLiteral("00000");
    if (isPlainSqlIdentifier(table) && isPlainSqlIdentifier(column)
        && Sql::exec(m_query, QStringLiteral("select ") + column + QStringLiteral(" from ") + table
                        + QStringLiteral(" order by 1 desc limit 1"))
        && m_query.next()) {
        const QString last = m_query.value(0).toString();
        // Parsed as a double and truncated: "C00000" with "C" gives 0, then counter 1, then
        // "C00001".
        m_counter = static_cast<int>(last.mid(prefix.size()).toDouble()) + 1;
        m_counterText = QString::number(m_counter);
    } else {
        // An empty table or a failed statement gives counter 0, so the code ends in "00000".
        // nextCode gives 1 in that case.
        m_counter = 0;
        m_counterText = QStringLiteral("0");
    }
    m_lastCode = prefix + padded(m_counterText);
    return m_lastCode;
}
