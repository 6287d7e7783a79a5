#pragma once

#include <QHash>
#include <QIdentityProxyModel>

class QConditionalDecoration;

// Passes its source model through unchanged, except that the columns given a
// QConditionalDecoration show that decoration's icon (Qt::DecorationRole)
// chosen from the row's value.
class QConditionalDecorationProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit QConditionalDecorationProxyModel(QObject *parent = nullptr);
    ~QConditionalDecorationProxyModel() override;

    // Takes ownership; a decoration already on the column is deleted.
    void addDecoration(int column, QConditionalDecoration *decoration);
    void removeDecoration(int column);
    QConditionalDecoration *decoration(int column) const;

    void setSourceModel(QAbstractItemModel *sourceModel) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    int valueColumn(int decoratedColumn) const;

    QHash<int, QConditionalDecoration *> m_decorations;
    QMetaObject::Connection m_dataConnection;
};
