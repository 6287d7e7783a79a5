/*
 * Constructing the helper stores the year of today's system date in namHienTai.
 */
#include "tienich.h"

#include "calendarstate.h"

#include <QDate>

TienIch::TienIch()
{
    namHienTai = QDate::currentDate().year();
}
