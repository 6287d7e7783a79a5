#include "linetablemodel.h"

#include "pendingwrite.h"

LineTableModel::LineTableModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
    // Connected before any view: what is kept is up to date when the views
    // hear of a change.
    auto changing = [this] { rowsChanging(0); };
    auto regrouped = [this] {
        rowsChanged();
        forget();
    };
    connect(this, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &parent, int first, int last) {
                rowsChanging(parent.isValid() ? 0 : last - first + 1);
            });
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                rowsChanging(parent.isValid() ? 0 : first - last - 1);
            });
    // Qt puts the new rows into its cache one by one, telling each.
    connect(this, &QSqlTableModel::primeInsert, this, [this] {
        if (m_countBefore >= 0 && m_moving > 0)
            ++m_primed;
    });
    connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this, changing);
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, changing);
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int last) {
        rowsChanged();
        if (!parent.isValid())
            linesInserted(first, last);
    });
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &parent, int first, int last) {
        rowsChanged();
        if (!parent.isValid())
            linesRemoved(first, last);
    });
    connect(this, &QAbstractItemModel::rowsMoved, this, regrouped);
    connect(this, &QAbstractItemModel::modelReset, this, regrouped);
    connect(this, &QAbstractItemModel::layoutChanged, this, regrouped);
    connect(this, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (!from.isValid() || !to.isValid())
            forget();
        else
            linesEdited(from.row(), to.row(), from.column(), to.column());
    });
    // A stored line marked for removal, or no longer, shows it in its
    // vertical header.
    connect(this, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        if (o == Qt::Vertical)
            linesEdited(first, last, -1, -1);
    });
}

LineTableModel::~LineTableModel()
{
    disconnect(this, nullptr, this, nullptr);
}

int LineTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_changing == 0) {
        if (m_rowCount < 0)
            m_rowCount = QSqlTableModel::rowCount(parent);
        return m_rowCount;
    }
    // Rows being inserted or removed: the count before, with the new rows
    // Qt has put in its cache so far.
    if (m_countBefore >= 0)
        return m_countBefore + (m_moving > 0 ? m_primed : 0);
    return QSqlTableModel::rowCount(parent);
}

bool LineTableModel::selectRow(int row)
{
    // Qt reads the row again straight into its cache: what is kept is read
    // afresh.
    rowsChanging(0);
    const bool read = QSqlTableModel::selectRow(row);
    rowsChanged();
    forget();
    return read;
}

int LineTableModel::keepSum(int column, CellValue value)
{
    m_summed.append(Summed{column, value});
    forget();
    return m_summed.size() - 1;
}

qint64 LineTableModel::sum(int kept) const
{
    ready();
    return qint64(m_sums.value(kept));
}

void LineTableModel::keepKeys(int column)
{
    m_keyColumn = column;
    forget();
}

int LineTableModel::rowsWithKey(const QString &key, bool withRemoved) const
{
    ready();
    const auto it = m_keys.constFind(key);
    if (it == m_keys.constEnd())
        return 0;
    return withRemoved ? it->all : it->kept;
}

int LineTableModel::otherRowWithKey(int row, const QString &key) const
{
    ready();
    const auto it = m_keys.constFind(key);
    if (it == m_keys.constEnd())
        return -1;
    const bool own = row >= 0 && row < m_lines.size() && !m_lines.at(row).removed && m_lines.at(row).key == key;
    if (it->kept - (own ? 1 : 0) <= 0)
        return -1;
    // There is one: found among the kept texts, without reading the model.
    for (int r = 0; r < m_lines.size(); ++r) {
        const Line &line = m_lines.at(r);
        if (r != row && !line.removed && line.key == key)
            return r;
    }
    return -1;
}

LineTableModel::Line LineTableModel::readLine(int row) const
{
    Line line;
    line.removed = isRowRemoved(this, row);
    if (m_keyColumn >= 0)
        line.key = data(index(row, m_keyColumn), Qt::EditRole).toString();
    for (const Summed &s : m_summed)
        line.values.append(s.value(data(index(row, s.column), Qt::DisplayRole)));
    return line;
}

