#pragma once

#include <QModelIndex>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QVariantMap>

class QAbstractItemModel;
class QCompleter;

// Cell editor for a catalogue code: a line edit completing over a catalogue
// model (prefix, case-sensitive, 10 visible entries once the completion column
// is set). Writes the typed text into the cell, null for an empty editor; the
// line model fills the rest of the line from the code.
class RichTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit RichTextDelegate(QObject *parent = nullptr);
    ~RichTextDelegate() override;

    void setModel(QAbstractItemModel *model);
    void setCompletionColumn(int column);
    QCompleter *completer() const { return m_completer; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    void recordSelected(QSqlRecord record);
    // The picked catalogue row as header text -> value.
    void mapingRecord(QVariantMap map);

public slots:
    void onCompleteSelected(const QModelIndex &index);

private:
    QCompleter *m_completer;
    QAbstractItemModel *m_model = nullptr;
    int m_completionColumn = -1;
};
