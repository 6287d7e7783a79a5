/*
 * Keeps one body template's components in memory as rows of eight values plus two marks, removed
 * and changed. select replaces every row with a fresh read, and addComponent inserts into the
 * table and appends at once. markRemoved and setData only set marks, which show as a struck-out
 * font and as a "!" or "*" row header. writePending turns the marks into DELETE and UPDATE
 * statements on the caller's connection and stops at the first failure. pendingWritten then drops
 * the removed rows and clears the change marks, so it belongs only after a successful commit.
 */
#include "maudongthungchitietmodel.h"

#include "dataaccess.h"

#include <QFont>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <dqreconnect.h>

MauDongThungChiTietModel::MauDongThungChiTietModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(ColumnCount)
{
}

bool MauDongThungChiTietModel::select(const QString &dongThungId)
{
    // The key is stored even when the read fails, so a later addComponent inserts under the
    // template last asked for.
    m_dongThungId = dongThungId;
    // Rows are gathered locally so the model is reset once with the finished list; when the read
    // fails that list is empty and the view is cleared.
    QVector<Row> rows;
    QSqlQuery query(QSqlDatabase::database());
    // A row whose component is gone still shows, with an empty name.
    const bool ok =
        Sql::exec(query,
                  QStringLiteral("SELECT m.`DONGTHUNGID`, c.`TEN`, m.`CHITIETTHUNGID`, m.`QUYCACHID`, m.`TEN`, "
                                 "m.`GIA_NHAP`, m.`GIA_BAN`, m.`ID` "
                                 "FROM `MAU_DONG_THUNG_CHI_TIET` m "
                                 "LEFT JOIN `CHI_TIET_THUNG` c ON c.`CHITIETTHUNGID` = m.`CHITIETTHUNGID` "
                                 "WHERE m.`DONGTHUNGID` = ? ORDER BY m.`ID`"),
                  {dongThungId});
    if (ok) {
        while (query.next()) {
            Row row;
            // The SELECT lists its columns in the order of the Column enum, so result column c
            // fills values[c] directly; a column added to the query needs a matching enum entry
            // before ColumnCount.
            for (int c = 0; c < ColumnCount; ++c)
                row.values[c] = query.value(c);
            rows << row;
        }
    } else {
        m_lastError = DQReconnect::userText(query.lastError());
    }
    // The reset runs on success and on failure alike, and any pending marks go with the old rows.
    beginResetModel();
    m_rows = rows;
    endResetModel();
    return ok;
}

bool MauDongThungChiTietModel::addComponent(const QString &chiTietThungId, const QString &tenChiTiet)
{
    // Refused before any SQL is sent; the message is left in m_lastError.
    if (chiTietThungId.isEmpty()) {
        m_lastError = QStringLiteral("Chưa chọn chi tiết thùng");
        return false;
    }
    QSqlQuery query(QSqlDatabase::database());
    if (!Sql::exec(
            query,
            QStringLiteral("INSERT INTO `MAU_DONG_THUNG_CHI_TIET` (`DONGTHUNGID`, `CHITIETTHUNGID`) VALUES (?, ?)"),
            {m_dongThungId, chiTietThungId})) {
        m_lastError = DQReconnect::userText(query.lastError());
        return false;
    }
    // The new row is built here, not re-read: the quy cách and price columns stay empty, and its
    // ID comes from lastInsertId, which the later DELETE or UPDATE of writePending matches on.
    Row row;
    row.values[DongThungId] = m_dongThungId;
    row.values[TenChiTiet] = tenChiTiet;
    row.values[ChiTietThungId] = chiTietThungId;
    row.values[Id] = query.lastInsertId();
    // The new row goes at index n, the current size; with 3 rows it becomes row 3.
    const int n = m_rows.size();
    beginInsertRows(QModelIndex(), n, n);
    m_rows << row;
    endInsertRows();
    return true;
}

bool MauDongThungChiTietModel::markRemoved(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    // Only the mark is set; the row stays listed until pendingWritten.
    m_rows[row].removed = true;
    // The header signal shows "!", and dataChanged spans every column so the strike-out font is
    // repainted across the row.
    emit headerDataChanged(Qt::Vertical, row, row);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return true;
}

bool MauDongThungChiTietModel::isMarkedRemoved(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).removed;
}

bool MauDongThungChiTietModel::isChanged(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).changed;
}

bool MauDongThungChiTietModel::hasPending() const
{
    for (const Row &row : m_rows) {
        if (row.removed || row.changed)
            return true;
    }
    return false;
}

bool MauDongThungChiTietModel::writePending(QSqlDatabase &db)
{
    QSqlQuery query(db);
    // A row both removed and changed gets only the DELETE. Marks are left untouched here, so after
    // a rollback a second call sends the same statements again.
    for (const Row &row : qAsConst(m_rows)) {
        bool ok = true;
        if (row.removed)
            ok = Sql::exec(query, QStringLiteral("DELETE FROM `MAU_DONG_THUNG_CHI_TIET` WHERE `ID` = ?"),
                           {row.values[Id]}, &m_lastError);
        else if (row.changed)
            ok = Sql::exec(
                query, QStringLiteral("UPDATE `MAU_DONG_THUNG_CHI_TIET` SET `QUYCACHID` = ?, `TEN` = ? WHERE `ID` = ?"),
                {row.values[QuyCachId], row.values[TenQuyCach], row.values[Id]}, &m_lastError);
        // The first failure ends the loop; statements already sent are left to the caller's
        // transaction.
        if (!ok)
            return false;
    }
    return true;
}

void MauDongThungChiTietModel::pendingWritten()
{
    // Walking from the end keeps the indexes still to visit valid while rows are removed.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (m_rows.at(i).removed) {
            beginRemoveRows(QModelIndex(), i, i);
            m_rows.remove(i);
            endRemoveRows();
        } else if (m_rows.at(i).changed) {
            // The header goes back from "*" to the row number.
            m_rows[i].changed = false;
            emit headerDataChanged(Qt::Vertical, i, i);
        }
    }
}

int MauDongThungChiTietModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no row has children.
    return parent.isValid() ? 0 : m_rows.size();
}

int MauDongThungChiTietModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MauDongThungChiTietModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= ColumnCount)
        return QVariant();
    const Row &row = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row.values[index.column()];
    // Only removed rows get a font; every other row takes the view's default.
    if (role == Qt::FontRole && row.removed) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    return QVariant();
}

bool MauDongThungChiTietModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole on columns 3 and 4 is accepted; every other column is read only.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size()
        || (index.column() != QuyCachId && index.column() != TenQuyCach))
        return false;
    Row &row = m_rows[index.row()];
    // The mark is set even when the value equals the old one.
    row.values[index.column()] = value;
    row.changed = true;
    emit dataChanged(index, index);
    // The header signal shows "*" for the edited row.
    emit headerDataChanged(Qt::Vertical, index.row(), index.row());
    return true;
}

QVariant MauDongThungChiTietModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers show "!" before "*" before the 1-based number; row index 2 with no mark
    // shows "3".
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < m_rows.size()) {
            const Row &row = m_rows.at(section);
            if (row.removed)
                return QStringLiteral("!");
            if (row.changed)
                return QStringLiteral("*");
            return QString::number(section + 1);
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The constructor fills m_headers with null strings, so a column with no text set through
    // setHeaderData falls back to the base class's header.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0 && section < ColumnCount
        && !m_headers.at(section).isNull())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool MauDongThungChiTietModel::setHeaderData(int section, Qt::Orientation orientation,
                                             const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // EditRole and DisplayRole store the same text.
    m_headers[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
