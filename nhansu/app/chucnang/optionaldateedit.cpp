#include "optionaldateedit.h"

#include <QCalendarWidget>
#include <QKeyEvent>

OptionalDateEdit::OptionalDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
}

QDate OptionalDateEdit::optionalDate() const
{
    return blank() ? QDate() : date();
}

void OptionalDateEdit::setOptionalDate(const QDate &date)
{
    setDate(date.isValid() ? date : minimumDate());
}

void OptionalDateEdit::stepBy(int steps)
{
    // The first step out of blank lands on today, not on the day after the
    // minimum date.
    if (blank()) {
        setDate(QDate::currentDate());
        return;
    }
    QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled OptionalDateEdit::stepEnabled() const
{
    return blank() ? (StepUpEnabled | StepDownEnabled) : QDateEdit::stepEnabled();
}

void OptionalDateEdit::keyPressEvent(QKeyEvent *event)
{
    // The blank text takes no typing: a digit typed into it starts a date
    // from today, its first section taking the digit as in any date edit.
    if (blank() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        setDate(QDate::currentDate());
        setCurrentSectionIndex(0);
        setSelectedSection(currentSection());
    }
    QDateEdit::keyPressEvent(event);
}

void OptionalDateEdit::mousePressEvent(QMouseEvent *event)
{
    QDateEdit::mousePressEvent(event);
    // The calendar of a blank edit opens on today's month, not on the
    // minimum date's; the edit stays blank until the clerk picks a day.
    if (blank() && calendarPopup() && calendarWidget()->isVisible()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
}
