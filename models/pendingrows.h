#pragma once

#include "pendingwrite.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class DQModel;
class QSqlTableModel;
class QWidget;

// The line tables of a document that a save writes with its header in one
// transaction (PhieuChung::luuTron), and what the document's saves owe one
// another. A save writes the tables' pending rows without changing the
// tables (writePendingRows): whatever fails, the grids keep what the clerk
// sees, and the next save writes it, edits typed in between included; once
// a save is committed the tables are read again.
//
// When the connection is lost at the COMMIT, its answer may be all that was
// lost: the save's writes are checked against the server at once and, when
// it cannot be read then, by the next save before it writes anything. A
// save found stored counts as stored. Found stored later, its new rows are
// stored rows for the next save (updated under their keys, deleted when the
// clerk removed them since) and a new document's header is updated under
// the number it was stored with; found not stored, nothing changes.
class PendingTables
{
public:
    explicit PendingTables(const QList<QSqlTableModel *> &tables);

    // Before a save writes anything: a save whose answer is still unknown
    // is checked. False when the server still cannot tell: the save must
    // not go on, and the clerk is told so in a box titled `title`, its text
    // (SaveJournal::unknownText()) after `lead`. A save found stored is
    // copied to *storedSave, for what a document keeps of it besides its
    // grids and its header.
    bool settle(QWidget *parent, const QString &title, const QString &lead, SaveJournal *storedSave = nullptr);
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

    // After a COMMIT whose answer was lost: whether the save is stored.
    // Unknown (the server cannot be read now) leaves it to settle.
    SaveJournal::Outcome checkLostAnswer();
    // After a save that is stored: the tables are read again and nothing
    // is owed any more.
    void stored();

private:
    void takeStored();

    QList<QSqlTableModel *> m_tables;
    // What the last save wrote, its header first.
    SaveJournal m_journal;
    bool m_owed = false;
    bool m_headerStored = false;
    QSqlRecord m_header;
};
