#include "xlsxcell.h"
#include "xlsxworksheet.h"

#include <cmath>

namespace QXlsx {

namespace {
// Day 0 of each date system. Day numbers are counted on the calendar alone:
// no time zone is consulted, so a date always gives the same number.
QDate epoch(bool date1904)
{
    return date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
}

const qint64 kMsPerDay = 86400000;

// The whole days and the milliseconds into the day of a day number.
void splitSerial(double serial, bool date1904, qint64 *days, int *msOfDay)
{
    if (!date1904 && serial < 61)
        serial += 1;
    const qint64 ms = qint64(std::llround(serial * 86400000.0));
    qint64 d = ms / kMsPerDay;
    qint64 rest = ms % kMsPerDay;
    if (rest < 0) {
        rest += kMsPerDay;
        --d;
    }
    *days = d;
    *msOfDay = int(rest);
}
} // namespace

double dateTimeToSerial(const QDate &date, const QTime &time, bool date1904)
{
    const qint64 ms = epoch(date1904).daysTo(date) * kMsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
    double serial = double(ms) / 86400000.0;
    // Day numbers before 1 March 1900 count the non-existent 29 Feb 1900.
    if (!date1904 && serial < 61)
        serial -= 1;
    return serial;
}

double dateTimeToSerial(const QDateTime &dt, bool date1904)
{
    return dateTimeToSerial(dt.date(), dt.time(), date1904);
}

void serialToDate(double serial, bool date1904, QDate *date, int *msOfDay)
{
    qint64 days;
    splitSerial(serial, date1904, &days, msOfDay);
    *date = epoch(date1904).addDays(days);
}

QDateTime serialToDateTime(double serial, bool date1904)
{
    qint64 days;
    int msOfDay;
    splitSerial(serial, date1904, &days, &msOfDay);
    return QDateTime(epoch(date1904).addDays(days), QTime::fromMSecsSinceStartOfDay(msOfDay));
}

Cell::CellType Cell::cellType() const
{
    switch (m_slot->kind()) {
    case CellSlot::Blank: return BlankType;
    case CellSlot::Number: return NumberType;
    case CellSlot::IsoDate: return NumberType;
    case CellSlot::SharedString:
    case CellSlot::InlineString:
    case CellSlot::FormulaString: return StringType;
    case CellSlot::Boolean: return BooleanType;
    case CellSlot::Error: return ErrorType;
    }
    return BlankType;
}

QVariant Cell::value() const
{
    return m_sheet->value(*m_slot);
}

bool Cell::hasFormula() const
{
    return m_slot->hasFormula();
}

QString Cell::formula() const
{
    return m_sheet->formula(*m_slot);
}

bool Cell::isDateTime() const
{
    return m_sheet->isDateTime(*m_slot);
}

Format Cell::format() const
{
    return m_sheet->book()->styles.formatOf(m_slot->style);
}

} // namespace QXlsx
