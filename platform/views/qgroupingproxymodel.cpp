/*
 * Builds a two-level tree over a flat source model, with group rows at the top and source rows
 * beneath them. Every change ends in rebuild inside a model reset: a new source, a structural
 * source signal, a new grouping column or role, or an edit to the explicit groups. rebuild
 * recomputes m_groups and the two lookup vectors kept per source row. An item index carries its
 * group in the internal id, so parent, mapToSource and data find the group without a pointer. Data
 * changes outside the grouping column are forwarded row by row; changes to it regroup everything.
 */
#include "qgroupingproxymodel.h"

// Index identifiers: 0 for a group row, group number + 1 for an item row.

QGroupingProxyModel::QGroupingProxyModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_ungroupedTitle(QStringLiteral("Khác"))
{
}

void QGroupingProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // The whole switch is one reset because existing groups and indexes refer to the old source.
    beginResetModel();
    // Old connections are dropped so a replaced source no longer drives this proxy.
    for (const QMetaObject::Connection &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = model;
    if (model) {
        // Each structural source signal maps to one begin/end reset pair, and no finer row signals
        // are forwarded. When the source is destroyed, the proxy falls back to an empty model.
        m_connections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &QGroupingProxyModel::beginChange)
                      << connect(model, &QAbstractItemModel::modelReset, this, &QGroupingProxyModel::endChange)
                      << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &QGroupingProxyModel::beginChange)
                      << connect(model, &QAbstractItemModel::layoutChanged, this, &QGroupingProxyModel::endChange)
                      << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &QGroupingProxyModel::beginChange)
                      << connect(model, &QAbstractItemModel::rowsInserted, this, &QGroupingProxyModel::endChange)
                      << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &QGroupingProxyModel::beginChange)
                      << connect(model, &QAbstractItemModel::rowsRemoved, this, &QGroupingProxyModel::endChange)
                      << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &QGroupingProxyModel::beginChange)
                      << connect(model, &QAbstractItemModel::rowsMoved, this, &QGroupingProxyModel::endChange)
                      << connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, &QGroupingProxyModel::beginChange)
                      << connect(model, &QAbstractItemModel::columnsInserted, this, &QGroupingProxyModel::endChange)
                      << connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, &QGroupingProxyModel::beginChange)
                      << connect(model, &QAbstractItemModel::columnsRemoved, this, &QGroupingProxyModel::endChange)
                      << connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, &QGroupingProxyModel::beginChange)
                      << connect(model, &QAbstractItemModel::columnsMoved, this, &QGroupingProxyModel::endChange)
                      << connect(model, &QAbstractItemModel::dataChanged, this, &QGroupingProxyModel::onDataChanged)
                      << connect(model, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged)
                      << connect(model, &QObject::destroyed, this, [this]() { setSourceModel(nullptr); });
    }
    rebuild();
    endResetModel();
}

QAbstractItemModel *QGroupingProxyModel::sourceModel() const
{
    return m_source.data();
}

