#pragma once

#include "sqllistmodel.h"
#include <QSqlQueryModel>

// A read-only query model with one empty column after the query's columns.
class QsqlQueryModelCheckable : public SqlListModel
{
    Q_OBJECT
public:
    explicit QsqlQueryModelCheckable(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Stores nothing: always false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
};
