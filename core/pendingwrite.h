#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>

class DQModel;
class QSqlTableModel;

// The change a manual-submit table model holds for a row and has not
// written: QSqlTableModel marks a new row "*" and a row to delete "!" on its
// vertical header; a stored row with edited cells is an update.
enum class RowChange { None, Update, Insert, Delete };
RowChange rowChange(const QSqlTableModel *model, int row);
// True for a row marked for deletion: it no longer counts in a total.
bool isRowRemoved(const QSqlTableModel *model, int row);

// What one save wrote inside its transaction, change by change: enough to
// tell afterwards, by reading the server, whether the save is stored when
// the answer to its COMMIT was lost with the connection.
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
        // The columns written (insert, update): the generated ones.
        QSqlRecord values;
        // A row written from a grid: the grid, and for a new row the row
        // itself (it moves with the rows before it, and is no longer valid
        // once the clerk removed the row or the grid was read again).
        QPointer<QSqlTableModel> model;
        QPersistentModelIndex row;
        // A row written by a record of the document (one of its lines): that
        // record, for the document to find it again.
        const void *owner = nullptr;
    };
    enum Outcome { Stored, NotStored, Unknown };

    void clear() { m_changes.clear(); }
    void add(const Change &change) { m_changes << change; }
    // A record of the record layer inserted or updated under its key: its
    // fields that are not null, as the layer writes them.
    void addRecord(Kind kind, DQModel &record, const void *owner = nullptr);
    // A row deleted under a key of one column.
    void addDelete(const QString &table, const QString &keyColumn, const QVariant &key);
    const QVector<Change> &changes() const { return m_changes; }

    // Reads on db whether the server holds what the save wrote. A row the
    // save inserted decides it: present, the transaction was committed (no
    // one else writes that key); absent, it was not. A save that inserted
    // nothing is stored when every row it deleted is gone and every column
    // it updated holds the value written (such a save writes the same again
    // when it is done once more). Unknown when the server cannot be read
    // (the reason goes to the log).
    Outcome check(const QSqlDatabase &db) const;

    // What the clerk is told when the connection was lost as the server
    // took a save and whether it stored it cannot be read yet.
    static QString unknownText();

private:
    QVector<Change> m_changes;
};

// Writes the pending rows of a manual-submit table model inside the
// caller's transaction through the model's own statements (insert, update
// and delete of QSqlTableModel, or the model's overrides), without changing
// the model: after any failure, and after a rollback, it holds every edit
// as the clerk sees it, to be written again; once the transaction is
// committed the caller reads it again (Sql::select), so that the edits
// become the stored rows. Deletions go first, then updates, then new rows,
// so that a line removed and added again under the same key is stored
// once. A row that an earlier save stored although its COMMIT's answer was
// lost (see markInsertsStored) is updated under its key, not inserted
// again, or deleted when the clerk has removed it since.
//
// False at the first refusal: *failedRow is the model row it was refused
// on (-1 when none) and model->lastError() says why. What was written is
// added to journal.
bool writePendingRows(QSqlTableModel *model, SaveJournal *journal = nullptr, int *failedRow = nullptr);

// After a save found stored whose COMMIT's answer was lost: the rows it
// inserted, which their grids still show as new rows, are stored rows from
// now on for writePendingRows, until the grid is read again.
void markInsertsStored(const SaveJournal &journal);
