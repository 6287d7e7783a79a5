#pragma once

#include <QHeaderView>
#include <QVector>

class QLineEdit;

// Horizontal header with a filter row under the captions: one line edit per
// section, kept under its section while sections are resized, moved, hidden
// or scrolled. The header's state (saveState/restoreState) is that of a plain
// QHeaderView; the filter row only adds to its height.
class QFilterHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit QFilterHeaderView(QWidget *parent = nullptr);

    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const;

    // The editor of a section (logical index), or null when there is none.
    QLineEdit *filterEditor(int logicalIndex) const;
    QString filterText(int logicalIndex) const;
    void setFilterText(int logicalIndex, const QString &text);
    void setFilterPlaceholder(int logicalIndex, const QString &text, const QString &toolTip = QString());
    // Placeholder of the sections not given one of their own.
    void setDefaultFilterPlaceholder(const QString &text, const QString &toolTip = QString());
    // Height of the filter row (0 when hidden).
    int filterRowHeight() const;

    QSize sizeHint() const override;

public slots:
    void layoutEditors();

signals:
    void filterTextChanged(int logicalIndex, const QString &text);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;

private:
    void syncEditorCount();
    QRect editorRect(int logicalIndex) const;

    QLineEdit *m_probe = nullptr;
    QVector<QLineEdit *> m_editors; // by logical index
    QVector<QString> m_placeholders;
    QVector<QString> m_pendingTexts;
    QString m_defaultPlaceholder;
    QString m_defaultToolTip;
    QVector<QString> m_toolTips;
    bool m_filterVisible = true;
    bool m_layoutQueued = false;
};
