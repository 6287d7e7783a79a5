#pragma once

#include <QToolButton>

class QAction;

namespace QSint {

// One clickable row of an ActionGroup. It stands for a QAction: clicking it
// triggers the action, and it follows the action's text, icon, tool tip,
// enabled state and visibility.
class ActionLabel : public QToolButton
{
    Q_OBJECT
public:
    explicit ActionLabel(QWidget *parent = nullptr);
    explicit ActionLabel(QAction *action, QWidget *parent = nullptr);

    // A row may be narrower than its text; the text is then cut with "…".
    QSize minimumSizeHint() const override;

protected:
    void actionEvent(QActionEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init();
    void followAction();
};

} // namespace QSint
