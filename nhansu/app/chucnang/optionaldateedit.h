#pragma once
// A date edit for a date an employee's record may not hold (an identity
// card's issue date, a health-insurance card's start). Without a date it
// shows blank, and a save that reads optionalDate() gets no date: a date the
// clerk did not set is never stored as today or as the edit's first date.
// The clerk sets one as in any date edit: a digit typed, an arrow step or the
// wheel starts from today, and the calendar opens on today's month. Tabbing
// through the blank edit leaves it blank.
//
// The forms get it through Designer's widget promotion.

#include <QDate>
#include <QDateEdit>

class OptionalDateEdit : public QDateEdit
{
public:
    explicit OptionalDateEdit(QWidget *parent = nullptr);

    // The date shown, or an invalid date while the edit is blank.
    QDate optionalDate() const;
    // Shows the date; an invalid date leaves the edit blank.
    void setOptionalDate(const QDate &date);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Blank is the edit's minimum date, shown as its special text.
    bool blank() const { return date() == minimumDate(); }
};
