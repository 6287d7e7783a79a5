#include "pendingrows.h"
#include "dataaccess.h"

#include <dqreconnect.h>

#include <QSqlError>
#include <QSqlTableModel>

bool PendingRows::hasChanges() const
{
    for (const Row &row : rows) {
        if (row.kind != Unchanged)
            return true;
    }
    return false;
}

PendingRows takePendingRows(QSqlTableModel *model)
{
    PendingRows snapshot;
    if (!model)
        return snapshot;
    const int columns = model->columnCount();
    for (int r = 0; r < model->rowCount(); ++r) {
        PendingRows::Row row;
        // The base class marks inserted rows "*" and deleted rows "!".
        const QString mark = model->QSqlTableModel::headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
        row.values = model->record(r);
        row.edited.resize(columns);
        bool edited = false;
        for (int c = 0; c < columns; ++c) {
            row.edited[c] = model->isDirty(model->index(r, c));
            edited = edited || row.edited[c];
        }
        if (mark == QLatin1String("*"))
            row.kind = PendingRows::Inserted;
        else if (mark == QLatin1String("!"))
            row.kind = PendingRows::Deleted;
        else if (edited)
            row.kind = PendingRows::Updated;
        snapshot.rows << row;
    }
    return snapshot;
}

// Applies the snapshot's changes to the model as it has just been read.
static bool applyPendingRows(QSqlTableModel *model, const PendingRows &snapshot, bool asStored)
{
    const auto write = [model, asStored](int r, int c, const QVariant &value) {
        const QModelIndex cell = model->index(r, c);
        return asStored ? model->QSqlTableModel::setData(cell, value, Qt::EditRole)
                        : model->setData(cell, value, Qt::EditRole);
    };
    bool ok = true;
    for (int r = 0; r < snapshot.rows.size(); ++r) {
        const PendingRows::Row &row = snapshot.rows.at(r);
        switch (row.kind) {
        case PendingRows::Inserted:
            if (!model->insertRows(r, 1)) {
                ok = false;
                break;
            }
            for (int c = 0; c < row.values.count() && c < model->columnCount(); ++c) {
                if (!row.values.isNull(c))
                    ok = write(r, c, row.values.value(c)) && ok;
            }
            break;
        case PendingRows::Updated:
            for (int c = 0; c < row.edited.size() && c < model->columnCount(); ++c) {
                if (row.edited.at(c))
                    ok = write(r, c, row.values.value(c)) && ok;
            }
            break;
        case PendingRows::Deleted:
            ok = model->removeRows(r, 1) && ok;
            break;
        default:
            break;
        }
    }
    return ok;
}

bool restorePendingRows(QSqlTableModel *model, const PendingRows &snapshot, bool asStored)
{
    return model && Sql::select(model) && applyPendingRows(model, snapshot, asStored);
}

PendingTables::PendingTables(const QList<QSqlTableModel *> &tables)
    : m_tables(tables)
    , m_owed(tables.size(), false)
{
}

bool PendingTables::take(QString *errorText)
{
    if (!putBackOwed(errorText))
        return false;
    m_taken.clear();
    for (QSqlTableModel *table : qAsConst(m_tables))
        m_taken << takePendingRows(table);
    return true;
}

void PendingTables::putBack(int reached)
{
    for (int i = 0; i < reached && i < m_owed.size(); ++i)
        m_owed[i] = true;
    putBackOwed(nullptr);
}

bool PendingTables::putBackOwed(QString *errorText)
{
    if (!m_owed.contains(true))
        return true;
    // A table that cannot be read would lose its rows with the read: a
    // connection whose session was lost is opened again first, and while it
    // cannot be the edits wait.
    QSqlError why;
    if (!DQReconnect::prepareSession(m_tables.first()->database(), &why)) {
        if (errorText)
            *errorText = why.text();
        return false;
    }
    // A table whose read still fails keeps its edits owed (the failed read
    // emptied it); one read again has them back and owes nothing more.
    bool all = true;
    for (int i = 0; i < m_owed.size(); ++i) {
        if (!m_owed.at(i))
            continue;
        QSqlTableModel *table = m_tables.at(i);
        if (!Sql::select(table)) {
            all = false;
            if (errorText && errorText->isEmpty())
                *errorText = DQReconnect::userText(table->lastError());
            continue;
        }
        applyPendingRows(table, m_taken.at(i), true);
        m_owed[i] = false;
    }
    return all;
}
