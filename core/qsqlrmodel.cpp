/*
 * Resolves relation columns to display text by scanning the related model in code.
 */
#include "qsqlrmodel.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QSqlRelation>

QsqlRModel::QsqlRModel(QObject *parent)
    : QSqlRelationalTableModel(parent, QSqlDatabase::database())
{
}

QsqlRModel::~QsqlRModel() = default;

QVariant QsqlRModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && relation(index.column()).isValid()) {
        QSqlTableModel *related = relationModel(index.column());
        const QVariant key = record(index.row()).value(0);
        if (related) {
            // rowCount counts only fetched rows, so all are fetched first or later keys would be
            // missed.
            while (related->canFetchMore())
                related->fetchMore();
            for (int r = 0; r < related->rowCount(); ++r) {
                if (related->index(r, 0).data(Qt::EditRole) == key)
                    return related->index(r, 1).data(Qt::EditRole);
            }
        }
        return record(index.row()).value(QStringLiteral("LOAITHUNGID"));
    }
    // Rows beyond the current count give an empty string rather than an invalid value.
    if (index.row() < rowCount())
        return QSqlRelationalTableModel::data(index, role);
    return QVariant(QString());
}

QHash<int, QByteArray> QsqlRModel::roleNames() const
{
    return m_roleNames;
}
