#include "customproxymodel.h"

#include <QBrush>
#include <QColor>

CustomProxyModel::CustomProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
    , columnAlignment(std::make_unique<QMap<int, int>>())
    , rawColumns(std::make_unique<QMap<int, bool>>())
    , m_locale(QLocale::English, QLocale::AnyCountry)
{
}

CustomProxyModel::~CustomProxyModel()
{
}

QVariant CustomProxyModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = QIdentityProxyModel::data(index, role);
        if (rawColumns->value(index.column(), false))
            return value;
        QVariant number = value;
        if (!number.convert(QVariant::Double))
            return value;
        QString text = m_locale.toString(number.toDouble(), 'f', 0);
        if (text == QLatin1String("-0"))
            text = QStringLiteral("0");
        return text;
    }
    case Qt::TextAlignmentRole: {
        const auto it = columnAlignment->constFind(index.column());
        if (it != columnAlignment->constEnd())
            return it.value();
        return int(Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        if (index.row() % 2 == 1)
            return QBrush(QColor(241, 241, 241), Qt::SolidPattern);
        return QBrush(Qt::white, Qt::SolidPattern);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
