/*
 * A line-edit delegate whose editors share one completer over a model given by setModel. A value
 * typed in goes back to the cell as text, or as a null value when the editor is empty. Picking a
 * completion emits mapingRecord with the picked row as header text mapped to value. setModel must
 * come before a pick for the map to hold anything, and setCompletionColumn picks the column the
 * completer matches against.
 */
#include "richtextdelegate.h"

#include <QAbstractItemModel>
#include <QCompleter>
#include <QLineEdit>

RichTextDelegate::RichTextDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_completer(new QCompleter(this))
{
    // QOverload picks the QModelIndex form of activated, so the slot gets the row that was picked
    // and not only its text.
    connect(m_completer, QOverload<const QModelIndex &>::of(&QCompleter::activated), this,
            &RichTextDelegate::onCompleteSelected);
}

RichTextDelegate::~RichTextDelegate() = default;

void RichTextDelegate::setModel(QAbstractItemModel *model)
{
    m_model = model;
    // The completer and onCompleteSelected both read this model, so the two stay in step.
    m_completer->setModel(model);
}

void RichTextDelegate::setCompletionColumn(int column)
{
    m_completer->setCompletionColumn(column);
    m_completionColumn = column;
    // The ten-entry popup limit is set only here, so it holds only once a completion column has
    // been given.
    m_completer->setMaxVisibleItems(10);
}

QWidget *RichTextDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    // Every editor gets the same completer, so a pick in any cell reaches onCompleteSelected.
    editor->setCompleter(m_completer);
    return editor;
}

void RichTextDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void RichTextDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    // Empty text is written as a null QVariant rather than an empty string.
    if (!line->text().isEmpty())
        model->setData(index, line->text(), Qt::EditRole);
    else
        model->setData(index, QVariant(), Qt::EditRole);
}

void RichTextDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

void RichTextDelegate::onCompleteSelected(const QModelIndex &index)
{
    QVariantMap map;
    // With no model set, the signal still goes out, carrying an empty map.
    if (m_model) {
        const QAbstractItemModel *completion = index.model();
        for (int i = 0; i < m_model->columnCount(); ++i) {
            // The keys come from the header texts of m_model. When two columns share a header
            // text, the later column overwrites the earlier in the map.
            const QString key = m_model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            // A column the picked row's model lacks gives an invalid index, whose data is a null
            // QVariant.
            const QVariant value = completion ? completion->index(index.row(), i).data(Qt::DisplayRole) : QVariant();
            map.insert(key, value);
        }
    }
    emit mapingRecord(map);
}
