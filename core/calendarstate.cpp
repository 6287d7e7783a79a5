/*
 * Holds the current year and pay period and works out, from a day of the month and the
 * ngayChuyenKy threshold, which month's pay period is current. updateCurrentPeriod looks that year
 * and month up in KY to set kyHienTai.
 */
#include "calendarstate.h"

#include "dataaccess.h"

#include <QDate>
#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

int namHienTai = 2015;
int kyHienTai = 1;
int ngayChuyenKy = 10;
int ngayCatKy = 26;

QDate currentPeriodMonth(const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    // With ngayChuyenKy at its initial 10, 10 March gives 1 February and 11 March gives 1 March.
    return today.day() <= ngayChuyenKy ? first.addMonths(-1) : first;
}

bool updateCurrentPeriod(const QDate &today)
{
    // The year comes from the date only in the month-before branch; otherwise it is namHienTai,
    // not today's year.
    int year = namHienTai;
    int month = today.month();
    if (today.day() <= ngayChuyenKy) {
        const QDate before = today.addMonths(-1);
        year = before.year();
        month = before.month();
    }
    QSqlQuery q;
    if (!Sql::exec(q, QStringLiteral("select KYID from KY where NAM = :nam and THANG = :thang"), {year, month})) {
        qDebug() << "Khong lay duoc ky" << q.lastError().text();
        return false;
    }
    if (!q.next())
        return false;
    kyHienTai = q.value(0).toInt();
    return true;
}

QDate storedDateOrToday(const QVariant &stored)
{
    const QDate date = stored.toDate();
    return date.isValid() ? date : QDate::currentDate();
}
