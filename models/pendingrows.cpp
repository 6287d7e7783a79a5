#include "pendingrows.h"
#include "dataaccess.h"
#include "notifier.h"

#include <QSqlTableModel>

PendingTables::PendingTables(const QList<QSqlTableModel *> &tables)
    : m_tables(tables)
{
}

bool PendingTables::settle(QWidget *parent, const QString &title, const QString &lead, SaveJournal *storedSave)
{
    if (!m_owed)
        return true;
    switch (m_journal.check(QSqlDatabase::database())) {
    case SaveJournal::Unknown:
        Notifier::warning(parent, title, lead + SaveJournal::unknownText());
        return false;
    case SaveJournal::Stored:
        takeStored();
        if (storedSave)
            *storedSave = m_journal;
        break;
    case SaveJournal::NotStored:
        break;
    }
    m_owed = false;
    m_journal.clear();
    return true;
}

QVariant PendingTables::storedHeader(const QString &column) const
{
    return m_header.contains(column) ? m_header.value(column) : QVariant();
}

void PendingTables::wroteHeader(SaveJournal::Kind kind, DQModel &header)
{
    // The header is the save's first write.
    m_journal.clear();
    m_journal.addRecord(kind, header);
}

bool PendingTables::write(QSqlTableModel *table, int *failedRow)
{
    return writePendingRows(table, &m_journal, failedRow);
}

SaveJournal::Outcome PendingTables::checkLostAnswer()
{
    const SaveJournal::Outcome outcome = m_journal.check(QSqlDatabase::database());
    m_owed = outcome == SaveJournal::Unknown;
    return outcome;
}

void PendingTables::stored()
{
    m_owed = false;
    m_headerStored = false;
    m_header = QSqlRecord();
    m_journal.clear();
    for (QSqlTableModel *table : qAsConst(m_tables))
        Sql::select(table);
}

void PendingTables::takeStored()
{
    markInsertsStored(m_journal);
    const QVector<SaveJournal::Change> &changes = m_journal.changes();
    if (!changes.isEmpty() && changes.first().kind == SaveJournal::Insert && !changes.first().model) {
        m_headerStored = true;
        m_header = changes.first().values;
    }
}
