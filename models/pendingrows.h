#pragma once

#include <QSqlRecord>
#include <QVector>

class QSqlTableModel;

// The unsaved edits of a manual-submit table model, kept aside before a
// transaction writes them. submitAll() forgets a model's edits as it writes
// them (and re-reads the table when all went through), so when the
// transaction is rolled back afterwards the edits would be lost; restoring
// the snapshot puts them back so that the next save writes them again.
struct PendingRows
{
    enum Kind { Unchanged = 0, Updated = 1, Inserted = 2, Deleted = 3 };
    struct Row
    {
        int kind = Unchanged;
        QSqlRecord values;     // the row as the model holds it
        QVector<bool> edited;  // per column: changed by the user
    };
    QVector<Row> rows;

    bool hasChanges() const;
};

// The model's rows with their pending changes.
PendingRows takePendingRows(QSqlTableModel *model);

// Re-reads the model (the database holds what it held before the failed
// save) and applies the snapshot's changes again: inserted rows at their
// places, edited cells, deletions. False when the re-read or a change fails.
// With `asStored` the cells are written through QSqlTableModel::setData
// itself, so a model that prices its lines in setData takes the values back
// exactly as they were, without looking anything up again.
bool restorePendingRows(QSqlTableModel *model, const PendingRows &snapshot, bool asStored = false);
