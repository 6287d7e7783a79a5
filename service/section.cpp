/*
 * A collapsible panel made of a checkable arrow button, a horizontal rule and a scroll area
 * holding the body. Clicking the button runs one parallel animation group forward to open the
 * panel or backward to close it. The group animates the widget's minimum and maximum height
 * together with the body's maximum height. setBodyLayout must be called before the first toggle,
 * because it sets the start values, end values and durations that the group then plays.
 */
#include "section.h"

#include <QFrame>
#include <QGridLayout>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QToolButton>

Section::Section(const QString &title, int durationMs, QWidget *parent)
    : QWidget(parent), durationMs(durationMs)
{
    expandButton = new QToolButton(this);
    titleRule = new QFrame(this);
    heightAnimation = new QParallelAnimationGroup(this);
    bodyArea = new QScrollArea(this);
    // The layout is created without a parent; setLayout below hands it to this widget.
    gridLayout = new QGridLayout;

    expandButton->setStyleSheet(QStringLiteral("QToolButton {border: none;}"));
    expandButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    expandButton->setArrowType(Qt::RightArrow);
    expandButton->setText(title);
    expandButton->setCheckable(true);
    // Unchecked, with the right arrow, matches the body's zero height set below.
    expandButton->setChecked(false);

    titleRule->setFrameShape(QFrame::HLine);
    titleRule->setFrameShadow(QFrame::Sunken);
    titleRule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    bodyArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Folded to start with.
    bodyArea->setMaximumHeight(0);
    bodyArea->setMinimumHeight(0);

    // The order here matters: setBodyLayout treats every animation but the last as the widget's
    // own height and the last as the body's height.
    heightAnimation->addAnimation(new QPropertyAnimation(this, "minimumHeight"));
    heightAnimation->addAnimation(new QPropertyAnimation(this, "maximumHeight"));
    heightAnimation->addAnimation(new QPropertyAnimation(bodyArea, "maximumHeight"));

    gridLayout->setVerticalSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(expandButton, 0, 0, 1, 1, Qt::AlignLeft);
    // Grid column 1 is left empty, so the button keeps its width and the rule takes the rest of
    // the row.
    gridLayout->addWidget(titleRule, 0, 2, 1, 1);
    gridLayout->addWidget(bodyArea, 1, 0, 1, 3);
    setLayout(gridLayout);

    connect(expandButton, &QToolButton::clicked, this, &Section::toggle);
}

void Section::toggle(bool checked)
{
    expandButton->setArrowType(checked ? Qt::DownArrow : Qt::RightArrow);
    heightAnimation->setDirection(checked ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    // KeepWhenStopped keeps the group alive after it finishes, so every click reuses it. Backward
    // plays from the end values to the start values.
    heightAnimation->start(QAbstractAnimation::KeepWhenStopped);
}

void Section::setBodyLayout(QLayout *layout)
{
    // A widget takes a new layout only once the old one is gone.
    delete bodyArea->layout();
    bodyArea->setLayout(layout);

    // Taking away the body's current maximum height leaves the height of the title row alone. For
    // example, a hint of 30 with the body at 0 gives 30; a hint of 230 with an open body of 200
    // also gives 30.
    const int foldedHeight = sizeHint().height() - bodyArea->maximumHeight();
    const int bodyHeight = layout->sizeHint().height();
    // The last animation is the body's own; the loop covers the widget's two.
    const int last = heightAnimation->animationCount() - 1;
    for (int i = 0; i < last; ++i) {
        auto *animation = static_cast<QPropertyAnimation *>(heightAnimation->animationAt(i));
        animation->setDuration(durationMs);
        animation->setStartValue(foldedHeight);
        // With a title row of 30 and a body hint of 200, the widget runs from 30 to 230 while the
        // body runs from 0 to 200.
        animation->setEndValue(foldedHeight + bodyHeight);
    }
    auto *body = static_cast<QPropertyAnimation *>(heightAnimation->animationAt(last));
    body->setDuration(durationMs);
    body->setStartValue(0);
    body->setEndValue(bodyHeight);
}
