#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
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

// The line tables of a document that a save writes with its header in one
// transaction. Their pending edits are taken aside before the save and put
// back (over what the database holds again) after a rollback, on the tables
// the save wrote or tried to write. Putting them back reads the tables: when
// the server cannot be reached then, the edits are kept and put back by the
// next save before it writes anything.
class PendingTables
{
public:
    explicit PendingTables(const QList<QSqlTableModel *> &tables);

    // Before a save. False, with the reason, when edits kept from a failed
    // save still cannot be put back: the tables do not show what is to be
    // stored, so the save must not go on.
    bool take(QString *errorText = nullptr);
    // After a rolled-back save that reached the first `reached` tables.
    void putBack(int reached);

private:
    bool putBackOwed(QString *errorText);

    QList<QSqlTableModel *> m_tables;
    QList<PendingRows> m_taken;
    // Per table: its edits still wait to be put back.
    QVector<bool> m_owed;
};
