#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVector>

#include <functional>

class DQModel;
class QSqlTableModel;

// The change a manual-submit table model holds for a row and has not
// written: QSqlTableModel marks a new row "*" and a row to delete "!" on its
// vertical header; a stored row with edited cells is an update.
enum class RowChange { None, Update, Insert, Delete };
RowChange rowChange(const QSqlTableModel *model, int row);
// True for a row marked for deletion: it no longer counts in a total.
bool isRowRemoved(const QSqlTableModel *model, int row);

// The version of a document with lines, kept by the server in a table of
// its own ("PHIEN_BAN_PHIEU": the document's header table and key, the
// version, and the mark of the save that wrote it). Every write of a
// document or of its lines takes the version one further in its own
// transaction, as its first write, and only from the version its writer
// read: a document another window or clerk has changed since it was read
// (or since this window's last save) refuses the write, and nothing of it is
// stored. Taking the version locks the document's row of that table, so two
// saves of one document wait for each other and for nothing else.
//
// Nothing moves a version without claiming it from what was read: every
// write goes through PendingTables (models/pendingrows.h), a window's save
// or, for a write outside it, PendingTables::writeAlone. The documents and
// their tables are listed once, in pendingwrite.cpp; the write guard of the
// record layer (orm/dqwriteguard.h) refuses an UPDATE or DELETE of them in a
// transaction that has not claimed their version.
class DocumentVersion
{
public:
    DocumentVersion() = default;
    DocumentVersion(const QString &table, const QString &keyColumn)
        : m_table(table)
        , m_keyColumn(keyColumn)
    {
    }
    const QString &table() const { return m_table; }
    const QVariant &key() const { return m_key; }
    // A stored document whose version is known (read, or written by a save
    // of this window).
    bool known() const { return m_known; }
    qint64 value() const { return m_version; }

    // Before the document's header and lines are read, by the header
    // table's column `column` (its key or its number): its key and its
    // version. Found, NotFound (no such document), or ReadFailed (*errorText
    // says why, in the clerk's words).
    enum Read { Found, NotFound, ReadFailed };
    Read read(const QString &column, const QVariant &value, QString *errorText);
    // A new document, stored under no version yet.
    void clear();
    // Known from now on (a save of this window stored it).
    void set(const QVariant &key, qint64 version);

    // Inside a save's transaction, its first write: the stored document's
    // version one further, with the save's mark. Taken (*next the new
    // version), ChangedElsewhere (nothing written; *errorText the clerk's
    // words) or Failed (*error the server's refusal).
    enum Claim { Taken, ChangedElsewhere, Failed };
    Claim claim(const QString &mark, qint64 *next, QSqlError *error) const;
    // Inside the save's transaction of a new document, once its header is
    // inserted under `key`: its first version (one further than a document
    // deleted under the same key had, so that a window still showing that
    // one cannot write over this one). False with the server's refusal.
    bool start(const QVariant &key, const QString &mark, qint64 *version, QSqlError *error) const;
    // What the server holds now: the version and the mark of the save that
    // wrote it (0 and empty for a document no save has versioned).
    bool current(qint64 *version, QString *mark, QSqlError *error) const;

private:
    QString m_table;
    QString m_keyColumn;
    QVariant m_key;
    qint64 m_version = 0;
    bool m_known = false;
};

// Puts the tables of the versioned documents (listed in pendingwrite.cpp)
// into the write guard; done once as the program starts (dataaccess.cpp).
bool installVersionedDocumentTables();

// What one save wrote inside its transaction, change by change, and the mark
// it leaves on the server.
//
// The mark is a row under a fresh key in a table of its own ("DAU_LUU"),
// written by the save as its last write before the COMMIT: nothing but that
// save ever writes that key, so when the answer to the COMMIT is lost with
// the connection, the mark alone tells whether the server holds the save.
// Nothing the clerk typed, and nothing another clerk stores, can make it.
// The version the save wrote carries the same key, should the mark be gone
// before it is read (deleted by hand, or swept as old).
class SaveJournal
{
public:
    enum Kind { Insert, Update, Delete };
    struct Change
    {
        Kind kind = Update;
        QString table;
        // The row's key once written (a key column updated by the save
        // holds its new value), under the table's column names.
        QSqlRecord key;
        // The fields a record of the record layer wrote (addRecord); empty
        // for a grid's row, which gridValues holds.
        QSqlRecord values;
        // A row written from a grid: the grid, and the row itself (it moves
        // with the rows before it; no longer valid once the clerk took a new
        // row out of the grid again).
        QPointer<QSqlTableModel> model;
        QPersistentModelIndex row;
        // And the row as the grid held it when it was written.
        QSqlRecord gridValues;
        // A row written by a record of the document (one of its lines): that
        // record, for the document to find it again.
        const void *owner = nullptr;
    };
    enum Outcome { Stored, NotStored, Unknown };

