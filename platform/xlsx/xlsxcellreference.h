#pragma once
// A cell address: 1-based row and column, written as "A1", "AH3", "$B$2".

#include <QString>

namespace QXlsx {

class CellReference
{
public:
    CellReference() = default;
    CellReference(int row, int column) : m_row(row), m_column(column) {}
    explicit CellReference(const QString &cell);

    int row() const { return m_row; }
    int column() const { return m_column; }
    bool isValid() const { return m_row > 0 && m_column > 0; }
    QString toString() const;

    // "A" -> 1, "Z" -> 26, "AA" -> 27; 0 for no letters.
    static int columnFromName(const QString &letters);
    static QString columnName(int column);

private:
    int m_row = -1;
    int m_column = -1;
};

} // namespace QXlsx
