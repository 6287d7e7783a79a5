#pragma once

#include <QStyledItemDelegate>
#include <QVariantMap>

// Cell editor of the labour price basis of a repair code (MAP_TINH_GIA_CLD):
// a combo box with "Giá vốn" (0), "Giá bán" (1) and "Giá QZT" (2). The cell
// keeps and shows the number; an editor left with no entry stores -1.
class ComboboxChoMaSc : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ComboboxChoMaSc(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    void mapingRecord(QVariantMap map);
};
