#pragma once

#include <QFrame>
#include <QPixmap>

class QAction;
class QBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace QSint {

class ActionLabel;

// A titled group of an ActionPanel: a header with an icon and a title, and
// under it the group's rows (ActionLabel) and widgets. An expandable group
// folds and unfolds when its header is clicked.
class ActionGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool expandable READ isExpandable WRITE setExpandable)
    Q_PROPERTY(bool expanded READ isExpanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(QString headerText READ headerText WRITE setHeaderText)

public:
    // A group without header.
    explicit ActionGroup(QWidget *parent = nullptr);
    ActionGroup(const QString &title, bool expandable = true, QWidget *parent = nullptr);
    ActionGroup(const QPixmap &icon, const QString &title, bool expandable = true, QWidget *parent = nullptr);

    // Adds a row for the action and returns it. With addToLayout false the
    // row is made (as a hidden child of the group) but placed by the caller.
    // With addStretch the row keeps its own width, left aligned; otherwise it
    // spans the group's width.
    ActionLabel *addAction(QAction *action, bool addToLayout = true, bool addStretch = true);
    // Adds any widget the same way; returns false for a null widget.
    bool addWidget(QWidget *widget, bool addToLayout = true, bool addStretch = true);

    // The layout holding the rows.
    QBoxLayout *groupLayout() const;

    bool isExpandable() const;
    void setExpandable(bool expandable);
    bool isExpanded() const;
    bool hasHeader() const;
    void setHeader(bool enable);
    QString headerText() const;
    void setHeaderText(const QString &title);
    QPixmap icon() const;
    void setIcon(const QPixmap &icon);

public slots:
    void setExpanded(bool expanded);
    void expand();
    void collapse();
    // Folds an unfolded group and unfolds a folded one.
    void showHide();

signals:
    void expandedChanged(bool expanded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void init(const QPixmap &icon, const QString &title, bool expandable, bool header);
    void updateFoldButton();

    QFrame *m_header = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QToolButton *m_foldButton = nullptr;
    QFrame *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QPixmap m_icon;
    bool m_expandable = true;
    bool m_expanded = true;
};

} // namespace QSint
