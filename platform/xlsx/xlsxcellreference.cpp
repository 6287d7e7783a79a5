/*
 * Parses and prints cell addresses such as "$B$2" or "AH3" with a bijective base-26 column,
 * letters A..Z as digits 1..26, so "AH" is 1*26+8 = 34; a reference that fails to parse keeps row
 * and column -1 and is invalid.
 */
#include "xlsxcellreference.h"

namespace QXlsx {

// Accepts an optional "$", one to three ASCII letters, an optional "$" and one to seven digits,
// nothing more; at most "ZZZ" = 18278 columns and 9999999 rows, and "A0" parses but stays invalid
// since isValid wants both above 0.
CellReference::CellReference(const QString &cell)
{
    int i = 0;
    const int n = cell.size();
    if (i < n && cell.at(i) == QLatin1Char('$'))
        ++i;
    int col = 0;
    int letters = 0;
    while (i < n && cell.at(i).isLetter() && cell.at(i).unicode() < 128) {
        col = col * 26 + (cell.at(i).toUpper().unicode() - 'A' + 1);
        ++i;
        if (++letters > 3)
            return;
    }
    if (i < n && cell.at(i) == QLatin1Char('$'))
        ++i;
    int row = 0;
    int digits = 0;
    while (i < n && cell.at(i).isDigit()) {
        row = row * 10 + cell.at(i).digitValue();
        ++i;
        if (++digits > 7)
            return;
    }
    if (i != n || letters == 0 || digits == 0)
        return;
    m_row = row;
    m_column = col;
}

QString CellReference::toString() const
{
    if (!isValid())
        return QString();
    return columnName(m_column) + QString::number(m_row);
}

int CellReference::columnFromName(const QString &letters)
{
    int col = 0;
    for (QChar c : letters) {
        if (!c.isLetter())
            return 0;
        col = col * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return col;
}

// Each step takes the last letter from column-1, e.g. 34: rem 7 gives "H", then 33/26 = 1 gives
// "A", so "AH"; zero or negative gives an empty name.
QString CellReference::columnName(int column)
{
    QString name;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        name.prepend(QChar('A' + rem));
        column = (column - 1) / 26;
    }
    return name;
}

} // namespace QXlsx
