/*
 * Forwards its source unchanged and replaces Qt::DecorationRole in columns that own a
 * QConditionalDecoration with the icon that decoration picks. Decorations are kept in a hash by
 * column and owned by the proxy. Because a decoration may read another column of the same row, the
 * proxy also listens to the source's dataChanged and re-announces the decorated column when that
 * other column changes.
 */
#include "qconditionaldecorationproxymodel.h"

#include "qconditionaldecoration.h"

QConditionalDecorationProxyModel::QConditionalDecorationProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QConditionalDecorationProxyModel::~QConditionalDecorationProxyModel()
{
    qDeleteAll(m_decorations);
}

void QConditionalDecorationProxyModel::addDecoration(int column, QConditionalDecoration *decoration)
{
    // A null decoration or negative column is ignored and the decoration is not taken over.
    if (column < 0 || !decoration)
        return;
    QConditionalDecoration *old = m_decorations.value(column);
    // Adding the same pointer again returns early; otherwise it would delete the object it is
    // about to store.
    if (old == decoration)
        return;
    delete old;
    m_decorations.insert(column, decoration);
    // The whole column is announced so views repaint the new icons; rows > 0 keeps index(rows - 1,
    // ...) valid.
    const int rows = rowCount();
    if (rows > 0 && column < columnCount())
        emit dataChanged(index(0, column), index(rows - 1, column), {Qt::DecorationRole});
}

void QConditionalDecorationProxyModel::removeDecoration(int column)
{
    // take returns null for a column with no decoration, and deleting null does nothing.
    delete m_decorations.take(column);
    const int rows = rowCount();
    if (rows > 0 && column >= 0 && column < columnCount())
        emit dataChanged(index(0, column), index(rows - 1, column), {Qt::DecorationRole});
}

QConditionalDecoration *QConditionalDecorationProxyModel::decoration(int column) const
{
    return m_decorations.value(column);
}

void QConditionalDecorationProxyModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    // Drops the link to the previous source so its changes no longer reach this proxy.
    if (m_dataConnection)
        disconnect(m_dataConnection);
    QIdentityProxyModel::setSourceModel(sourceModel);
    if (sourceModel)
        m_dataConnection = connect(sourceModel, &QAbstractItemModel::dataChanged, this,
                                   &QConditionalDecorationProxyModel::onSourceDataChanged);
}

int QConditionalDecorationProxyModel::valueColumn(int decoratedColumn) const
{
    const QConditionalDecoration *d = m_decorations.value(decoratedColumn);
    // A decoration column of -1 means the decorated cell reads its own value.
    return d && d->column() >= 0 ? d->column() : decoratedColumn;
}

void QConditionalDecorationProxyModel::onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // A decorated column that reads another column's value must repaint when
    // that value changes.
    if (!topLeft.isValid() || topLeft.parent().isValid())
        return;
    for (auto it = m_decorations.constBegin(); it != m_decorations.constEnd(); ++it) {
        const int value = valueColumn(it.key());
        // Self-reading columns are skipped, since the identity proxy already forwards their
        // change. Example: column 0 reading column 3, source changes columns 2 to 4 in rows 5 to
        // 7, so column 0 rows 5 to 7 are announced.
        if (value == it.key() || value < topLeft.column() || value > bottomRight.column())
            continue;
        if (it.key() >= columnCount())
            continue;
        emit dataChanged(index(topLeft.row(), it.key()), index(bottomRight.row(), it.key()), {Qt::DecorationRole});
    }
}

QVariant QConditionalDecorationProxyModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DecorationRole && index.isValid()) {
        if (const QConditionalDecoration *d = m_decorations.value(index.column())) {
            const QModelIndex src = mapToSource(index);
            // The value is taken from the source in the same row as its EditRole, the raw value
            // rather than display text.
            const QModelIndex valueIndex = src.sibling(src.row(), valueColumn(index.column()));
            const QIcon icon = d->decoration(valueIndex.data(Qt::EditRole));
            // A null icon becomes an empty QVariant, so a decorated column never shows the
            // source's own decoration.
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
    }
    return QIdentityProxyModel::data(index, role);
}
