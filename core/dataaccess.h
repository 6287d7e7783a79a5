#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class QSqlQueryModel;
class QSqlRecord;
class QSqlTableModel;

// One way to run hand-written SQL on the default connection (or a named one).
//
// Every statement is prepared and its values are bound in order: one value per
// placeholder as they appear in the text ('?', or ':x' where a name used twice
// takes its value twice).
// Outside text never reaches the SQL text itself. A failure gives false (or an
// invalid value) and the error in the user's words (DQReconnect::userText:
// what the server refused, or a lost connection; the server's and the
// driver's own words go to the log); nothing here opens a box, the caller
// tells the user (through the notifier) with its own message.
namespace Sql {

// Prepares and runs sql on query's connection. On failure *errorText gets the
// error in the user's words (when given) and query.lastError() tells the
// rest.
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values = {},
          QString *errorText = nullptr);

// Runs a query the caller prepared and bound itself, with the same rule for a
// lost connection: a plain read outside a transaction is prepared again on the
// reopened connection with the same values and runs once more. A query that
// never reached the server, prepared on a session that has ended since (the
// server's, or one the connection has replaced), is prepared again with its
// values on the connection's session and runs, a write as a read, at the
// first call.
bool exec(QSqlQuery &query, QString *errorText = nullptr);

// Same on a fresh query of the default connection, for statements whose rows
// are not read (INSERT, UPDATE, DELETE). *rowsAffected when given.
bool exec(const QString &sql, const QVariantList &values = {}, QString *errorText = nullptr,
          int *rowsAffected = nullptr);

// The first column of the first row, an invalid QVariant when the statement
// fails or gives no row (*ok tells the two apart: true with no row).
QVariant value(const QString &sql, const QVariantList &values = {}, bool *ok = nullptr,
               QString *errorText = nullptr);

// The rows of a list: runs sql with its values through exec (so a list read
// on a dropped connection is read again on the reopened one) and hands the
// result to the model. A failed statement leaves the model empty, its
// lastError() saying why, as QSqlQueryModel::setQuery does. A list that
// lives on across a reconnect is a SqlListModel (sqllistmodel.h).
bool setQuery(QSqlQueryModel *model, const QString &sql, const QVariantList &values = {},
              QString *errorText = nullptr);

// A list read again where the clerk sees it (a register's search, its
// refresh): as setQuery, but when the statement fails a list that shows
// columns keeps its rows, its columns and headings and the statement it
// showed, its lastError() saying why (a lost connection has been said). A
// list that shows nothing yet is left as setQuery leaves it.
bool setQueryOrKeep(QSqlQueryModel *model, const QString &sql, const QVariantList &values = {},
                    QString *errorText = nullptr);

// Runs again the statement the model showed last, with the values it had.
bool rerun(QSqlQueryModel *model, QString *errorText = nullptr);

// QSqlTableModel::setTable, whose reading of the table's columns fails
// without a word on a dropped connection: when it finds no column, a lost
// connection is opened again and the table read once more.
void setTable(QSqlTableModel *model, const QString &table);

// QSqlTableModel::select under the same rule (a select is a plain read).
bool select(QSqlTableModel *model);

// QSqlTableModel::submitAll; a lost connection is opened again for the next
// action, nothing is written twice. A model whose session was lost since it
// last wrote first lets go of the statements it prepared on it (see
// forgetStatementsOfOldSession), so the next save after a lost session
// works, as every one after it. Where Qt's model cannot write exactly (the
// server prepares no more statements, or the connection was opened while it
// prepared none: dqunprepared.h) the rows it has not written go as a save's
// rows go (submitRowsByKey, pendingwrite.h): stored as typed.
bool submitAll(QSqlTableModel *model);

// Before a table model writes outside submitAll (a model that writes each
// edit at once): when the connection has had a new session since the model
// last wrote, makes the model let go of the statements it prepared on the
// old one, which Qt would otherwise run again and fail with for good. Costs
// one refused statement, once per new session; writes nothing.
void forgetStatementsOfOldSession(QSqlTableModel *model);
// The same whatever the session: the model's next write of each kind is
// prepared anew. After the server refused to prepare one for its limit
// (dqunprepared.h), which Qt would otherwise run again unprepared, its
// values rounded (a double to six digits).
void forgetEditStatement(QSqlTableModel *model);

// What every write of a table model does first, submitAll's and a model's
// own: false, with the refusal as the model's lastError(), when the
// connection's session cannot be set up (dqreconnect.h: nothing runs on
// one that is not); otherwise forgetStatementsOfOldSession, and true.
bool readyToWrite(QSqlTableModel *model);

// True for the record forgetStatementsOfOldSession hands to the model's
// insertRowIntoTable: a model that rewrites the records it writes passes
// this one to QSqlTableModel::insertRowIntoTable as it is.
bool isStatementReset(const QSqlRecord &values);

// A statement prepared once and run for row after row (a loop over the
// employees of a period, the rows of an import), its values bound in order at
// each run. A session opened again since it was prepared gets it prepared
// anew; a lost connection is handled as by exec (a plain read outside a
// transaction runs once more, nothing else is replayed).
class Statement
{
public:
    explicit Statement(const QString &sql, const QSqlDatabase &db = QSqlDatabase::database());

