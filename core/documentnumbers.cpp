/*
 * Makes the codes and keys that new rows are stored under. nextDocumentCodeOn reads the highest
 * numeric counter after a prefix, plus the day's yyMM stamp unless noStamp, and adds one.
 * confirmDocumentCode keeps a code already shown to the user while no row holds it, and otherwise
 * takes a fresh one. insertUnderFreeNumber combines them with a named server lock per number,
 * stepping past numbers another session holds and retrying after a duplicate key. nextIntId does
 * the same for integer keys, and newRowKey and isRowKey make and check UUID text keys.
 */
#include "documentnumbers.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>
#include <dqreconnect.h>

#include <limits>

namespace {

QString padCounter(const QString &digits, int width)
{
    // Zeros go on the left up to width, and a longer text is kept whole: "7" at width 4 gives
    // "0007", "12345" stays "12345".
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
        // '!' is the ESCAPE character of the query that uses this pattern, so '!', '%' and '_' are
        // each escaped: "A_1" becomes "A!_1%".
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
    // One optional dot allows schema.table; spaces, quotes and backticks fail, which lets the
    // callers put a passing name straight into SQL text.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
}

QString namThangHienTai()
{
    return QDate::currentDate().toString(QStringLiteral("yyMM"));
}

QString nextDocumentCode(const QString &table, const QString &prefix,
                         const QString &column, bool noStamp, QString *errorText, int minDigits)
{
    return nextDocumentCodeOn(QDate::currentDate(), table, prefix, column, noStamp, errorText, minDigits);
}

QString nextDocumentCodeOn(const QDate &day, const QString &table, const QString &prefix,
                           const QString &column, bool noStamp, QString *errorText, int minDigits)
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
    QString why;
    const bool ran = Sql::exec(q, sql, {prefixPattern(start)}, &why);
    qDebug() << sql;
    if (!ran) {
        qDebug() << "khong the truy van den bang de tao index " << why;
        setError(errorText, why);
        return QString();
    }
    // With no matching row the series starts at 1. Ordering by the cast number makes a counter of
    // 10 beat 9, so the next is 11, padded to minDigits.
    qulonglong counter = 1;
    if (q.next())
        counter = q.value(0).toULongLong() + 1;
    return start + padCounter(QString::number(counter), minDigits);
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
    // An empty shown code skips the check and always gets a fresh code.
    if (!shownCode.isEmpty()) {
        bool ran = false;
        QString why;
        const QVariant count = Sql::value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column),
                                          {shownCode}, &ran, &why);
        if (!ran) {
            qDebug() << "khong the kiem tra ma " << why;
            setError(errorText, why);
            return QString();
        }
        // A count of zero means the shown code is still free; it is returned unchanged and
        // *changed stays false.
        if (count.toLongLong() == 0)
            return shownCode;
    }
    const QString code = nextDocumentCode(table, prefix, column, noStamp, errorText);
    // *changed is set only when a code was produced, so a failure leaves it false.
    if (changed && !code.isEmpty())
        *changed = code != shownCode;
    return code;
}

namespace {

// The number after `number` in its series (its counter one further), for a
// number another user's save holds; the next free one of the series when
// `number` is not of today's series.
QString numberAfter(const DocumentSeries &series, const QString &number, QString *errorText)
{
    const QString start = series.noStamp ? series.prefix : series.prefix + namThangHienTai();
    const QString tail = number.mid(start.size());
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,18}\\z"));
    // A tail of 1 to 18 digits fits an unsigned 64-bit number. The result keeps the tail's width,
    // so "0099" gives "0100" and "9999" gives "10000". Any other number falls back to reading the
    // table.
    if (number.startsWith(start) && digits.match(tail).hasMatch())
        return start + padCounter(QString::number(tail.toULongLong() + 1), tail.size());
    return nextDocumentCode(series.table, series.prefix, series.column, series.noStamp, errorText);
}

} // namespace

