/*
 * Lets a cell choose a row of a separate catalogue model. setModel, setDisplayColumn and
 * setKeyColumn must be called before editing, since both columns start at -1. setEditorData
 * selects the row whose key equals the cell's edit value. setModelData writes back that row's key
 * and display text and emits the whole row through mapingRecord.
 */
#include "comboboxdelegate.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QTreeView>

ComboboxDelegate::ComboboxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void ComboboxDelegate::setModel(QAbstractItemModel *model)
{
    m_model = model;
}

void ComboboxDelegate::setDisplayColumn(int column)
{
    m_displayColumn = column;
}

void ComboboxDelegate::setKeyColumn(int column)
{
    m_keyColumn = column;
}

QWidget *ComboboxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    if (!m_model)
        return combo;
    // A header-less tree view lists every catalogue column with whole-row selection; setView gives
    // the combo ownership of it.
    auto *list = new QTreeView(combo);
    combo->setModel(m_model);
    combo->setModelColumn(m_displayColumn);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setRootIsDecorated(false);
    list->header()->hide();
    list->setMinimumSize(200, 100);
    combo->setView(list);
    return combo;
}

void ComboboxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || !m_model)
        return;
    const QVariant value = index.data(Qt::EditRole);
    int found = -1;
    if (!value.isNull()) {
        for (int r = 0; r < m_model->rowCount(); ++r) {
            // A linear scan comparing QVariants; with duplicate keys the first matching row wins.
            if (m_model->index(r, m_keyColumn).data(Qt::DisplayRole) == value) {
                found = r;
                break;
            }
        }
    }
    // -1 when the cell is empty or no key matches, so the combo opens with nothing selected.
    combo->setCurrentIndex(found);
}

void ComboboxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || !m_model)
        return;
    const int r = combo->currentIndex();
    // With no selection both the key and the shown text are null QVariants, which clears the cell.
    const QVariant key = r >= 0 ? m_model->index(r, m_keyColumn).data(Qt::DisplayRole) : QVariant();
    model->setData(index, key, Qt::EditRole);
    const QVariant shown = r >= 0 ? m_model->index(r, m_displayColumn).data(Qt::DisplayRole) : QVariant();
    model->setData(index, shown, Qt::DisplayRole);

    QVariantMap map;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        // Keyed by header text: two columns with the same header keep only the later one's value,
        // and with no row chosen every header maps to null.
        const QString header = m_model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        map.insert(header, r >= 0 ? m_model->index(r, i).data(Qt::DisplayRole) : QVariant());
    }
    // setModelData is const; the signal is the delegate's own.
    emit const_cast<ComboboxDelegate *>(this)->mapingRecord(map);
}

void ComboboxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