    bool exec(const QVariantList &values, QString *errorText = nullptr);
    // The same with the values bound by bind (by placeholder name, say);
    // bind runs again when the statement is prepared again.
    bool exec(const std::function<void(QSqlQuery &)> &bind, QString *errorText = nullptr);
    // The rows of the last run (forward only) and its error.
    QSqlQuery &query() { return m_query; }
    QSqlError lastError() const { return m_query.lastError(); }

private:
    bool runOnce(const std::function<void(QSqlQuery &)> &bind);

    QString m_sql;
    QSqlDatabase m_db;
    QSqlQuery m_query;
    quint64 m_session = 0;
    bool m_prepared = false;
    bool m_read = false;
};

// The user's words for a read that found the connection lost and could not
// open it again ("Mất kết nối với máy chủ cơ sở dữ liệu, chưa đọc được dữ
// liệu. ..."); such a read says so through the notifier.
QString connectionLostText();

// The most characters each text column of a table of the current database
// holds (VARCHAR(n) and the like), by column name. Empty when it cannot be
// read (*errorText tells why); a form then leaves the check to the server.
QHash<QString, int> textColumnLengths(const QString &table, QString *errorText = nullptr);

// The length of a text as the server counts it: characters, not UTF-16
// units (an emoji is one).
int characterCount(const QString &text);

// A text to bind: a null QString stays a NULL of the string type.
inline QVariant textOrNull(const QString &s)
{
    return s.isNull() ? QVariant(QVariant::String) : QVariant(s);
}

// A column value as text; NULL (of any type) reads as an empty text.
inline QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A value read from a row; an empty text is no value (an invalid QVariant).
inline QVariant emptyAsNull(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty() ? QVariant() : v;
}

// A FLOAT column for a select list, read at its exact single-precision value:
// the server's text form of a FLOAT keeps six significant digits (2,980,769
// comes back as 2980770), its value as a DOUBLE comes back whole. Gives
// "CAST(<column> AS DOUBLE) AS <name>", the name being the column's without
// its table ("PHIEU_LUONG.NG_LUONG" is read as NG_LUONG).
QString floatColumn(const QString &column);

} // namespace Sql

// True for the server's "duplicate entry" error (another user stored the same
// key first): the caller takes a fresh code and tries again. The text form is
// for the error text a record keeps after a failed save (the user's words of
// DQReconnect::userText, or the server's own).
bool isDuplicateKeyError(const QSqlError &error);
bool isDuplicateKeyError(const QString &errorText);

// True for the server's "lock wait timeout" and "deadlock" errors: another
// user's transaction holds the row the statement needed.
bool isLockWaitError(const QSqlError &error);

// Begins a transaction on the connection and rolls it back when it goes out of
// scope unless commit() succeeded. A failed begin or commit is reported by
// ok()/commit() with the database's error text.
//
//     Transaction tx;
//     if (!tx.ok()) { ...tx.errorText()...; return false; }
//     ... statements, return on failure (rolled back) ...
//     if (!tx.commit()) { ...tx.errorText()...; return false; }
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db = QSqlDatabase::database());
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // True when the transaction was begun and is still open.
    bool ok() const { return m_open; }
    QString errorText() const { return m_errorText; }
    // The error a failed begin or commit met (errorText() says it in the
    // user's words).
    QSqlError error() const { return m_error; }

    // Commits; false (and rolled back) when the commit failed.
    bool commit();
    // After a commit() that failed: true when the connection was lost at
    // the COMMIT, so that its answer may be all that was lost and the server
    // may hold the transaction. The caller reads what it wrote to know.
    bool commitAnswerLost() const { return m_answerLost; }
    // Rolls back now (also done by the destructor while open).
    void rollback();
    // Rolls back what was done so far and begins again, so that the next
    // reads see the rows other users committed meanwhile (a retry after a
    // duplicate key). False, with the error text, when the new begin failed.
    bool restart();
    // A point inside the transaction that rollbackTo returns to, so that a
    // step of several statements that fails half-way takes back its own
    // writes alone; a second savepoint of the same name moves the point.
    // The name is an identifier written in the code: a name that is not a
    // plain one (letters, digits, underscore, not a digit first) is refused,
    // with the error text, and nothing is sent; the transaction stays as it
    // was. False, with the error text, when the server refused: the
    // transaction is then no longer whole (the server may have rolled it
    // back) and should not be committed.
    bool savepoint(const QString &name);
    bool rollbackTo(const QString &name);

    // A seam for tests only: called after every COMMIT the server took; an
    // error it returns is what commit() reports instead, as if the COMMIT's
    // answer had been lost on the way. An empty function: none.
    static void setAfterCommitForTests(const std::function<QSqlError()> &hook);

private:
    bool begin();
    bool plainSavepointName(const QString &name);
    bool runInside(const QString &sql);

    QSqlDatabase m_db;
    bool m_open = false;
    bool m_answerLost = false;
    // The server's id of the session it runs on.
    quint64 m_session = 0;
    QString m_errorText;
    QSqlError m_error;
};

