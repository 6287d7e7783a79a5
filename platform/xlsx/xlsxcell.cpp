#include "xlsxcell.h"
#include "xlsxstyles.h"

#include <cmath>

namespace QXlsx {

namespace {
const QDateTime &epoch1900()
{
    static const QDateTime e(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return e;
}
const QDateTime &epoch1904()
{
    static const QDateTime e(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return e;
}
} // namespace

double dateTimeToSerial(const QDateTime &dt, bool date1904)
{
    const QDateTime utc(dt.date(), dt.time(), Qt::UTC);
    const qint64 ms = (date1904 ? epoch1904() : epoch1900()).msecsTo(utc);
    double serial = double(ms) / 86400000.0;
    // Day numbers before 1 March 1900 count the non-existent 29 Feb 1900.
    if (!date1904 && serial < 61)
        serial -= 1;
    return serial;
}

QDateTime serialToDateTime(double serial, bool date1904)
{
    if (!date1904 && serial < 61)
        serial += 1;
    const qint64 ms = qint64(std::llround(serial * 86400000.0));
    const QDateTime utc = (date1904 ? epoch1904() : epoch1900()).addMSecs(ms);
    return QDateTime(utc.date(), utc.time());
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
            const QDateTime dt = serialToDateTime(m_number, m_date1904 && *m_date1904);
            if (dt.time() == QTime(0, 0))
                return dt.date();
            return dt;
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
