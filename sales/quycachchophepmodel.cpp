/*
 * Keeps the allowed quy cách of one body component as in-memory rows, each keyed by its link row's
 * integer ID. select replaces the rows with a fresh read, and markRemoved only flags a row, shown
 * with a struck-out font and a "!" header. allow and writeRemovals both go through
 * runInTransaction, which inserts the new link when one is given and deletes every flagged row
 * inside one transaction. After a commit the rows are read again, which drops the flags; after a
 * failure the rows and flags stay as they were and lastError holds the reason.
 */
#include "quycachchophepmodel.h"

#include "dataaccess.h"

#include <QFont>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <dqreconnect.h>

QuyCachChoPhepModel::QuyCachChoPhepModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(ColumnCount)
{
}

bool QuyCachChoPhepModel::select(const QString &chiTietThungId)
{
    // The key is stored even when the read fails; allow and writeRemovals insert under it and read
    // it again.
    m_chiTietThungId = chiTietThungId;
    QVector<Row> rows;
    QSqlQuery query(QSqlDatabase::database());
    // The inner joins leave out any link whose component or quy cách row is missing.
    const bool ok = Sql::exec(query,
                              QStringLiteral("SELECT a.`ID`, c.`TEN`, a.`CHITIETTHUNGID`, q.`TEN`, a.`QUYCACHID` "
                                             "FROM `CHI_TIET_QUY_CACH_THUNG` a "
                                             "INNER JOIN `CHI_TIET_THUNG` c ON c.`CHITIETTHUNGID` = a.`CHITIETTHUNGID` "
                                             "INNER JOIN `QUY_CACH` q ON q.`QUYCACHID` = a.`QUYCACHID` "
                                             "WHERE a.`CHITIETTHUNGID` = ? ORDER BY a.`ID`"),
                              {chiTietThungId});
    if (ok) {
        while (query.next()) {
            Row row;
            // The ID has no column; it is kept only for the DELETE in runInTransaction.
            row.id = query.value(0).toInt();
            row.tenChiTiet = query.value(1).toString();
            row.chiTietThungId = query.value(2).toString();
            row.tenQuyCach = query.value(3).toString();
            row.quyCachId = query.value(4).toString();
            rows << row;
        }
    } else {
        m_lastError = DQReconnect::userText(query.lastError());
    }
    // The reset runs on failure too, clearing the list and any flags.
    beginResetModel();
    m_rows = rows;
    endResetModel();
    return ok;
}

bool QuyCachChoPhepModel::containsQuyCach(const QString &quyCachId) const
{
    // A linear scan over every row, flagged ones included, so a quy cách marked for removal still
    // counts as present.
    for (const Row &row : m_rows) {
        if (row.quyCachId == quyCachId)
            return true;
    }
    return false;
}

bool QuyCachChoPhepModel::markRemoved(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    m_rows[row].removed = true;
    emit headerDataChanged(Qt::Vertical, row, row);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return true;
}

bool QuyCachChoPhepModel::isMarkedRemoved(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).removed;
}

int QuyCachChoPhepModel::markedCount() const
{
    int n = 0;
    for (const Row &row : m_rows)
        n += row.removed ? 1 : 0;
    return n;
}

bool QuyCachChoPhepModel::runInTransaction(const QString &quyCachId)
{
    // If the transaction cannot be opened, no statement is sent.
    Transaction tx;
    if (!tx.ok()) {
        m_lastError = tx.errorText();
        return false;
    }
    // An empty code means removals only, which is how writeRemovals calls it.
    if (!quyCachId.isEmpty()
        && !Sql::exec(
            QStringLiteral("INSERT INTO `CHI_TIET_QUY_CACH_THUNG` (`CHITIETTHUNGID`, `QUYCACHID`) VALUES (?, ?)"),
            {m_chiTietThungId, quyCachId}, &m_lastError))
        return false;
    // Each flagged row is deleted by its ID; the first failure ends the run before the commit.
    for (const Row &row : qAsConst(m_rows)) {
        if (row.removed
            && !Sql::exec(QStringLiteral("DELETE FROM `CHI_TIET_QUY_CACH_THUNG` WHERE `ID` = ?"), {row.id},
                          &m_lastError))
            return false;
    }
    if (!tx.commit()) {
        m_lastError = tx.errorText();
        return false;
    }
    return true;
}

bool QuyCachChoPhepModel::allow(const QString &quyCachId)
{
    // Both codes are needed; before any select the component code is empty and the call is
    // refused.
    if (m_chiTietThungId.isEmpty() || quyCachId.isEmpty()) {
        m_lastError = QStringLiteral("Chưa có chi tiết thùng hoặc quy cách");
        return false;
    }
    if (!runInTransaction(quyCachId))
        return false;
    // The re-read clears the flags and gives the new link its ID; its result is not checked, so a
    // failed re-read still returns true.
    select(m_chiTietThungId);
    return true;
}

bool QuyCachChoPhepModel::writeRemovals()
{
    // With nothing flagged there is no transaction and no re-read.
    if (markedCount() == 0)
        return true;
    if (!runInTransaction(QString()))
        return false;
    select(m_chiTietThungId);
    return true;
}

int QuyCachChoPhepModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int QuyCachChoPhepModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuyCachChoPhepModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row &row = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // Columns map to the Row's text fields; any other column is empty.
        switch (index.column()) {
        case TenChiTiet: return row.tenChiTiet;
        case ChiTietThungId: return row.chiTietThungId;
        case TenQuyCach: return row.tenQuyCach;
        case QuyCachId: return row.quyCachId;
        default: return QVariant();
        }
    }
    // Only flagged rows get the strike-out font.
    if (role == Qt::FontRole && row.removed) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    return QVariant();
}

QVariant QuyCachChoPhepModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < m_rows.size())
            return m_rows.at(section).removed ? QStringLiteral("!") : QString::number(section + 1);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // A column with no text set through setHeaderData still holds the constructor's null string
    // and falls back to the base class.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0 && section < ColumnCount
        && !m_headers.at(section).isNull())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool QuyCachChoPhepModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                                        int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_headers[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
