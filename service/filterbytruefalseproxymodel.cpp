#include "filterbytruefalseproxymodel.h"

namespace {

// Texts count as true only when they say so ("true") or hold a non-zero
// number; QVariant::toBool would take any other text for true.
bool laDung(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.type() == QVariant::String || value.type() == QVariant::ByteArray) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok && number != 0;
    }
    return value.toBool();
}

} // namespace

FilterByTrueFalseProxyModel::FilterByTrueFalseProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void FilterByTrueFalseProxyModel::setCheckColumn(int column)
{
    m_checkColumn = column;
    invalidateFilter();
}

bool FilterByTrueFalseProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source || m_checkColumn < 0 || m_checkColumn >= source->columnCount())
        return false;
    return laDung(source->index(sourceRow, m_checkColumn).data(Qt::EditRole));
}
