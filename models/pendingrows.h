#pragma once

#include "dataaccess.h"
#include "pendingwrite.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>

class DQModel;
class QSqlTableModel;
class QWidget;

// The line tables of a document that a save writes with its header in one
// transaction (PhieuChung::luuTron), and what the document's saves owe one
// another. A save writes the tables' pending rows without changing the
// tables (writePendingRows): whatever fails, the grids keep what the clerk
// sees, and the next save writes it, edits typed in between included.
//
// Every save leaves its mark (SaveJournal::writeMark) with its COMMIT. When
// the answer to the COMMIT is lost with the connection, the mark says
// whether the server holds the save: read at once, or, when the server
// cannot be read then, before anything else is done with the document: its
// next save, a read of its grids, another document in the window, or the
// window closed (letGo). Until then the outcome is owed, and belongs to the
// document it was written for.
//
// A save that is stored (answered, or found so) is what the grids hold from
// then on: they are read again (rebaseGrid), the edits typed since put back
// on the rows read, so the next save writes what the clerk sees, under the
// keys the rows are stored with, once. When they cannot be read then, they
// are read before the next save writes anything. A new document found
// stored is updated, under the number it was stored with, by the next save.
class PendingTables
{
public:
    // The tables' lines make the document's total: a save also checks that
    // the lines stored under each table's filter are the ones it shows
    // (storedLinesAsShown, in THANH_TIEN).
    explicit PendingTables(const QList<QSqlTableModel *> &tables);
    ~PendingTables();
    PendingTables(const PendingTables &) = delete;
    PendingTables &operator=(const PendingTables &) = delete;

    // A document whose grids come and go with its lines names them before
    // each save, each with how it is read again (its filter may follow a new
    // number); none given: Sql::select.
    struct Grid
    {
        QSqlTableModel *model;
        std::function<bool()> reread;
    };
    void setGrids(const QList<Grid> &grids);

    // Before a save writes anything: an owed outcome is read, a stored
    // save's grids read again. False when that cannot be done now: the save
    // must not go on, and the clerk is told so in a box titled `title`, its
    // text after `lead`. A save found stored is copied to *storedSave, for
    // what a document keeps of it besides its grids and its header.
    bool settle(QWidget *parent, const QString &title, const QString &lead, SaveJournal *storedSave = nullptr);
    // Before the document is put away: another one loaded in the window, its
    // grids read anew, the window closed. An owed outcome is read first:
    // unknown still, the clerk is told and false comes back (the window
    // keeps the document and everything typed); not stored, the clerk is
    // asked whether to give up what that save did not store (false: keep
    // it). True: the window may go on, nothing is owed any more (a stored
    // save's grids are still read again before the next save, should the
    // document stay).
    bool letGo(QWidget *parent, const QString &title);
    // The document is put away (another one shown in its place): nothing
    // of its saves counts any more.
    void forget();
    // A new document's header was stored by a save whose answer was lost:
    // the save goes on with an update, under the values it was stored with
    // (storedHeader: its number).
    bool headerStored() const { return m_headerStored; }
    QVariant storedHeader(const QString &column) const;

    // Inside the save's transaction: the header it wrote (the first write),
    // then each table's pending rows (false, with the model row refused,
    // -1 for none, and the table's lastError()).
    void wroteHeader(SaveJournal::Kind kind, DQModel &header);
    bool write(QSqlTableModel *table, int *failedRow);
    // What the save in progress wrote, for the writes a document makes
    // itself (its record-layer lines).
    SaveJournal &journal() { return m_journal; }

    // The COMMIT of the save in tx, the save's mark written just before it:
    // Stored; NotStored, rolled back, *errorText saying why; or Unknown: the
    // answer was lost and the server cannot tell now (owed).
    SaveJournal::Outcome commit(Transaction &tx, QString *errorText);
    // After a save that is stored: the grids are read again, keeping what
    // was typed since. When they cannot be, the clerk is told (title) that
    // the document is stored and that its lines are read again later.
    void stored(QWidget *parent = nullptr, const QString &title = QString());

private:
    enum class State { Clean, Owed, StoredUnread };
    void watch();
    // Reads an owed outcome, and what follows from it.
    SaveJournal::Outcome readOwed(SaveJournal *storedSave);
    void takeStored();
    bool rebase();
    void done();

    QList<Grid> m_grids;
    // The tables whose lines make the total.
    QSet<QSqlTableModel *> m_totalled;
    QHash<QSqlTableModel *, GridCarry> m_carry;
    // The grids read again since the last save that is stored, here or by
    // a read of their own (what the save wrote is then what they show).
    QSet<QSqlTableModel *> m_reread;
    QList<QMetaObject::Connection> m_watch;
    bool m_rebasing = false;
    // What the last save wrote, its header first.
    SaveJournal m_journal;
    State m_state = State::Clean;
    bool m_headerStored = false;
    QSqlRecord m_header;
};
