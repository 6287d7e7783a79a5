#pragma once
#include <QAbstractItemModel>

// The empty model behind a spanning header: one row, ten columns, no data,
// so the header shows the default section numbers.
class CustomHeader : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit CustomHeader(QObject *parent = nullptr);
    ~CustomHeader() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
