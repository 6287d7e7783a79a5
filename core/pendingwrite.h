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

// What one save wrote inside its transaction, change by change, and the mark
// it leaves on the server.
//
// The mark is a row under a fresh key in a table of its own ("DAU_LUU"),
// written by the save as its last write before the COMMIT: nothing but that
// save ever writes that key, so when the answer to the COMMIT is lost with
// the connection, the mark alone tells whether the server holds the save.
// Nothing the clerk typed, and nothing another clerk stores, can make it.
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

    // Forgets the changes and the mark.
    void clear();
    void add(const Change &change) { m_changes << change; }
    // A record of the record layer inserted or updated under its key: its
    // fields that are not null, as the layer writes them.
    void addRecord(Kind kind, DQModel &record, const void *owner = nullptr);
    // A row deleted under a key of one column.
    void addDelete(const QString &table, const QString &keyColumn, const QVariant &key);
    const QVector<Change> &changes() const { return m_changes; }

    // Inside the save's transaction, its last write: the mark under a fresh
    // key. False, with the clerk's words in *errorText, when the server
    // refused it (the save must then be rolled back).
    bool writeMark(const QSqlDatabase &db, QString *errorText);
    bool hasMark() const { return !m_mark.isEmpty(); }
    // Reads on db whether the server holds the save's mark: Stored or
    // NotStored, read exactly. A session of the save that the server has
    // not let go of yet is waited for (a COMMIT it is still taking), a
    // short while; Unknown when it is still there then, and when the
    // server cannot be read (the reason goes to the log).
    Outcome check(const QSqlDatabase &db) const;
    // Once the save's outcome is known, its mark is of no more use: deleted,
    // with marks left behind long ago (a deletion that was lost), quietly.
    void forgetMark(const QSqlDatabase &db) const;

    // What the clerk is told when the connection was lost as the server
    // took a save and whether it stored it cannot be read yet.
    static QString unknownText();

private:
    QVector<Change> m_changes;
    QString m_mark;
};

// Writes the pending rows of a manual-submit table model inside the
// caller's transaction, without changing the model: after any failure, and
// after a rollback, it holds every edit as the clerk sees it, to be written
// again. Deletions go first, then updates, then new rows, so that a line
// removed and added again under the same key is stored once. New rows go
// through the model's own insert; a deletion or an update is written under
// the row's key as it was read, and one that finds no row there (another
// window or clerk removed the line, or changed its key, since it was read)
// refuses the save: the model's lastError() then says so (isRowGone).
//
// False at the first refusal: *failedRow is the model row it was refused
// on (-1 when none) and model->lastError() says why. What was written is
// added to journal. Time in step with the rows.
bool writePendingRows(QSqlTableModel *model, SaveJournal *journal = nullptr, int *failedRow = nullptr);

// Inside the save's transaction, after writePendingRows: true when the
// rows the server holds under the grid's filter are as many as the grid's
// and add up, in `amountColumn`, to what they do, so that a total worked
// out from the grid is the one of the lines stored with it. Another window or clerk may have added,
// changed or removed lines of the document since it was read: false then,
// the model's lastError() saying so (isRowGone).
bool storedLinesAsShown(QSqlTableModel *model, const QString &amountColumn);

// The refusals of writePendingRows and storedLinesAsShown for lines another
// window or clerk has changed since they were read; their databaseText() is
// the clerk's words for it (rowGoneText for one line).
bool isRowGone(const QSqlError &error);
QString rowGoneText();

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
// removed. Rows the grid never showed (another clerk's new line) are kept as
// read. A row's stored key is taken from `carry`, then from what `journal`
// wrote for it, then from the grid.
//
// False when the grid could not be read (the clerk has been told): the grid
// then holds every row as the clerk saw it and `carry` what its rows are
// stored as, for the next try.
bool rebaseGrid(QSqlTableModel *model, const SaveJournal &journal, GridCarry *carry,
                const std::function<bool()> &reread = {});