    // A save begins: the changes of the last one forgotten, a fresh mark
    // made (written by writeMark).
    void begin();
    // Forgets the changes and the mark.
    void clear();
    void add(const Change &change) { m_changes << change; }
    // A record of the record layer inserted or updated under its key: its
    // fields that are not null, as the layer writes them.
    void addRecord(Kind kind, DQModel &record, const void *owner = nullptr);
    // A row deleted under a key of one column.
    void addDelete(const QString &table, const QString &keyColumn, const QVariant &key);
    const QVector<Change> &changes() const { return m_changes; }
    // Whether the save wrote a row of the grid.
    bool wrote(const QSqlTableModel *model) const;

    // The mark's key (made by begin).
    const QString &mark() const { return m_mark; }
    // Inside the save's transaction, its last write: the mark. False, with
    // the clerk's words in *errorText, when the server refused it (the save
    // must then be rolled back).
    bool writeMark(const QSqlDatabase &db, QString *errorText);
    // The document and the version the save writes (claimed or started):
    // what check() reads when the mark is gone.
    void setVersion(const DocumentVersion &written) { m_document = written; }
    // That version; -1 when the save took none.
    qint64 version() const { return m_document.known() ? m_document.value() : -1; }
    const DocumentVersion &document() const { return m_document; }
    // Whether the save inserted the document's header (its first change, a
    // record's).
    bool insertedHeader() const;
    // Reads on db whether the server holds the save: Stored or NotStored,
    // read exactly. The mark is read first without a lock (seen: stored, at
    // once). Not seen, the save's session is asked for by its id and its
    // lock (DQReconnect::earlierSession): gone, its transaction is over and
    // the mark is read again; still held on this start of the server (its
    // COMMIT on the way, or its client side lost while the server waits for
    // it), it is waited for a short while, then ended on the server (what
    // it had not committed is rolled back) and the mark read again. Unknown
    // when the server cannot be read, when that session cannot be shown to
    // be gone or the save's own (nothing is ended then), or when the mark is
    // gone and a new document's number is all that is left (the reason goes
    // to the log). A busy cursor is shown meanwhile.
    Outcome check(const QSqlDatabase &db) const;

    // Marks older than a month are swept, at most once a run, by their keys
    // (read without locks, so that the sweep waits on no save in progress),
    // quietly.
    static void sweepOldMarks(const QSqlDatabase &db);

    // What the clerk is told when the connection was lost as the server
    // took a save and whether it stored it cannot be read yet.
    static QString unknownText();

private:
    // What check() reads.
    Outcome readOutcome(const QSqlDatabase &db) const;
    // No mark on the server once the save's session is over: what the
    // version or a new document's key still tell.
    Outcome withoutMark(const QSqlDatabase &db) const;

    QVector<Change> m_changes;
    QString m_mark;
    // The server's session the mark was written on, and the lock it took
    // when it was set up (DQReconnect::sessionLock).
    quint64 m_session = 0;
    QString m_sessionLock;
    DocumentVersion m_document;
};

// Writes the pending rows of a manual-submit table model inside the
// caller's transaction, without changing the model: after any failure, and
// after a rollback, it holds every edit as the clerk sees it, to be written
// again. Deletions go first, then updates, then new rows, so that a line
// removed and added again under the same key is stored once. New rows go
// through the model's own insert; a deletion or an update is written under
// the row's key as it was read, and one that finds no row there (the line
// removed or its key changed since it was read, by a write that did not take
// the document's version: by hand, say) refuses the save: the model's
// lastError() then says so (isChangedElsewhere).
//
// False at the first refusal: *failedRow is the model row it was refused
// on (-1 when none) and model->lastError() says why. What was written is
// added to journal. Time in step with the rows.
bool writePendingRows(QSqlTableModel *model, SaveJournal *journal = nullptr, int *failedRow = nullptr);

