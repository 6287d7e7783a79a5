/*
 * Edits a numeric price-basis cell with a three-entry combo box. The item data 0, 1 and 2 equal
 * the entry positions, so the stored number, the data and the index agree.
 */
#include "comboboxchomasc.h"

#include <QComboBox>

ComboboxChoMaSc::ComboboxChoMaSc(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *ComboboxChoMaSc::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    box->addItem(tr("Giá vốn"), 0);
    box->addItem(tr("Giá bán"), 1);
    box->addItem(tr("Giá QZT"), 2);
    // createEditor is const, so the cast is needed to pass the delegate itself as the combo's
    // event filter.
    box->installEventFilter(const_cast<ComboboxChoMaSc *>(this));
    return box;
}

void ComboboxChoMaSc::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    const QVariant value = index.data(Qt::DisplayRole);
    const QString stored = value.toString();
    int current = -1;
    // An empty cell names no basis (its null number would read as "0").
    for (int i = 0; !value.isNull() && i < box->count(); ++i) {
        // Compared as text: a cell holding 2 reads "2", the same as the third item's data, so that
        // entry is selected.
        if (box->itemData(i, Qt::UserRole).toString() == stored) {
            current = i;
            break;
        }
    }
    box->setCurrentIndex(current);
}

void ComboboxChoMaSc::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // Items were added in order 0, 1, 2, so the current index is the basis number itself.
    model->setData(index, box->currentIndex(), Qt::EditRole);
    // A table model takes the edit role only: the cell keeps the number.
    model->setData(index, box->currentText(), Qt::DisplayRole);
}

void ComboboxChoMaSc::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                           const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
