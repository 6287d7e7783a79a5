/*
 * Implements CellRange: parsing "A1" or "A1:C3" text through CellReference, printing it back, and
 * inclusive containment and overlap tests that all fail on an invalid range.
 */
#include "xlsxcellrange.h"
#include "xlsxcellreference.h"

#include <QStringList>

namespace QXlsx {

CellRange::CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
    : m_top(firstRow), m_left(firstColumn), m_bottom(lastRow), m_right(lastColumn)
{
}

CellRange::CellRange(const CellReference &topLeft, const CellReference &bottomRight)
    : CellRange(topLeft.row(), topLeft.column(), bottomRight.row(), bottomRight.column())
{
}

CellRange::CellRange(const QString &range)
{
    // Text with more than one colon leaves the range at its invalid defaults. A single reference
    // such as "C5" gives a one-cell range, because it is both the first and the last part.
    const QStringList parts = range.split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.size() > 2)
        return;
    const CellReference a(parts.first());
    const CellReference b(parts.last());
    if (!a.isValid() || !b.isValid())
        return;
    // Corners are normalised, so "B3:A1" gives the same range as "A1:B3".
    m_top = qMin(a.row(), b.row());
    m_bottom = qMax(a.row(), b.row());
    m_left = qMin(a.column(), b.column());
    m_right = qMax(a.column(), b.column());
}

bool CellRange::isValid() const
{
    return m_top > 0 && m_left > 0 && m_bottom >= m_top && m_right >= m_left;
}

QString CellRange::toString() const
{
    if (!isValid())
        return QString();
    const QString a = CellReference(m_top, m_left).toString();
    // A one-cell range is printed without a colon, as "C5".
    if (m_top == m_bottom && m_left == m_right)
        return a;
    return a + QLatin1Char(':') + CellReference(m_bottom, m_right).toString();
}

bool CellRange::contains(int row, int column) const
{
    return isValid() && row >= m_top && row <= m_bottom && column >= m_left && column <= m_right;
}

bool CellRange::intersects(const CellRange &o) const
{
    // Ranges overlap when they overlap on both axes; A1:B2 and B2:C3 meet at B2.
    return isValid() && o.isValid() && m_top <= o.m_bottom && o.m_top <= m_bottom
        && m_left <= o.m_right && o.m_left <= m_right;
}

} // namespace QXlsx