QString documentNumberLock(const DocumentSeries &series, const QString &number)
{
    const QString name = QSqlDatabase::database().databaseName() + QLatin1Char('.') + series.table + QLatin1Char(':')
                         + number;
    // Names over 64 characters become a fixed prefix plus the SHA-1 hex of the full name, 48
    // characters in all, so each number still maps to one lock name.
    if (name.size() <= 64)
        return name;
    return QStringLiteral("torvo-n-")
           + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString insertUnderFreeNumber(const DocumentSeries &series, const QString &shownNumber,
                              const std::function<bool(const QString &, QString *)> &insert, Transaction *tx,
                              QString *errorText)
{
    setError(errorText, QString());
    const QSqlDatabase db = QSqlDatabase::database();
    QString why;
    // When this fails, number is empty, the loop never runs and why carries the error out.
    QString number = confirmDocumentCode(series.table, series.prefix, series.column, shownNumber, series.noStamp,
                                         nullptr, &why);
    int skipped = 0;
    // attempt counts inserts only; skipping a held number does not use one up, since skips are
    // bounded by kDocumentNumberSkips instead.
    for (int attempt = 1; !number.isEmpty();) {
        why.clear();
        QSqlError refused;
        const DQReconnect::NamedLock lock = DQReconnect::holdLock(db, documentNumberLock(series, number), &refused);
        if (lock == DQReconnect::NamedLock::Failed) {
            why = DQReconnect::userText(refused);
            break;
        }
        if (lock == DQReconnect::NamedLock::HeldElsewhere) {
            // Another user's save holds it: the one after it, at once.
            qDebug() << "so" << number << "dang duoc luu o phien khac, lay so sau";
            if (++skipped > kDocumentNumberSkips) {
                why = DQReconnect::refusalText(QSqlError(QString(), QString(), QSqlError::StatementError,
                                                         QStringLiteral("1205")));
                break;
            }
            number = numberAfter(series, number, &why);
            continue;
        }
        const bool stored = insert(number, &why);
        // Without a transaction the insert is all there is to wait for.
        if (!DQReconnect::inTransaction(db))
            DQReconnect::releaseHeldLocks(db);
        if (stored)
            return number;
        qDebug() << "khong the luu phieu moi voi so" << number << why;
        // Only a duplicate key is retried, up to kDocumentNumberTries inserts in all.
        if (!isDuplicateKeyError(why) || attempt == kDocumentNumberTries)
            break;
        ++attempt;
        // Restarting lets the next read see rows other users have committed meanwhile; without a
        // transaction the next read sees them anyway.
        if (tx && !tx->restart()) {
            why = tx->errorText();
            break;
        }
        // After a duplicate, the next number is read from the table rather than stepped with
        // numberAfter.
        number = nextDocumentCode(series.table, series.prefix, series.column, series.noStamp, &why);
    }
    // An empty result means nothing was stored, and why holds the last failure.
    setError(errorText, why);
    return QString();
}

qint64 nextIntId(const QString &table, const QString &column, QString *errorText)
{
    setError(errorText, QString());
    if (!isPlainSqlIdentifier(table) || (!column.isEmpty() && !isPlainSqlIdentifier(column))) {
        qDebug() << "ten bang hoac cot khong hop le" << table << column;
        setError(errorText, QStringLiteral("ten bang hoac cot khong hop le"));
        return -1;
    }
    QString key = column;
    if (key.isEmpty()) {
        // With no column given, the table's first column is the key; an empty record means the
        // table's columns could not be read.
        const QSqlRecord columns = QSqlDatabase::database().record(table);
        if (columns.isEmpty()) {
            const QString why = DQReconnect::userText(QSqlDatabase::database().lastError());
            qDebug() << "khong the truy van den bang de tao index " << why;
            setError(errorText, why.isEmpty() ? QStringLiteral("khong doc duoc bang %1").arg(table) : why);
            return -1;
        }
        key = columns.fieldName(0);
        if (!isPlainSqlIdentifier(key)) {
            setError(errorText, QStringLiteral("ten bang hoac cot khong hop le"));
            return -1;
        }
    }
    // The key may be stored as text: only whole numbers count, compared as
    // numbers (never in text order), so codes of another form never raise it.
    bool ran = false;
    QString why;
    // Keys "7", "12" and "A3" give 12, since "A3" fails the REGEXP, so the next key is 13.
    const QVariant highest = Sql::value(
        QStringLiteral("SELECT MAX(CAST(`%1` AS UNSIGNED)) FROM `%2` WHERE `%1` REGEXP '^[0-9]+$'").arg(key, table), {},
        &ran, &why);
    if (!ran) {
        qDebug() << "khong the truy van den bang de tao index " << why;
        setError(errorText, why);
        return -1;
    }
    // NULL means no key is a whole number, so the first key is 1.
    if (highest.isNull())
        return 1;
    bool ok = false;
    const qint64 n = highest.toLongLong(&ok);
    // Stopping at the largest qint64 keeps the n + 1 below from overflowing.
    if (!ok || n < 0 || n == std::numeric_limits<qint64>::max()) {
        setError(errorText, QStringLiteral("khoa lon nhat khong hop le"));
        return -1;
    }
    return n + 1;
}

QString newRowKey()
{
    // Qt's text form is enclosed in braces; mid(1, 36) keeps the 36 characters between them.
    return QUuid::createUuid().toString().mid(1, 36);
}

bool isRowKey(const QString &text)
{
    static const QRegularExpression key(
        QStringLiteral("\\A[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\z"),
        QRegularExpression::CaseInsensitiveOption);
    return key.match(text).hasMatch();
}

QString formatCode(const QString &prefix, int number)
{
    // "NV" with 7 gives "NV0007"; numbers longer than four digits are not cut.
    return prefix + padCounter(QString::number(number), 4);
}
