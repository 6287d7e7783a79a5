#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include "dqsqltokens.h"

// The last line of the rule that a document with a version is written only
// from what its writer read (core/pendingwrite.h, DocumentVersion): a write
// of a table of such a document (its header or one of its line tables) runs
// only inside a transaction that has taken the document's version first. A
// write that forgot to is refused before it runs, on every road the program
// writes by: the record layer's insert, update and remove, a grid's pending
// rows (PendingTables, Sql::submitAll), a hand-written statement through
// Sql::exec or Sql::Statement. The one write let through without a claim is
// the INSERT of a header: a new document's first row, whose version its
// save starts right after it (a line added to a stored document changes
// it, and is looked at as any other write).
//
// It sees only those roads. A statement run on a QSqlQuery directly
// (QSqlQuery::exec, with its text or after QSqlQuery::prepare) and a table
// model that writes by itself (its own submitAll, or an edit strategy other
// than OnManualSubmit) go around it: Qt gives them no place to look in. No
// code of the program writes a versioned table so; the write guard's test
// reads the sources for the plain forms of both (a member submitAll() call
// outside Sql::submitAll, a QSqlQuery's exec or prepare of a text that
// writes such a table).
//
// It knows tables, not documents: a claim of one document of a kind lets the
// transaction write any of that kind (the version row the claim locks keeps
// the one it names for its writer). A read costs a look at its first word,
// a write the reading of its text and a hash lookup per table.
namespace DQWriteGuard {

// The tables of the documents that carry a version, each mapped to its
// document's header table (a header table to itself). Set once, by the
// program's core, before anything is written; none set: nothing is refused.
void setVersionedTables(const QHash<QString, QString> &documentOf);
// The header table of the document `table` belongs to; empty for a table of
// no versioned document.
QString documentOf(const QString &table);

// Inside a transaction on db, the version of a document whose header table
// is `header` was claimed or started: its tables may be updated and deleted
// from until the transaction ends. Outside a transaction nothing is noted.
void claimed(const QSqlDatabase &db, const QString &header);
// A transaction on db began or ended: nothing is claimed on it any more.
void forget(const QSqlDatabase &db);

// Whether an UPDATE or a DELETE of `table` may run on db now: always for a
// table of no versioned document; for one of such a document only inside a
// transaction that has claimed it. Refused: a log line naming the table, and
// false with the refusal in *error (isRefusal); nothing has run.
bool allowsWrite(const QSqlDatabase &db, const QString &table, QSqlError *error);
// The same for an INSERT into `table`: a document's header is inserted
// without a claim (a new document), a line only under its document's.
bool allowsInsert(const QSqlDatabase &db, const QString &table, QSqlError *error);
// How a statement writes the tables writesOf names.
enum class Write {
    None,      // it writes no table (a read, a transaction's begin or end, a session's setting)
    Insert,    // it only adds rows, to its one table
    Change,    // it may change or delete rows already there
    Unreadable // a write whose tables cannot be read from its text
};
struct Writes
{
    Write how = Write::None;
    // As written in the statement (without quotes or database name), each
    // once.
    QStringList tables;
};
// The tables a statement writes, read from its text as MariaDB reads it
// (comments and texts skipped, an executable comment's text read as
// statement text when a server of version serverVersion runs it, see
// DQSqlLexer): INSERT (Insert; one that updates a row already there,
// ON DUPLICATE KEY UPDATE, Change), REPLACE, UPDATE, DELETE, TRUNCATE and
// LOAD DATA (Change), each behind SET STATEMENT ... FOR, WITH ... or
// ANALYZE, and a statement PREPAREd or EXECUTEd IMMEDIATE from a text. A
// multi-table UPDATE writes the tables whose columns it sets (every table
// it names, for a column not qualified by its table); a multi-table DELETE
// the tables it deletes from, each found through its alias. A write it
// cannot read (a statement prepared or run from a variable or by name, a
// CALL, a text that cannot be split, also one whose executable comment's
// version cannot be told without serverVersion) is Unreadable, and so is a
// text whose first word cannot be read, and a compound statement (BEGIN NOT
// ATOMIC ... END, IF, CASE, LOOP, REPEAT, WHILE or FOR as a statement, or
// one behind a label), whose statements inside are not read; BEGIN alone
// or BEGIN WORK begins a transaction (None). Any other statement is None,
// decided by its first word (SET and a word that may be a label by the one
// after it): a read costs no more.
Writes writesOf(const QString &sql, DQSqlReading reading = DQSqlReading::BackslashEscapes,
                unsigned long serverVersion = 0);

// Whether a statement may run on db now, by what writesOf reads in it (as
// db's session reads backslashes, for db's server: DQReconnect::serverVersion;
// none known, a versioned executable comment makes the text unreadable): an
// Insert as allowsInsert, a Change as
// allowsWrite, for each of its tables; an Unreadable write is refused
// whenever versioned tables are set (a log line with the statement, *error
// as for any refusal); any other statement is allowed.
bool allowsStatement(const QSqlDatabase &db, const QString &sql, QSqlError *error);

// Whether error is the guard's refusal; its databaseText() then says it in
// the clerk's words.
bool isRefusal(const QSqlError &error);

} // namespace DQWriteGuard