void QGroupingProxyModel::beginChange()
{
    // A second about-to signal that arrives before its end signal does not nest a second reset.
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void QGroupingProxyModel::endChange()
{
    // rebuild runs whether or not a reset was begun here; endResetModel is only paired with a
    // reset that beginChange started.
    rebuild();
    if (m_resetting) {
        m_resetting = false;
        endResetModel();
    }
}

void QGroupingProxyModel::setModelColumn(int column)
{
    // Negative columns are ignored. A column past the source's columnCount is accepted and makes
    // every row's value null in rebuild.
    if (column == m_column || column < 0)
        return;
    beginResetModel();
    m_column = column;
    rebuild();
    endResetModel();
}

int QGroupingProxyModel::modelColumn() const
{
    return m_column;
}

void QGroupingProxyModel::setGroupingRole(int role)
{
    if (role == m_role)
        return;
    beginResetModel();
    m_role = role;
    rebuild();
    endResetModel();
}

int QGroupingProxyModel::groupingRole() const
{
    return m_role;
}

int QGroupingProxyModel::addGroup(const QString &title, const QVariant &value)
{
    return addGroup(QIcon(), title, value);
}

int QGroupingProxyModel::addGroup(const QIcon &icon, const QString &title, const QVariant &value)
{
    beginResetModel();
    Group g;
    g.title = title;
    g.value = value;
    g.icon = icon;
    g.explicitGroup = true;
    m_explicit.append(g);
    rebuild();
    endResetModel();
    // rebuild puts explicit groups first and in order, so this index is also the group's top-level
    // row.
    return m_explicit.size() - 1;
}

void QGroupingProxyModel::removeGroup(int group)
{
    if (group < 0 || group >= m_explicit.size())
        return;
    beginResetModel();
    // Later groups move down by one number.
    m_explicit.remove(group);
    rebuild();
    endResetModel();
}

void QGroupingProxyModel::clearGroups()
{
    beginResetModel();
    m_explicit.clear();
    rebuild();
    endResetModel();
}

void QGroupingProxyModel::setUngroupedItemsTitle(const QString &title)
{
    beginResetModel();
    m_ungroupedTitle = title;
    rebuild();
    endResetModel();
}

QString QGroupingProxyModel::ungroupedItemsTitle() const
{
    return m_ungroupedTitle;
}

void QGroupingProxyModel::setShowItemCount(bool show)
{
    m_showCount = show;
    // Only the group rows' display text changes, so column 0 of every top-level row is reported
    // without a reset.
    if (!m_groups.isEmpty())
        emit dataChanged(index(0, 0), index(m_groups.size() - 1, 0), {Qt::DisplayRole});
}

bool QGroupingProxyModel::showItemCount() const
{
    return m_showCount;
}

bool QGroupingProxyModel::sameValue(const QVariant &a, const QVariant &b)
{
    // Two null values match; a null and a non-null value match only when their string forms agree.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() || a.toString() == b.toString();
    // Values also match by string form, so the int 1 and the QString "1" land in one group.
    return a == b || a.toString() == b.toString();
}

void QGroupingProxyModel::rebuild()
{
    m_groups.clear();
    m_groupOfRow.clear();
    m_positionOfRow.clear();
    // Without a source, the proxy has no rows.
    if (!m_source)
        return;
    const int rows = m_source->rowCount();
    // A missing column yields null values for every row, so all rows share one group.
    const bool columnExists = m_column < m_source->columnCount();
    m_groupOfRow.fill(-1, rows);
    m_positionOfRow.fill(-1, rows);

    if (!m_explicit.isEmpty()) {
        // Groups from addGroup carry no rows, so every explicit group is shown even while empty;
        // only the catch-all group is left out when empty.
        m_groups = m_explicit;
        Group other;
        other.title = m_ungroupedTitle;
        for (int r = 0; r < rows; ++r) {
            const QVariant v = columnExists ? m_source->index(r, m_column).data(m_role) : QVariant();
            int target = -1;
            // The first matching group wins, so a later explicit group with a duplicate value
            // never receives rows.
            for (int g = 0; g < m_explicit.size(); ++g) {
                if (sameValue(m_explicit.at(g).value, v)) {
                    target = g;
                    break;
                }
            }
            if (target >= 0)
                m_groups[target].rows.append(r);
            else
                other.rows.append(r);
        }
        if (!other.rows.isEmpty())
            m_groups.append(other);
    } else {
        // Groups appear in order of first appearance. Values A, B, A, C give groups A (rows 0 and
        // 2), B (row 1) and C (row 3), each titled by the value's string form.
        for (int r = 0; r < rows; ++r) {
            const QVariant v = columnExists ? m_source->index(r, m_column).data(m_role) : QVariant();
            int target = -1;
            for (int g = 0; g < m_groups.size(); ++g) {
                if (sameValue(m_groups.at(g).value, v)) {
                    target = g;
                    break;
                }
            }
            if (target < 0) {
                Group g;
                g.value = v;
                g.title = v.toString();
                m_groups.append(g);
                target = m_groups.size() - 1;
            }
            m_groups[target].rows.append(r);
        }
    }
    // These are the inverse lookups. For the example above, m_groupOfRow is [0, 1, 0, 2] and
    // m_positionOfRow is [0, 0, 1, 0].
    for (int g = 0; g < m_groups.size(); ++g) {
        const QVector<int> &rs = m_groups.at(g).rows;
        for (int p = 0; p < rs.size(); ++p) {
            m_groupOfRow[rs.at(p)] = g;
            m_positionOfRow[rs.at(p)] = p;
        }
    }
}

void QGroupingProxyModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                        const QVector<int> &roles)
{
    // Only changes to top-level source rows matter, because the source is read as flat.
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid())
        return;
    // A change touches the grouping when its columns span m_column and it either lists no roles,
    // which means any role, or lists m_role.
    const bool touchesGrouping = m_column >= topLeft.column() && m_column <= bottomRight.column()
        && (roles.isEmpty() || roles.contains(m_role));
    if (touchesGrouping) {
        // A row may have changed its group: regroup everything.
        beginResetModel();
        rebuild();
        endResetModel();
        return;
    }
    // Each source row is mapped on its own because neighbouring source rows may sit in different
    // groups.
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const QModelIndex first = mapFromSource(m_source->index(r, topLeft.column()));
        const QModelIndex last = mapFromSource(m_source->index(r, bottomRight.column()));
        if (first.isValid() && last.isValid())
            emit dataChanged(first, last, roles);
    }
}

