#include "documentnumbers.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

QString padCounter(const QString &digits, int width)
{
    if (digits.size() >= width)
        return digits;
    return QString(width - digits.size(), QLatin1Char('0')) + digits;
}

// LIKE pattern matching every text that begins with the given one.
QString prefixPattern(const QString &start)
{
    QString p;
    p.reserve(start.size() + 1);
    for (const QChar c : start) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            p += QLatin1Char('!');
        p += c;
    }
    p += QLatin1Char('%');
    return p;
}

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

} // namespace

bool isPlainSqlIdentifier(const QString &name)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
}

QString namThangHienTai()
{
    return QDate::currentDate().toString(QStringLiteral("yyMM"));
}

QString nextDocumentCode(const QString &table, const QString &prefix,
                         const QString &column, bool noStamp, QString *errorText)
{
    return nextDocumentCodeOn(QDate::currentDate(), table, prefix, column, noStamp, errorText);
}

QString nextDocumentCodeOn(const QDate &day, const QString &table, const QString &prefix,
                           const QString &column, bool noStamp, QString *errorText)
{
    setError(errorText, QString());
    const QString start = noStamp ? prefix : prefix + day.toString(QStringLiteral("yyMM"));
    if (!isPlainSqlIdentifier(table) || !isPlainSqlIdentifier(column)) {
        qDebug() << "ten bang hoac cot khong hop le" << table << column;
        setError(errorText, QStringLiteral("invalid table or column name"));
        return QString();
    }
    // The counter is everything after the start text; only whole numbers
    // count, and the highest number wins whatever its width.
    const int tailFrom = start.size() + 1;
    const QString sql = QStringLiteral(
        "SELECT CAST(SUBSTRING(%1, %3) AS UNSIGNED) AS SO FROM %2 "
        "WHERE %1 LIKE ? ESCAPE '!' AND SUBSTRING(%1, %3) REGEXP '^[0-9]+$' "
        "ORDER BY SO DESC LIMIT 1")
        .arg(column, table).arg(tailFrom);
    QSqlQuery q;
    q.prepare(sql);
    q.addBindValue(prefixPattern(start));
    const bool ran = q.exec();
    qDebug() << sql;
    if (!ran) {
        qDebug() << "khong the truy van den bang de tao index " << q.lastError().text();
        setError(errorText, q.lastError().text());
        return QString();
    }
    qulonglong counter = 1;
    if (q.next())
        counter = q.value(0).toULongLong() + 1;
    return start + padCounter(QString::number(counter), 4);
}

QString confirmDocumentCode(const QString &table, const QString &prefix,
                            const QString &column, const QString &shownCode,
                            bool noStamp, bool *changed, QString *errorText)
{
    if (changed)
        *changed = false;
    setError(errorText, QString());
    if (!isPlainSqlIdentifier(table) || !isPlainSqlIdentifier(column)) {
        setError(errorText, QStringLiteral("invalid table or column name"));
        return QString();
    }
    if (!shownCode.isEmpty()) {
        QSqlQuery q;
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column));
        q.addBindValue(shownCode);
        if (!q.exec() || !q.next()) {
            qDebug() << "khong the kiem tra ma " << q.lastError().text();
            setError(errorText, q.lastError().text());
            return QString();
        }
        if (q.value(0).toLongLong() == 0)
            return shownCode;
    }
    const QString code = nextDocumentCode(table, prefix, column, noStamp, errorText);
    if (changed && !code.isEmpty())
        *changed = code != shownCode;
    return code;
}

int nextIntId(const QString &table)
{
    if (!isPlainSqlIdentifier(table)) {
        qDebug() << "ten bang khong hop le" << table;
        return -1;
    }
    // The key is the table's first column; it may be stored as text, so the
    // highest key is the numeric maximum, never the last one in text order.
    const QSqlRecord columns = QSqlDatabase::database().record(table);
    if (columns.isEmpty()) {
        qDebug() << "khong the truy van den bang de tao index " << QSqlDatabase::database().lastError().text();
        return -1;
    }
    const QString key = columns.fieldName(0);
    if (!isPlainSqlIdentifier(key))
        return -1;
    QSqlQuery q;
    if (!q.exec(QStringLiteral("select max(cast(`%1` as signed)) from `%2`").arg(key, table))) {
        qDebug() << "khong the truy van den bang de tao index " << q.lastError().text();
        return -1;
    }
    if (q.next() && !q.value(0).isNull())
        return q.value(0).toInt() + 1;
    return 1;
}

QString formatCode(const QString &prefix, int number)
{
    return prefix + padCounter(QString::number(number), 4);
}