void LineTableModel::count(const Line &line, int sign) const
{
    // Wrapping arithmetic: a sum that passes the range on its way comes back
    // to what adding up the rows gives.
    if (!line.removed)
        for (int k = 0; k < m_summed.size(); ++k)
            m_sums[k] += quint64(line.values.at(k)) * quint64(qint64(sign));
    if (m_keyColumn < 0)
        return;
    auto it = m_keys.find(line.key);
    if (it == m_keys.end())
        it = m_keys.insert(line.key, KeyRows());
    it->all += sign;
    if (!line.removed)
        it->kept += sign;
    if (it->all <= 0)
        m_keys.erase(it);
}

void LineTableModel::rebuild() const
{
    m_lines.clear();
    m_sums.fill(0, m_summed.size());
    m_keys.clear();
    const int n = rowCount();
    m_lines.reserve(n);
    for (int r = 0; r < n; ++r) {
        m_lines.append(readLine(r));
        count(m_lines.last(), 1);
    }
    // Read in the middle of a change, it is read again once the change is
    // done.
    m_valid = m_changing == 0;
}

void LineTableModel::ready() const
{
    if (!m_valid)
        rebuild();
}

void LineTableModel::forget() const
{
    m_valid = false;
    m_lines.clear();
    m_keys.clear();
}

void LineTableModel::rowsChanging(int rows)
{
    // Rows inserted (rows > 0) or removed (rows < 0) change the count by as
    // many; anything else, or a change inside another, has it read again.
    if (m_changing == 0 && rows != 0) {
        m_countBefore = rowCount();
        m_moving = rows;
        m_primed = 0;
    } else {
        m_countBefore = -1;
    }
    ++m_changing;
    m_rowCount = -1;
}

void LineTableModel::rowsChanged()
{
    if (m_changing > 0)
        --m_changing;
    m_rowCount = m_changing == 0 && m_countBefore >= 0 ? m_countBefore + m_moving : -1;
    m_countBefore = -1;
}

void LineTableModel::linesInserted(int first, int last)
{
    if (!m_valid)
        return;
    if (first < 0 || first > m_lines.size() || last < first) {
        forget();
        return;
    }
    for (int r = first; r <= last; ++r) {
        // Rows the query fetched late (a driver that does not tell the size
        // of a result) are not new lines: everything is read again.
        if (rowChange(this, r) != RowChange::Insert) {
            forget();
            return;
        }
    }
    for (int r = first; r <= last; ++r) {
        const Line line = readLine(r);
        count(line, 1);
        m_lines.insert(r, line);
    }
    if (m_lines.size() != rowCount())
        forget();
}

void LineTableModel::linesRemoved(int first, int last)
{
    if (!m_valid)
        return;
    if (first < 0 || last >= m_lines.size() || last < first) {
        forget();
        return;
    }
    for (int r = first; r <= last; ++r)
        count(m_lines.at(r), -1);
    m_lines.remove(first, last - first + 1);
    if (m_lines.size() != rowCount())
        forget();
}

void LineTableModel::linesEdited(int first, int last, int firstColumn, int lastColumn)
{
    if (!m_valid)
        return;
    if (m_changing > 0 || first < 0 || last >= m_lines.size() || last < first) {
        forget();
        return;
    }
    if (firstColumn >= 0 && !watches(firstColumn, lastColumn))
        return;
    for (int r = first; r <= last; ++r) {
        count(m_lines.at(r), -1);
        m_lines[r] = readLine(r);
        count(m_lines.at(r), 1);
    }
}

bool LineTableModel::watches(int firstColumn, int lastColumn) const
{
    if (m_keyColumn >= firstColumn && m_keyColumn <= lastColumn)
        return true;
    for (const Summed &s : m_summed)
        if (s.column >= firstColumn && s.column <= lastColumn)
            return true;
    return false;
}
