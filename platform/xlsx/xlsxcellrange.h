/*
 * Declares CellRange, a value type holding the corners of an inclusive rectangle with equality
 * comparison; the row and column counts are derived from the corners and give 0 for an invalid
 * range.
 */
#pragma once
// A rectangle of cells: first row, first column, last row, last column
// (1-based, inclusive), written as "A1:C3".

#include <QString>

namespace QXlsx {

class CellReference;

class CellRange
{
public:
    CellRange() = default;
    CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn);
    CellRange(const CellReference &topLeft, const CellReference &bottomRight);
    explicit CellRange(const QString &range);

    int firstRow() const { return m_top; }
    int firstColumn() const { return m_left; }
    int lastRow() const { return m_bottom; }
    int lastColumn() const { return m_right; }
    // Bounds are inclusive, so A1:C3 counts 3 rows and 3 columns.
    int rowCount() const { return isValid() ? m_bottom - m_top + 1 : 0; }
    int columnCount() const { return isValid() ? m_right - m_left + 1 : 0; }
    bool isValid() const;
    QString toString() const;

    bool contains(int row, int column) const;
    bool intersects(const CellRange &other) const;

    bool operator==(const CellRange &o) const
    {
        return m_top == o.m_top && m_left == o.m_left && m_bottom == o.m_bottom && m_right == o.m_right;
    }
    bool operator!=(const CellRange &o) const { return !(*this == o); }

private:
    // These defaults fail isValid because the top is not above 0, so a default range has no rows
    // or columns, contains nothing, intersects nothing and prints as an empty string.
    int m_top = -1;
    int m_left = -1;
    int m_bottom = -2;
    int m_right = -2;
};

} // namespace QXlsx
