#pragma once
// The date edit, or date-and-time edit, of a date a record may not hold: an
// employee's identity card issue date, a health-insurance card's start, a
// repair order's hand-back time. Without a date it shows blank, and a save
// that reads optionalDate() or optionalDateTime() gets none: a date the
// clerk did not set is never stored as today, as now or as the edit's first
// date.
//
// The clerk sets one as in any date edit. A digit typed, an arrow or page
// step, or the wheel of the focused edit starts it from today, or from the
// present time to the minute when the edit shows a time, the typed digit
// going on into the first section. The calendar of a blank edit opens on
// today's month, and the edit stays blank until the clerk picks a day; an
// edit that shows a time takes the day picked at the present time to the
// minute, so that the clerk only corrects the hour if he must. A click in
// the edit, tabbing through it, Backspace and Delete leave it blank: a stray
// click never sets a date that the clerk then cannot clear.
//
// Whether it shows a time is the display format's to say, as for any
// QDateTimeEdit. The forms get it through Designer's widget promotion and
// give its format.

#include <QDate>
#include <QDateTime>
#include <QDateTimeEdit>

class OptionalDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit OptionalDateTimeEdit(QWidget *parent = nullptr);

    // True while the edit shows no date.
    bool isBlank() const { return date() == minimumDate(); }
    // The date (and time) shown, or an invalid one while the edit is blank.
    QDate optionalDate() const;
    QDateTime optionalDateTime() const;
    // Shows the date (and time); an invalid one leaves the edit blank.
    void setOptionalDate(const QDate &date);
    void setOptionalDateTime(const QDateTime &dateTime);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool showsTime() const { return displayedSections() & TimeSections_Mask; }
    // Sets the edit to today, or to the present time to the minute.
    void startNow();
    // After the clerk's click: a calendar opened on a blank edit shows
    // today's month.
    void calendarOnToday();
    void changed(const QDateTime &dateTime);

    // The calendar was opened on the blank edit: the day picked in it takes
    // the present time.
    bool m_calendarFromBlank = false;
};
