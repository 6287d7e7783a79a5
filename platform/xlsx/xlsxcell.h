#pragma once
// One cell of a worksheet as the workbook holds it. Cells belong to their
// Document; a pointer from Document::cellAt stays valid until that cell is
// written again or the document is destroyed.

#include "xlsxformat.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QXmlStreamAttributes>

namespace QXlsx {

class Styles;

class Cell
{
public:
    enum CellType { BlankType, NumberType, StringType, BooleanType, ErrorType };

    CellType cellType() const;
    // The content: text, a number (double), a bool, or for numbers shown as
    // dates a QDate (whole days) or QDateTime. A formula gives its last
    // computed result when the file holds one, else "=" and its text.
    QVariant value() const;
    bool hasFormula() const { return m_hasFormula; }
    QString formula() const { return m_formula; }
    bool isDateTime() const;
    // The cell's look as a Format (only the properties this layer knows).
    Format format() const;

private:
    friend class Worksheet;
    friend class Document;
    friend class RowScanner;

    enum Kind { Blank, Number, SharedString, InlineString, FormulaString, Boolean, Error, IsoDate };

    const Styles *m_styles = nullptr;
    const bool *m_date1904 = nullptr;
    int m_style = -1;
    Kind m_kind = Blank;
    double m_number = 0;
    QString m_text;
    int m_sst = -1;
    bool m_hasFormula = false;
    QString m_formula;
    QXmlStreamAttributes m_formulaAttrs;
};

// Conversions between dates and the workbook's day numbers (no time zone is
// involved: a date and time of day give the same number everywhere).
double dateTimeToSerial(const QDateTime &dt, bool date1904 = false);
double dateTimeToSerial(const QDate &date, const QTime &time, bool date1904 = false);
QDateTime serialToDateTime(double serial, bool date1904 = false);

} // namespace QXlsx
