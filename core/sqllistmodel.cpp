/*
 * Keeps list models readable across a reconnect. Every live instance registers in a static list,
 * and the first constructor installs a reconnect hook once. That hook copies the rows of each list
 * whose active statement uses the closing connection's driver. A model reset drops the copy, and
 * the model then serves its live query again.
 */
#include "sqllistmodel.h"

#include <dqreconnect.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Every list alive, for the copy before a reconnect (GUI thread only).
QList<SqlListModel *> &listsAlive()
{
    static QList<SqlListModel *> lists;
    return lists;
}

} // namespace

SqlListModel::SqlListModel(QObject *parent)
    : QSqlQueryModel(parent)
{
    // The function-local static runs its initializer once, so the hook is set once however many
    // lists exist.
    static const bool hooked = [] {
        DQReconnect::setBeforeClose(&SqlListModel::keepRowsOf);
        return true;
    }();
    Q_UNUSED(hooked)
    listsAlive() << this;
    // A new statement (or none) replaces the copy.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_rows.clear();
        m_kept = false;
    });
}

SqlListModel::~SqlListModel()
{
    listsAlive().removeOne(this);
}

QVariant SqlListModel::data(const QModelIndex &item, int role) const
{
    if (!m_kept)
        return QSqlQueryModel::data(item, role);
    // The copy answers only display and edit roles; other roles give an invalid value.
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QModelIndex inQuery = indexInQuery(item);
    if (!inQuery.isValid())
        return QVariant();
    return m_rows.value(inQuery.row()).value(inQuery.column());
}

void SqlListModel::keepRowsOf(const QSqlDatabase &db)
{
    for (SqlListModel *list : qAsConst(listsAlive())) {
        const QSqlQuery shown = list->query();
        if (!list->m_kept && shown.isActive() && shown.driver() == db.driver())
            list->keepRows();
    }
}

void SqlListModel::keepRows()
{
    // Every row the model knows of, read from the session while it is open.
    QSqlQuery shown = query();
    const int columns = record().count();
    const int rows = rowCount();
    m_rows.clear();
    m_rows.reserve(rows);
    // Stops early if a seek fails, so the copy can hold fewer rows than rowCount; the missing rows
    // then read as invalid values.
    for (int r = 0; r < rows && shown.seek(r); ++r) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = shown.value(c);
        m_rows << row;
    }
    m_kept = true;
}
