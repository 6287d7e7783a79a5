#pragma once
#include <QSqlQuery>
#include <QString>

// Key maker of the HR desk: a prefix and a five-digit counter following the
// first column of the table's highest row, or the next integer as text.
// One query on the default connection is reused by every call; the object
// is made for the task at hand and destroyed afterwards.
class IdGenerator
{
public:
    IdGenerator();

    // Prefix + counter of five digits after the highest first-column value
    // (PB00041 -> PB00042); prefix + "00001" for an empty table or a
    // failed statement.
    QString nextCode(const QString &table, const QString &prefix);
    // The first column of the highest row plus one, as text; "0" for an
    // empty table or a failed statement.
    QString nextNumber(const QString &table);
    // Prefix + five digits after the highest value of the given column
    // (C00000 -> C00001); prefix + "00000" for an empty table.
    QString nextCodeOfColumn(const QString &table, const QString &prefix, const QString &column);

    QString lastCode() const { return m_lastCode; }
    int lastCounter() const { return m_counter; }

private:
    QString padded(const QString &digits) const;

    QSqlQuery m_query;
    QString m_lastCode;
    int m_counter = 0;
    QString m_counterText;
    QString m_fill = QStringLiteral("00000");
};
