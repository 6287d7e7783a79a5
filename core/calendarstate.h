#pragma once

// The current year and pay period that the desks work in. GUI thread only.

// The current calendar year; today's year once a main window or a TienIch
// has been built.
extern int namHienTai;
// KYID of the current pay period (a row of KY).
extern int kyHienTai;
// Up to and including this day of the month the previous month's pay period
// is still the current one.
extern int ngayChuyenKy;
// A pay period runs from this day of the previous month to this day of its
// month.
extern int ngayCatKy;

class QDate;
class QVariant;

// The date a window shows (and its save stores) for a date column of a
// stored record: the one stored, or today when the record holds none, never
// a date edit's placeholder nor the date of a record shown before.
QDate storedDateOrToday(const QVariant &stored);

// The month (as the first day of it) whose pay period is current on the given
// day: up to and including day ngayChuyenKy the previous month's.
QDate currentPeriodMonth(const QDate &today);

// Sets kyHienTai to the KYID of the KY row of the current period (year
// namHienTai and today's month, or the previous month's year and month up to
// day ngayChuyenKy). Leaves it unchanged and returns false when there is no
// such row or the query fails.
bool updateCurrentPeriod(const QDate &today);