// Writes the pending rows of a manual-submit table model where Qt's own
// submitAll cannot (Sql::submitAll: the server prepares no more
// statements, or the connection prepares none), by the statements a save
// writes its rows by, unprepared where they must be: deletions, then
// updates, each under the row's key as it was read, then new rows; a row
// no longer there is let be, as submitAll lets it be. All of them in one
// transaction (the caller's, when one is open on the connection); then the
// model is read again, as after submitAll. False when a row was not written
// or the transaction not begun or committed: the model's lastError() says
// why, none of the rows is stored (in the caller's transaction, the
// caller rolls back) and every edit stays pending.
bool submitRowsByKey(QSqlTableModel *model);

// A row of a table model that writes each edit as it is made (on a field's
// or a row's change, through Qt's submit) rather than through submitAll:
// the model's own updateRowInTable and insertRowIntoTable hand the row here
// with Qt's own write of it (`qtsOwn`), as AtOnceTableModel does. As every
// write of a table model, only once the session is ready (Sql::readyToWrite);
// then Qt's own write, or where Qt's model cannot write exactly (the server
// prepares no more statements, or the connection prepares none:
// dqunprepared.h) the row's own statement, as submitRowsByKey writes a row:
// an update under the row's key as it was read, unprepared where it must
// be. False with the refusal as the model's lastError(); Qt's model then
// keeps the edit, as after a refusal of its own. `row` is the model's row
// of an update (an insert's is not used).
enum class RowWrite { Update, Insert };
bool writeRowAtOnce(QSqlTableModel *model, RowWrite what, int row, const QSqlRecord &values,
                    const std::function<bool()> &qtsOwn);

// The refusal of a write to a document that another window or clerk has
// changed since it was read (writePendingRows: a line it wrote no longer
// there; DocumentVersion::claim); its databaseText() is the clerk's words
// for it (changedElsewhereText).
bool isChangedElsewhere(const QSqlError &error);
QString changedElsewhereText();
QSqlError changedElsewhereError();
// What the clerk is told of a refused write of a grid or a record: a
// document changed elsewhere as such, anything else as the server's
// refusal or a lost connection (DQReconnect::userText).
QString writeRefusalText(const QSqlError &error);

// The stored rows of a grid whose rows a stored save wrote, for the next
// read of the grid (rebaseGrid): the rows that save wrote, by the key it
// left each one under, and the keys of stored rows the clerk has taken out
// of the grid since.
struct GridCarry
{
    // Set once the grid's rows were put back after a read that failed
    // half-way: from then on the carry alone says what they are stored as.
    bool replacesJournal = false;
    QVector<QPair<QPersistentModelIndex, QSqlRecord>> keys;
    QSet<QString> removed;
};

// Whether db can be read now: a cheap read, the connection opened again when
// it was lost; nothing is said. Before reads that a failure half-way would
// cost more (a grid that a failed select empties).
bool readableNow(const QSqlDatabase &db);

// Reads a grid again after a save that is stored, keeping what the clerk
// sees: its rows are read anew (reread; Sql::select when none is given), and
// every difference between what the clerk saw and the rows read becomes a
// pending edit of the grid again: a row the clerk changed since the save (or
// whatever the save wrote, read stored although its answer was lost) is
// updated under the key it is stored with, whatever key the grid held for
// it; a row not stored is a new row; a stored row the clerk took out is
// removed. Rows the grid never showed are kept as read (the caller reads a
// grid again only as its own save left it: PendingTables checks the
// document's version first). A row's stored key is taken from `carry`, then
// from what `journal` wrote for it, then from the grid.
//
// False when the grid could not be read (the clerk has been told): the grid
// then holds every row as the clerk saw it and `carry` what its rows are
// stored as, for the next try.
bool rebaseGrid(QSqlTableModel *model, const SaveJournal &journal, GridCarry *carry,
                const std::function<bool()> &reread = {});

// Reads a grid again: `reread`, or its select. *reset: the grid was emptied
// or filled anew meanwhile (also by a read that failed half-way).
bool rereadGrid(QSqlTableModel *model, const std::function<bool()> &reread, bool *reset);