int QGroupingProxyModel::groupCount() const
{
    return m_groups.size();
}

QString QGroupingProxyModel::groupTitle(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups.at(group).title : QString();
}

QVariant QGroupingProxyModel::groupValue(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups.at(group).value : QVariant();
}

int QGroupingProxyModel::groupItemCount(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups.at(group).rows.size() : 0;
}

int QGroupingProxyModel::groupOfSourceRow(int sourceRow) const
{
    return sourceRow >= 0 && sourceRow < m_groupOfRow.size() ? m_groupOfRow.at(sourceRow) : -1;
}

bool QGroupingProxyModel::isGroup(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && index.internalId() == 0;
}

QModelIndex QGroupingProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!m_source || !proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.internalId() == 0)
        return QModelIndex();
    // The internal id minus one is the group number, following the id scheme above.
    const int g = int(proxyIndex.internalId()) - 1;
    if (g < 0 || g >= m_groups.size() || proxyIndex.row() >= m_groups.at(g).rows.size())
        return QModelIndex();
    return m_source->index(m_groups.at(g).rows.at(proxyIndex.row()), proxyIndex.column());
}

QModelIndex QGroupingProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!m_source || !sourceIndex.isValid() || sourceIndex.model() != m_source || sourceIndex.parent().isValid())
        return QModelIndex();
    const int g = groupOfSourceRow(sourceIndex.row());
    if (g < 0)
        return QModelIndex();
    // The item's row is its position inside the group, and the id is the group number plus one.
    return createIndex(m_positionOfRow.at(sourceIndex.row()), sourceIndex.column(), quintptr(g + 1));
}

QModelIndex QGroupingProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    // columnCount ignores its parent, so the column bound is the same at both levels.
    if (row < 0 || column < 0 || column >= columnCount(parent))
        return QModelIndex();
    if (!parent.isValid()) {
        if (row >= m_groups.size())
            return QModelIndex();
        return createIndex(row, column, quintptr(0));
    }
    // Only column 0 of a group row has children.
    if (parent.model() != this || parent.internalId() != 0 || parent.column() != 0)
        return QModelIndex();
    const int g = parent.row();
    if (g >= m_groups.size() || row >= m_groups.at(g).rows.size())
        return QModelIndex();
    return createIndex(row, column, quintptr(g + 1));
}

QModelIndex QGroupingProxyModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return QModelIndex();
    // An item's parent is its group row, always at column 0.
    return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int QGroupingProxyModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_groups.size();
    // Item rows and group cells beyond column 0 have no children.
    if (parent.internalId() != 0 || parent.column() != 0 || parent.row() >= m_groups.size())
        return 0;
    return m_groups.at(parent.row()).rows.size();
}

int QGroupingProxyModel::columnCount(const QModelIndex &) const
{
    // At least one column is kept so group titles can show even when the source has no columns.
    return m_source ? qMax(1, m_source->columnCount()) : 1;
}

QVariant QGroupingProxyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Item rows read straight from the mapped source cell, in any role.
    if (index.internalId() != 0)
        return mapToSource(index).data(role);
    if (index.row() >= m_groups.size())
        return QVariant();
    const Group &g = m_groups.at(index.row());
    if (index.column() != 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // With counting on, a group titled Open holding 3 rows shows "Open (3)".
        return m_showCount ? QStringLiteral("%1 (%2)").arg(g.title).arg(g.rows.size()) : g.title;
    case Qt::EditRole:
        return g.title;
    case Qt::DecorationRole:
        return g.icon.isNull() ? QVariant() : QVariant(g.icon);
    // The catch-all group has a null value here.
    case Qt::UserRole:
        return g.value;
    default:
        return QVariant();
    }
}

bool QGroupingProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_source || !index.isValid() || index.internalId() == 0)
        return false;
    // Group rows cannot be edited through setData.
    return m_source->setData(mapToSource(index), value, role);
}

QVariant QGroupingProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_source)
        return QVariant();
    // No vertical header is given, since proxy rows do not line up with source rows.
    if (orientation == Qt::Horizontal)
        return m_source->headerData(section, orientation, role);
    return QVariant();
}

Qt::ItemFlags QGroupingProxyModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Group rows can be selected but not edited, whatever the source's flags are.
    if (index.internalId() == 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return m_source ? m_source->flags(mapToSource(index)) : Qt::NoItemFlags;
}
