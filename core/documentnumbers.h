#pragma once
#include <QDate>
#include <QString>

#include "dataaccess.h"

#include <functional>

class QSqlError;

// Document numbers and key counters.
//
// A document code is the prefix, unless noStamp is set the day's "yyMM"
// stamp, and a counter of at least four digits following the highest
// counter already stored under the same prefix. The series is ordered by
// the numeric value of the counter (so it goes on after 9999) and stored
// codes whose tail is not a whole number are skipped.
//
// Table, column and prefix are program constants; the table and column must
// be plain SQL identifiers (a name with anything else is refused like a
// failed statement) and the prefix is passed as a bound value.

// Today's local date as "yyMM".
QString namThangHienTai();

// The next code of the series, or an empty text when the table cannot be
// read (the database's error text goes to errorText when given).
// minDigits is the least width of the counter (zero-padded).
QString nextDocumentCode(const QString &table, const QString &prefix,
                         const QString &column, bool noStamp = false,
                         QString *errorText = nullptr, int minDigits = 4);

// Same with the stamp of the given day instead of today.
QString nextDocumentCodeOn(const QDate &day, const QString &table,
                           const QString &prefix, const QString &column,
                           bool noStamp = false, QString *errorText = nullptr,
                           int minDigits = 4);

// Checks a code that was shown to the user (when a document dialog opened)
// again just before the document is saved: returns it unchanged while no row
// holds it yet, otherwise the next free code of the same series with
// *changed set to true, so that the form can tell the user. Empty on a
// failed statement.
QString confirmDocumentCode(const QString &table, const QString &prefix,
                            const QString &column, const QString &shownCode,
                            bool noStamp = false, bool *changed = nullptr,
                            QString *errorText = nullptr);

// isDuplicateKeyError() is in dataaccess.h.

// A series of document numbers: the table and the column that hold them and
// the prefix (followed by the "yyMM" stamp unless noStamp is set).
struct DocumentSeries
{
    QString table;
    QString prefix;
    QString column;
    bool noStamp = false;
};

// How many times a new document is offered to the server, each time under a
// free number, before its save gives up.
constexpr int kDocumentNumberTries = 5;
// How many numbers another user's save holds (not yet stored, see below)
// are passed over, at most, before a save gives up.
constexpr int kDocumentNumberSkips = 50;

// Stores a new document under the number its form showed, or under the next
// free number of its series when another user stored that one first, or
// holds it in a save not finished yet.
//
// The shown number is checked first (confirmDocumentCode). Before a number
// is written, the save takes a lock of that number of that series on the
// server (DQReconnect::holdLock), without waiting: a number whose lock
// another session holds (its save under way, or held by the server for a
// client that is gone, which can take a minute) is passed over at once for
// the one after it, kDocumentNumberSkips times at most; passing over costs
// no try. A number's lock is kept until the save's transaction ends
// (committed or rolled back; without a transaction, until the insert is
// done), and a session that ends lets go of its locks. When the server
// still refuses the insert as a duplicate (the number was stored between the
// check and the insert, by a program that takes no lock), the next free
// number is taken and the insert tried again, kDocumentNumberTries times in
// all at most.
//
// insert(number, &errorText) puts the number on the document and writes it;
// on failure it returns false with the database's error text. Inside a
// transaction, pass it as tx: the insert must be the transaction's first
// write, and the transaction is begun afresh before each new try, so that the
// next number is read from the rows committed meanwhile and not from the
// snapshot the transaction began with.
//
// Returns the number stored, or an empty text with the reason in *errorText;
// nothing of the document is stored then.
QString insertUnderFreeNumber(const DocumentSeries &series, const QString &shownNumber,
                              const std::function<bool(const QString &number, QString *errorText)> &insert,
                              Transaction *tx = nullptr, QString *errorText = nullptr);

// The name of the lock of one number of a series (insertUnderFreeNumber):
// the database, the table and the number, or a digest of them when that is
// longer than the server takes (64 characters).
QString documentNumberLock(const DocumentSeries &series, const QString &number);

// The next integer key of a table: the highest whole number held in the
// column (the table's first column when none is named) plus one, compared as
// numbers whatever the column's type; texts of another form never raise it.
// 1 when the column holds no whole number; -1 when the table cannot be read
// or the highest key cannot be raised (the reason goes to errorText).
qint64 nextIntId(const QString &table, const QString &column = QString(), QString *errorText = nullptr);

// A fresh row key of 36 characters (a UUID without its braces), for the
// tables keyed by text that no counter numbers.
QString newRowKey();
// Whether a text is a key of that form: made fresh by one program, for one
// row, never by anyone else.
bool isRowKey(const QString &text);

// The prefix followed by the number padded with zeros to four digits.
QString formatCode(const QString &prefix, int number);

// True for a plain (optionally schema-qualified) SQL identifier.
bool isPlainSqlIdentifier(const QString &name);
