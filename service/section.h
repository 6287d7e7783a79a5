#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QGridLayout;
class QLayout;
class QParallelAnimationGroup;
class QScrollArea;
class QToolButton;

// A titled group whose body folds open and shut: an arrow button with the
// title and a rule beside it, the body below in a scroll area. Clicking the
// button animates the widget's and the body's heights together.
class Section : public QWidget
{
    Q_OBJECT

public:
    Section(const QString &title, int durationMs, QWidget *parent = nullptr);

    // Makes `layout` the body (replacing the one before) and computes the
    // animation ranges from its size hint; call again when the body changes.
    void setBodyLayout(QLayout *layout);

private:
    void toggle(bool checked);

    QToolButton *expandButton;
    QFrame *titleRule;
    QParallelAnimationGroup *heightAnimation;
    QScrollArea *bodyArea;
    QGridLayout *gridLayout;
    int durationMs;
};
