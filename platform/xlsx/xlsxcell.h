#pragma once
// One cell of a worksheet as the workbook holds it. Cells belong to their
// Document; a pointer from Document::cellAt stays valid as long as the
// document, and shows the cell as it is written.

#include "xlsxformat.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace QXlsx {

class Worksheet;
struct CellSlot;

class Cell
{
public:
    enum CellType { BlankType, NumberType, StringType, BooleanType, ErrorType };

    CellType cellType() const;
    // The content: text, a number (double), a bool, or for numbers shown as
    // dates a QDate (whole days) or QDateTime. A formula gives its last
    // computed result when the file holds one, else "=" and its text.
    QVariant value() const;
    bool hasFormula() const;
    QString formula() const;
    bool isDateTime() const;
    // The cell's look as a Format (only the properties this layer knows).
    Format format() const;

private:
    friend class Worksheet;
    Cell(const Worksheet *sheet, const CellSlot *slot) : m_sheet(sheet), m_slot(slot) {}

    const Worksheet *m_sheet;
    const CellSlot *m_slot;
};

// Conversions between dates and the workbook's day numbers (no time zone is
// involved: a date and time of day give the same number everywhere).
double dateTimeToSerial(const QDateTime &dt, bool date1904 = false);
double dateTimeToSerial(const QDate &date, const QTime &time, bool date1904 = false);
QDateTime serialToDateTime(double serial, bool date1904 = false);

} // namespace QXlsx
