#include "dataaccess.h"
#include "notifier.h"
#include "pendingwrite.h"

#include <dqreconnect.h>
#include <dqunprepared.h>
#include <dqwriteguard.h>

#include <QApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QSqlTableModel>

#include <limits>

namespace {

// A statement that only reads: safe to run again after a reconnect.
bool isPlainRead(const QString &sql)
{
    static const QRegularExpression read(QStringLiteral("^\\s*(SELECT|SHOW)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(sql).hasMatch();
}

// The tables of the versioned documents are in the write guard from the
// start, in every program that writes through here.
[[maybe_unused]] const bool kVersionedTablesGuarded = installVersionedDocumentTables();

// A write of a versioned document's table outside a transaction that took
// its version is refused before it runs (dqwriteguard.h): true, the
// refusal as the query's lastError() and in the clerk's words in *errorText.
bool unclaimedWrite(QSqlQuery &query, const QString &sql, QString *errorText)
{
    // A read (most statements) is let through before its connection is
    // looked for.
    if (DQWriteGuard::writesOf(sql).how == DQWriteGuard::Write::None)
        return false;
    QSqlError refused;
    if (DQWriteGuard::allowsStatement(DQReconnect::connectionOf(query), sql, &refused))
        return false;
    DQReconnect::setQueryError(query, refused);
    if (errorText)
        *errorText = DQReconnect::userText(refused);
    return true;
}

// Runs nothing on a session that does not talk utf8mb4 (dqreconnect.h); a
// statement the server would not prepare for its limit goes unprepared
// (dqunprepared.h).
bool prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    return DQReconnect::prepareSession(query) && DQUnprepared::exec(query, sql, values);
}

// Reaches the protected error setter of a model.
class ModelErrorAccess : public QSqlQueryModel
{
public:
    using QSqlQueryModel::setLastError;
};

void setModelError(QSqlQueryModel *model, const QSqlError &error)
{
    void (QSqlQueryModel::*set)(const QSqlError &) = &ModelErrorAccess::setLastError;
    (model->*set)(error);
}

// Before a table model runs its statements: false, with the refusal as the
// model's lastError(), when its session cannot be set up.
bool modelSessionReady(QSqlTableModel *model)
{
    QSqlError refused;
    if (DQReconnect::prepareSession(model->database(), &refused))
        return true;
    setModelError(model, refused);
    return false;
}

// Where Sql::setQuery keeps a list's statement and values on its model.
const char kListStatement[] = "torvoListStatement";
const char kListValues[] = "torvoListValues";
// Where a table model keeps the session its writes were last prepared on.
const char kEditSession[] = "torvoEditSession";
// A column no table has: the write named by Sql::isStatementReset.
const char kResetColumn[] = "torvo_no_such_column";

// Reaches a table model's write of a new row (the model's own, if it has one).
class TableModelAccess : public QSqlTableModel
{
public:
    using QSqlTableModel::insertRowIntoTable;
};

// A read outside a transaction that found the connection lost and could not
// open it again would leave its list or window empty without a word, as if
// there were no rows: it says so, each time the user does something, but
// once for all the lists one action fills (a window opening reads several):
// the notifier tells a lost connection once per action. A write and a
// transaction report their own failure. The driver's words go to the log.
void sayConnectionLost(const QSqlDatabase &db, const QSqlError &error, bool read, bool inTransaction)
{
    if (Notifier::lossToldInThisAction() || !read || inTransaction || !db.isValid()
        || !DQReconnect::isConnectionLost(error))
        return;
    qWarning().noquote() << "connection lost and not opened again:" << error.text();
    Notifier::warning(QApplication::activeWindow(), QStringLiteral("Mất kết nối"), Sql::connectionLostText());
}

// The end of every statement run here: one that worked ends a loss.
bool worked(bool ok)
{
    if (ok)
        Notifier::connectionWorks();
    return ok;
}

// After a failed statement on db: true when the connection was lost, has been
// opened again and the statement only reads outside a transaction, so that
// running it once more is safe.
bool mayRunAgain(const QSqlDatabase &db, const QSqlError &error, const QString &sql)
{
    const bool inTransaction = DQReconnect::inTransaction(db);
    const bool read = isPlainRead(sql);
    if (DQReconnect::recover(db, error))
        return !inTransaction && read;
    sayConnectionLost(db, error, read, inTransaction);
    return false;
}

// A table model that ran a select by itself on a lost connection (setFilter
// selects again when the model has rows) lost its table's columns with it,
// and every select after fails ("Unable to find table"): they are read again
// (the connection opened again first), with its filter and headers. A
// relational model is left alone: reading its table again would drop its
// relations, and its select is built from the columns it keeps.
void readColumnsAgain(QSqlTableModel *model)
{
    if (!model->record().isEmpty() || model->tableName().isEmpty()
        || qobject_cast<QSqlRelationalTableModel *>(model))
        return;
    const QString filter = model->filter();
    QVector<QPair<int, QVariant>> headers;
    for (int column = 0; column < 512; ++column) {
        const QVariant header = model->headerData(column, Qt::Horizontal, Qt::EditRole);
        if (header.isValid())
            headers.append({column, header});
    }
    Sql::setTable(model, model->tableName());
    model->setFilter(filter);
    for (const auto &header : qAsConst(headers))
        model->setHeaderData(header.first, Qt::Horizontal, header.second, Qt::EditRole);
}

} // namespace

namespace Sql {

bool isStatementReset(const QSqlRecord &values)
{
    return values.contains(QLatin1String(kResetColumn));
}

// Qt's table model prepares the statement of each kind of write once and
// runs it again as long as its text is the same, also after the session it
// was prepared on is gone (killed by the server, or closed by a reopen): each
// later save then fails with that session's statement ("Unable to reset
// statement"), looks like a lost connection, opens the session again and
// fails the same way, for good. The model lets go of such a statement only
// when it has to prepare another text, so once per new session it is given
// one that names a column no table has: the server refuses it as it is
// prepared, nothing runs, and the next real write is prepared on the session
// the connection has now. The model's error stays what it was.
void forgetStatementsOfOldSession(QSqlTableModel *model)
{
    const QSqlDatabase db = model->database();
    if (!db.driver() || db.driver()->dbmsType() != QSqlDriver::MySqlServer || model->tableName().isEmpty())
        return;
    const qulonglong now = DQReconnect::session(db);
    const QVariant was = model->property(kEditSession);
    model->setProperty(kEditSession, now);
    if (was.isValid() && was.toULongLong() == now)
        return;
    forgetEditStatement(model);
}

void forgetEditStatement(QSqlTableModel *model)
{
    QSqlRecord reset = model->record();
    for (int i = 0; i < reset.count(); ++i)
        reset.setGenerated(i, false);
    reset.append(QSqlField(QLatin1String(kResetColumn), QVariant::Int));
    const QSqlError kept = model->lastError();
    bool (QSqlTableModel::*insert)(const QSqlRecord &) = &TableModelAccess::insertRowIntoTable;
    if ((model->*insert)(reset))
        qWarning() << "table" << model->tableName() << "took a write that names no column";
    setModelError(model, kept);
}

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *errorText)
{
    if (unclaimedWrite(query, sql, errorText))
        return false;
    bool ok = prepareAndRun(query, sql, values);
    // A lost connection is opened again for the next action; a plain read
    // outside a transaction runs once more on it, anything else reports.
    if (!ok && mayRunAgain(DQReconnect::connectionOf(query), query.lastError(), sql)) {
        ok = prepareAndRun(query, sql, values);
        if (!ok)
            qWarning().noquote() << "read failed again after reconnecting:" << query.lastError().text();
    }
    if (!ok && errorText)
        *errorText = DQReconnect::userText(query.lastError());
    return worked(ok);
}

bool exec(QSqlQuery &query, QString *errorText)
{
    const QString sql = query.lastQuery();
    if (unclaimedWrite(query, sql, errorText))
        return false;
    const QVariantList values = DQUnprepared::boundValues(query);
    bool ok = false;
    if (query.driver() && !query.driver()->isOpen()) {
        // Prepared while the connection was closed: Qt keeps nothing of it
        // (not even its text), so it cannot run. The connection is opened
        // again for the next action and the user told, as for a read.
        const QSqlDatabase db = DQReconnect::connectionOf(query);
        QSqlError refused;
        if (DQReconnect::prepareSession(db, &refused))
            refused = DQReconnect::notRunError(QStringLiteral("prepared while the connection was closed"));
        DQReconnect::setQueryError(query, refused);
        sayConnectionLost(db, refused, true, DQReconnect::inTransaction(db));
        if (errorText)
            *errorText = DQReconnect::userText(refused);
        return false;
    }
    if (DQReconnect::isConnectionLost(query.lastError())) {
        // Prepared by the caller on a connection found lost: it never reached
        // the server, so it is prepared again with its values, a write as a
        // read, on the session the connection opens first. Inside a
        // transaction only when the transaction runs on a newer session than
        // the one that was lost; the transaction's own session gone, nothing
        // more of it may run.
        const QSqlDatabase db = DQReconnect::connectionOf(query);
        if (!DQReconnect::inTransaction(db) || DQReconnect::holdsLiveSession(db))
            ok = prepareAndRun(query, sql, values);
    } else {
        // A session opened just now (the server had ended the idle one)
        // holds nothing the caller prepared: prepared anew on it, as
        // nothing of it ran.
        const quint64 sessions = DQReconnect::sessionsOpened();
        // One the server would not prepare for its limit, one run
        // unprepared last time, and any on a connection that prepares
        // nothing go unprepared (Qt's emulated run would round its values).
        const bool unprepared = DQUnprepared::isStatementLimit(query.lastError())
                                || DQUnprepared::ranUnprepared(query)
                                || DQUnprepared::emulatesPrepare(query.driver());
        if (DQReconnect::prepareSession(query))
            ok = DQReconnect::sessionsOpened() == sessions && !unprepared ? query.exec()
                                                                         : prepareAndRun(query, sql, values);
        // Prepared on a session that another statement has replaced since:
        // its statement died with that session, and running it fails as if
        // the connection were lost, before anything reaches the server. The
        // connection's own session is there: prepared anew on it, also in a
        // transaction, which began on it.
        if (!ok && DQReconnect::isConnectionLost(query.lastError())
            && DQReconnect::holdsLiveSession(DQReconnect::connectionOf(query)))
            ok = prepareAndRun(query, sql, values);
    }
    if (!ok && mayRunAgain(DQReconnect::connectionOf(query), query.lastError(), sql)) {
        ok = prepareAndRun(query, sql, values);
        if (!ok)
            qWarning().noquote() << "read failed again after reconnecting:" << query.lastError().text();
    }
    if (!ok && errorText)
        *errorText = DQReconnect::userText(query.lastError());
    return worked(ok);
}

// The model shows what query read (or, failed, nothing, keeping why).
static void showQuery(QSqlQueryModel *model, const QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    model->setQuery(query);
    // A statement refused before it was prepared (the connection lost) is
    // not in the query the model keeps: rerun finds it here.
    model->setProperty(kListStatement, sql);
    model->setProperty(kListValues, values);
}

bool setQuery(QSqlQueryModel *model, const QString &sql, const QVariantList &values, QString *errorText)
{
    QSqlQuery query(QSqlDatabase::database());
    const bool ok = exec(query, sql, values, errorText);
    showQuery(model, query, sql, values);
    return ok;
}

bool setQueryOrKeep(QSqlQueryModel *model, const QString &sql, const QVariantList &values, QString *errorText)
{
    if (model->record().isEmpty())
        return setQuery(model, sql, values, errorText);
    QSqlQuery query(QSqlDatabase::database());
    if (!exec(query, sql, values, errorText)) {
        setModelError(model, query.lastError());
        return false;
    }
    showQuery(model, query, sql, values);
    return true;
}

bool rerun(QSqlQueryModel *model, QString *errorText)
{
    // What Sql::setQuery ran last, unless the model was given another query
    // since: the values of a statement that failed are not bound to it.
    const QSqlQuery last = model->query();
    const QString kept = model->property(kListStatement).toString();
    if (!kept.isEmpty() && (last.lastQuery().isEmpty() || last.lastQuery() == kept))
        return setQuery(model, kept, model->property(kListValues).toList(), errorText);
    if (last.lastQuery().isEmpty())
        return false;
    return setQuery(model, last.lastQuery(), DQUnprepared::boundValues(last), errorText);
}

void setTable(QSqlTableModel *model, const QString &table)
{
    model->setTable(table);
    const QSqlDatabase db = model->database();
    if (model->record().isEmpty()) {
        // No column: a table that does not exist, or a connection that is gone.
        const quint64 before = DQReconnect::session(db);
        QSqlQuery probe(db);
        exec(probe, QStringLiteral("SELECT 1"));
        if (DQReconnect::session(db) != before)
            model->setTable(table);
    }
    // A model set up anew has prepared nothing.
    model->setProperty(kEditSession, qulonglong(DQReconnect::session(db)));
}

bool select(QSqlTableModel *model)
{
    if (modelSessionReady(model)) {
        readColumnsAgain(model);
        if (model->select())
            return worked(true);
    }
    const QSqlDatabase db = model->database();
    const bool inTransaction = DQReconnect::inTransaction(db);
    if (!DQReconnect::recover(db, model->lastError())) {
        sayConnectionLost(db, model->lastError(), true, inTransaction);
        return false;
    }
    return worked(!inTransaction && modelSessionReady(model) && model->select());
}

bool readyToWrite(QSqlTableModel *model)
{
    if (!modelSessionReady(model))
        return false;
    forgetStatementsOfOldSession(model);
    return true;
}

bool submitAll(QSqlTableModel *model)
{
    // A versioned document's lines are written by its save (PendingTables).
    QSqlError refused;
    if (model->isDirty() && !DQWriteGuard::allowsWrite(model->database(), model->tableName(), &refused)) {
        setModelError(model, refused);
        return false;
    }
    if (!readyToWrite(model)) {
        DQReconnect::recover(model->database(), model->lastError());
        return false;
    }
    // On a connection that prepares nothing Qt's model would write its
    // values into its statements itself (a time without its fraction, a
    // DECIMAL in as many digits as its scale); one the server would not
    // prepare for its limit stops Qt's model at the first row it has to
    // prepare. Either way the rows not written go as a save's go
    // (unprepared then), and the model forgets the text it could not
    // prepare.
    const bool preparesNothing = DQUnprepared::emulatesPrepare(model->database().driver());
    if (!preparesNothing && model->submitAll())
        return true;
    if (preparesNothing || DQUnprepared::isStatementLimit(model->lastError())) {
        if (!preparesNothing)
            forgetEditStatement(model);
        return submitRowsByKey(model);
    }
    DQReconnect::recover(model->database(), model->lastError());
    return false;
}

Statement::Statement(const QString &sql, const QSqlDatabase &db)
    : m_sql(sql)
    , m_db(db)
    , m_query(db)
    , m_read(isPlainRead(sql))
{
}

bool Statement::runOnce(const std::function<void(QSqlQuery &)> &bind)
{
    // Set up first: a session set up here counts as a new one.
    QSqlError refused;
    if (!DQWriteGuard::allowsStatement(m_db, m_sql, &refused) || !DQReconnect::prepareSession(m_db, &refused)) {
        DQReconnect::setQueryError(m_query, refused);
        return false;
    }
    const quint64 session = DQReconnect::session(m_db);
    if (!m_prepared || session != m_session) {
        // The statement of a closed session is only closed, never run again.
        m_query = QSqlQuery(m_db);
        m_query.setForwardOnly(true);
        const bool prepared = m_query.prepare(m_sql);
        m_session = session;
        const bool unprepared = DQUnprepared::mustRunUnprepared(m_query, prepared);
        m_prepared = prepared && !unprepared;
        if (!prepared && !unprepared)
            return false;
    }
    bind(m_query);
    // Not prepared for the server's limit, or on a connection that prepares
    // nothing: this run goes unprepared, the next one prepares it again.
    if (!m_prepared)
        return DQUnprepared::run(m_query, m_sql, DQUnprepared::boundValues(m_query));
    return m_query.exec();
}

bool Statement::exec(const QVariantList &values, QString *errorText)
{
    return exec(
        [&values](QSqlQuery &query) {
            for (int i = 0; i < values.size(); ++i)
                query.bindValue(i, values.at(i));
        },
        errorText);
}

bool Statement::exec(const std::function<void(QSqlQuery &)> &bind, QString *errorText)
{
    bool ok = runOnce(bind);
    if (!ok) {
        const bool inTransaction = DQReconnect::inTransaction(m_db);
        if (!DQReconnect::recover(m_db, m_query.lastError())) {
            sayConnectionLost(m_db, m_query.lastError(), m_read, inTransaction);
        } else if (!inTransaction && m_read) {
            ok = runOnce(bind);
            if (!ok)
                qWarning().noquote() << "read failed again after reconnecting:" << m_query.lastError().text();
        }
    }
    if (!ok && errorText)
        *errorText = DQReconnect::userText(m_query.lastError());
    return worked(ok);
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

QString connectionLostText()
{
    return DQReconnect::lostWords()
           + QStringLiteral(", chưa đọc được dữ liệu. Xin thử lại sau giây lát: chương trình sẽ tự kết nối "
                            "lại; nếu vẫn không được, xin báo người quản trị máy chủ.");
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

bool isLockWaitError(const QSqlError &error)
{
    // ER_LOCK_WAIT_TIMEOUT (1205) and ER_LOCK_DEADLOCK (1213).
    if (error.type() == QSqlError::NoError)
        return false;
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("1205") || code == QLatin1String("1213");
}

bool isDuplicateKeyError(const QString &errorText)
{
    // The clerk's words for it (DQReconnect::userText), or the server's own.
    return DQReconnect::saysDuplicate(errorText)
           || errorText.contains(QLatin1String("Duplicate entry"), Qt::CaseInsensitive);
}

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db)
{
    begin();
}

bool Transaction::begin()
{
    QSqlError error;
    m_open = DQReconnect::prepareSession(m_db, &error) && m_db.transaction();
    if (!m_open && error.type() == QSqlError::NoError) {
        error = m_db.lastError();
        // BEGIN found the session gone: nothing of the transaction ran, so it
        // begins on the connection opened again.
        if (DQReconnect::recover(m_db, error)) {
            error = QSqlError();
            m_open = DQReconnect::prepareSession(m_db, &error) && m_db.transaction();
            if (!m_open && error.type() == QSqlError::NoError) {
                error = m_db.lastError();
                DQReconnect::recover(m_db, error);
            }
        }
    } else if (!m_open) {
        DQReconnect::recover(m_db, error);
    }
    if (m_open) {
        // Nothing of it is run again on another session after a loss.
        DQReconnect::transactionBegun(m_db);
        m_session = DQReconnect::sessionId(m_db);
    } else {
        m_error = error;
        m_errorText = DQReconnect::userText(error);
    }
    return m_open;
}

Transaction::~Transaction()
{
    rollback();
}

namespace {

std::function<QSqlError()> &afterCommitHook()
{
    static std::function<QSqlError()> hook;
    return hook;
}

} // namespace

void Transaction::setAfterCommitForTests(const std::function<QSqlError()> &hook)
{
    afterCommitHook() = hook;
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    m_answerLost = false;
    bool ok = m_db.commit();
    QSqlError error = ok ? QSqlError() : m_db.lastError();
    if (ok && afterCommitHook()) {
        error = afterCommitHook()();
        ok = error.type() == QSqlError::NoError;
    }
    if (ok) {
        m_open = false;
        DQReconnect::transactionEnded(m_db);
        return true;
    }
    m_error = error;
    m_errorText = DQReconnect::userText(error);
    // The connection lost at COMMIT may have taken only the server's answer.
    m_answerLost = DQReconnect::isConnectionLost(error);
    // A lost connection is opened again once the transaction is over.
    DQReconnect::recover(m_db, error);
    rollback();
    return false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    // Rolled back, or never committed: whatever its session still holds on
    // the server after a loss is the program's to take back. Not so when
    // the answer to its COMMIT was lost: the server may hold it committed,
    // which is read first (SaveJournal::check).
    if (!m_answerLost)
        DQReconnect::settledSession(m_db, m_session);
    if (!m_db.rollback())
        DQReconnect::recover(m_db, m_db.lastError());
    m_open = false;
    DQReconnect::transactionEnded(m_db);
}

bool Transaction::restart()
{
    rollback();
    return begin();
}

bool Transaction::savepoint(const QString &name)
{
    return plainSavepointName(name) && runInside(QStringLiteral("SAVEPOINT `%1`").arg(name));
}

bool Transaction::rollbackTo(const QString &name)
{
    return plainSavepointName(name) && runInside(QStringLiteral("ROLLBACK TO SAVEPOINT `%1`").arg(name));
}

bool Transaction::plainSavepointName(const QString &name)
{
    // The name goes into the statement's text: nothing but a plain name
    // (letters, digits, underscore, not a digit first) is sent.
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    if (plain.match(name).hasMatch())
        return true;
    m_errorText = QStringLiteral("Tên điểm lưu không hợp lệ: \"%1\"").arg(name);
    return false;
}

bool Transaction::runInside(const QString &sql)
{
    if (!m_open)
        return false;
    // Sent as it is, not prepared: not every server prepares these. Nothing
    // is run again on a lost connection: the transaction is gone with it and
    // the caller rolls back.
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    m_errorText = DQReconnect::userText(q.lastError());
    return false;
}
