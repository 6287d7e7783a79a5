#pragma once

#include <QStyledItemDelegate>
#include <QVariantMap>

class QAbstractItemModel;

// Cell editor choosing a catalogue row from a drop-down list of every column:
// the combo shows the display column and the cell receives the key column.
// Without a model it gives a plain, empty combo box and writes nothing.
class ComboboxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ComboboxDelegate(QObject *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    void setDisplayColumn(int column);
    void setKeyColumn(int column);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    // The chosen catalogue row as header text -> value.
    void mapingRecord(QVariantMap map);

private:
    QAbstractItemModel *m_model = nullptr;
    int m_displayColumn = -1;
    int m_keyColumn = -1;
};
