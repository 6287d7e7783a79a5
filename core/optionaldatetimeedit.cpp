#include "optionaldatetimeedit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

OptionalDateTimeEdit::OptionalDateTimeEdit(QWidget *parent) : QDateTimeEdit(parent)
{
    // Blank is the edit's least value, a day no record of these desks
    // holds, shown as the special text.
    setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    setSpecialValueText(QStringLiteral(" "));
    setDateTime(minimumDateTime());
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &OptionalDateTimeEdit::changed);
}

QDate OptionalDateTimeEdit::optionalDate() const
{
    return isBlank() ? QDate() : date();
}

QDateTime OptionalDateTimeEdit::optionalDateTime() const
{
    return isBlank() ? QDateTime() : dateTime();
}

void OptionalDateTimeEdit::setOptionalDate(const QDate &date)
{
    setOptionalDateTime(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime());
}

void OptionalDateTimeEdit::setOptionalDateTime(const QDateTime &dateTime)
{
    setDateTime(dateTime.isValid() ? dateTime : minimumDateTime());
}

void OptionalDateTimeEdit::startNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    setDateTime(QDateTime(now.date(), showsTime() ? QTime(now.time().hour(), now.time().minute()) : QTime(0, 0)));
}

void OptionalDateTimeEdit::stepBy(int steps)
{
    // The first step out of blank lands on today (now), not on the day
    // after the least value.
    if (isBlank()) {
        startNow();
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled OptionalDateTimeEdit::stepEnabled() const
{
    return isBlank() && !isReadOnly() ? (StepUpEnabled | StepDownEnabled) : QDateTimeEdit::stepEnabled();
}

void OptionalDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    if (isBlank() && !isReadOnly()) {
        // Nothing to erase: the blank text stays.
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            event->accept();
            return;
        }
        // The blank text takes no typing: a digit typed into it starts the
        // date from today (now), its first section taking the digit as in
        // any date edit.
        if (!event->text().isEmpty() && event->text().at(0).isDigit()) {
            startNow();
            setCurrentSectionIndex(0);
            setSelectedSection(currentSection());
        }
    }
    QDateTimeEdit::keyPressEvent(event);
}

void OptionalDateTimeEdit::mousePressEvent(QMouseEvent *event)
{
    // A date edit with a calendar takes a press on its frame, around the
    // text, for a step: on a blank edit only the calendar's arrow answers a
    // press, so that a click alone sets no date.
    if (isBlank() && calendarPopup()) {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        if (style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->pos(), this)
            != QStyle::SC_ComboBoxArrow) {
            event->ignore();
            return;
        }
    }
    QDateTimeEdit::mousePressEvent(event);
    calendarOnToday();
}

void OptionalDateTimeEdit::wheelEvent(QWheelEvent *event)
{
    // The wheel turned over a blank edit the clerk is not in scrolls the
    // window on, setting no date.
    if (isBlank() && !hasFocus()) {
        event->ignore();
        return;
    }
    QDateTimeEdit::wheelEvent(event);
}

void OptionalDateTimeEdit::calendarOnToday()
{
    if (!calendarPopup() || !calendarWidget() || !calendarWidget()->isVisible())
        return;
    // The calendar of a blank edit opens on today's month, not on the least
    // value's; the edit stays blank until the clerk picks a day.
    m_calendarFromBlank = isBlank();
    if (m_calendarFromBlank) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
}

void OptionalDateTimeEdit::changed(const QDateTime &dateTime)
{
    // The blank's day at any hour is blank, and shows so: a date stepped or
    // typed back to it is read as none, never shown as a date.
    if (dateTime.date() == minimumDate()) {
        if (dateTime != minimumDateTime())
            setDateTime(minimumDateTime());
        return;
    }
    if (!m_calendarFromBlank)
        return;
    m_calendarFromBlank = false;
    // A day picked in the calendar of a blank edit comes at the blank's
    // hour: the edit that shows a time takes the present time instead.
    if (showsTime() && calendarWidget() && calendarWidget()->isVisible()) {
        const QTime now = QTime::currentTime();
        setDateTime(QDateTime(dateTime.date(), QTime(now.hour(), now.minute())));
    }
}
