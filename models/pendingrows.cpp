#include "pendingrows.h"
#include "notifier.h"

#include <QDebug>
#include <QSqlTableModel>

PendingTables::PendingTables(const QList<QSqlTableModel *> &tables)
{
    for (QSqlTableModel *table : tables) {
        m_grids << Grid{table, {}};
        m_totalled.insert(table);
    }
    watch();
}

PendingTables::~PendingTables()
{
    for (const QMetaObject::Connection &c : qAsConst(m_watch))
        QObject::disconnect(c);
}

void PendingTables::setGrids(const QList<Grid> &grids)
{
    m_grids = grids;
    watch();
}

void PendingTables::watch()
{
    for (const QMetaObject::Connection &c : qAsConst(m_watch))
        QObject::disconnect(c);
    m_watch.clear();
    // A grid read again by a road of its own shows what the server holds:
    // the rows a save wrote are no longer the grid's to tell apart.
    for (const Grid &grid : qAsConst(m_grids)) {
        QSqlTableModel *model = grid.model;
        m_watch << QObject::connect(model, &QAbstractItemModel::modelReset, model, [this, model] {
            if (!m_rebasing && m_state != State::Clean) {
                m_reread.insert(model);
                m_carry.remove(model);
            }
        });
    }
}

SaveJournal::Outcome PendingTables::readOwed(SaveJournal *storedSave)
{
    const SaveJournal::Outcome outcome = m_journal.check(QSqlDatabase::database());
    switch (outcome) {
    case SaveJournal::Unknown:
        break;
    case SaveJournal::Stored:
        qWarning() << "a save whose answer was lost is stored";
        takeStored();
        if (storedSave)
            *storedSave = m_journal;
        m_journal.forgetMark(QSqlDatabase::database());
        // A grid read while the outcome was owed shows what the server held
        // then: it is not read again.
        m_state = State::StoredUnread;
        break;
    case SaveJournal::NotStored:
        qWarning() << "a save whose answer was lost is not stored";
        done();
        break;
    }
    return outcome;
}

bool PendingTables::settle(QWidget *parent, const QString &title, const QString &lead, SaveJournal *storedSave)
{
    if (m_state == State::Owed && readOwed(storedSave) == SaveJournal::Unknown) {
        Notifier::warning(parent, title, lead + SaveJournal::unknownText());
        return false;
    }
    if (m_state == State::StoredUnread && !rebase()) {
        Notifier::warning(parent, title, lead + Sql::connectionLostText());
        return false;
    }
    return true;
}

bool PendingTables::letGo(QWidget *parent, const QString &title)
{
    if (m_state != State::Owed)
        return true;
    switch (readOwed(nullptr)) {
    case SaveJournal::Unknown:
        Notifier::warning(parent, title,
                          QStringLiteral("Chưa biết lần lưu trước của phiếu đã được lưu hay chưa: ")
                              + Sql::connectionLostText()
                              + QStringLiteral(" Phiếu và mọi thứ đã nhập vẫn còn trên màn hình."));
        return false;
    case SaveJournal::NotStored:
        return Notifier::ask(parent, title,
                             QStringLiteral("Lần lưu trước của phiếu đã không được lưu: máy chủ không nhận được "
                                            "phiếu. Nếu đi tiếp, những gì đã nhập mà chưa lưu sẽ mất.\n\nBỏ những "
                                            "thay đổi đó và đi tiếp?"),
                             {QStringLiteral("Bỏ thay đổi"), QStringLiteral("Ở lại phiếu")}, QMessageBox::Warning);
    case SaveJournal::Stored:
        break;
    }
    return true;
}

void PendingTables::forget()
{
    m_carry.clear();
    m_headerStored = false;
    m_header = QSqlRecord();
    done();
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
    if (!writePendingRows(table, &m_journal, failedRow))
        return false;
    return !m_totalled.contains(table) || storedLinesAsShown(table, QStringLiteral("THANH_TIEN"));
}

SaveJournal::Outcome PendingTables::commit(Transaction &tx, QString *errorText)
{
    const QSqlDatabase db = QSqlDatabase::database();
    if (!m_journal.writeMark(db, errorText)) {
        tx.rollback();
        return SaveJournal::NotStored;
    }
    SaveJournal::Outcome outcome = SaveJournal::Stored;
    if (!tx.commit()) {
        // The connection lost at the COMMIT may have taken only its answer:
        // the mark says what the server holds.
        outcome = tx.commitAnswerLost() ? m_journal.check(db) : SaveJournal::NotStored;
        if (outcome == SaveJournal::Stored)
            qWarning() << "the answer to a save's COMMIT was lost; the server holds the save";
    }
    switch (outcome) {
    case SaveJournal::Stored:
        m_journal.forgetMark(db);
        m_state = State::StoredUnread;
        m_reread.clear();
        break;
    case SaveJournal::NotStored:
        *errorText = tx.errorText();
        done();
        break;
    case SaveJournal::Unknown:
        m_state = State::Owed;
        break;
    }
    return outcome;
}

void PendingTables::stored(QWidget *parent, const QString &title)
{
    m_headerStored = false;
    m_header = QSqlRecord();
    if (!rebase() && parent)
        Notifier::warning(parent, title,
                          QStringLiteral("Phiếu đã được lưu, nhưng các dòng chưa đọc lại được: ")
                              + Sql::connectionLostText()
                              + QStringLiteral(" Các dòng sẽ được đọc lại trước lần lưu sau; không dòng nào bị lưu "
                                               "hai lần."));
}

void PendingTables::takeStored()
{
    const QVector<SaveJournal::Change> &changes = m_journal.changes();
    if (!changes.isEmpty() && changes.first().kind == SaveJournal::Insert && !changes.first().model) {
        m_headerStored = true;
        m_header = changes.first().values;
    }
}

bool PendingTables::rebase()
{
    // One look whether the server answers, rather than a grid emptied by a
    // read that fails half-way (rebaseGrid puts its rows back then).
    if (!readableNow(QSqlDatabase::database()))
        return false;
    for (const Grid &grid : qAsConst(m_grids)) {
        if (m_reread.contains(grid.model))
            continue;
        m_rebasing = true;
        const bool read = rebaseGrid(grid.model, m_journal, &m_carry[grid.model], grid.reread);
        m_rebasing = false;
        if (!read)
            return false;
        m_carry.remove(grid.model);
        m_reread.insert(grid.model);
    }
    // Every grid read: what the save wrote is what they hold now.
    done();
    return true;
}

void PendingTables::done()
{
    m_state = State::Clean;
    m_journal.clear();
    m_reread.clear();
}
