#include "xlsxcell.h"
#include "xlsxstyles.h"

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

QDateTime serialToDateTime(double serial, bool date1904)
{
    qint64 days;
    int msOfDay;
    splitSerial(serial, date1904, &days, &msOfDay);
    return QDateTime(epoch(date1904).addDays(days), QTime::fromMSecsSinceStartOfDay(msOfDay));
}

Cell::CellType Cell::cellType() const
{
    switch (m_kind) {
    case Blank: return BlankType;
    case Number: return NumberType;
    case IsoDate: return NumberType;
    case SharedString:
    case InlineString:
    case FormulaString: return StringType;
    case Boolean: return BooleanType;
    case Error: return ErrorType;
    }
    return BlankType;
}

bool Cell::isDateTime() const
{
    return m_kind == IsoDate || (m_kind == Number && m_styles && m_styles->isDateStyle(m_style));
}

QVariant Cell::value() const
{
    switch (m_kind) {
    case Blank:
        if (m_hasFormula)
            return QVariant(QLatin1Char('=') + m_formula);
        return QVariant();
    case Number:
        if (isDateTime()) {
            // Whole days are dates; only a time of day needs a QDateTime.
            const bool date1904 = m_date1904 && *m_date1904;
            qint64 days;
            int msOfDay;
            splitSerial(m_number, date1904, &days, &msOfDay);
            const QDate date = epoch(date1904).addDays(days);
            if (msOfDay == 0)
                return date;
            return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msOfDay));
        }
        return m_number;
    case IsoDate: {
        const QDateTime dt = QDateTime::fromString(m_text, Qt::ISODate);
        if (dt.isValid() && dt.time() == QTime(0, 0))
            return dt.date();
        if (dt.isValid())
            return dt;
        return QDate::fromString(m_text, Qt::ISODate);
    }
    case SharedString:
    case InlineString:
    case FormulaString:
    case Error:
        return m_text;
    case Boolean:
        return m_number != 0;
    }
    return QVariant();
}

Format Cell::format() const
{
    return m_styles ? m_styles->formatOf(m_style) : Format();
}

} // namespace QXlsx
