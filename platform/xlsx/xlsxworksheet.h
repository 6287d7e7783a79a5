#pragma once
// One worksheet part: its rows of cells, merged ranges and column styles.
// Everything else in the part (views, widths, page setup, drawings) is kept
// as written in the file and put back unchanged on save.

#include "xlsxcell.h"
#include "xlsxcellrange.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

namespace QXlsx {

class Styles;

class Worksheet
{
public:
    struct Row {
        QXmlStreamAttributes attributes; // as in the file, without r and spans
        int style = -1;                  // row style when customFormat is set
        QMap<int, Cell> cells;
    };
    struct ColumnStyle {
        int first;
        int last;
        int style;
    };

    Worksheet(const QString &name, const QString &partName, const Styles *styles, const bool *date1904);

    QString name() const { return m_name; }
    QString partName() const { return m_partName; }

    // Reads the part (once); shared strings give the text of "s" cells. The
    // cells and row attributes read are taken from *cellsLeft. False, with
    // *error saying why, when the part is not well-formed or goes beyond
    // the bounds of xlsxlimits.h (a text longer than a cell holds, a row or
    // column beyond Excel's, a shared string that does not exist, more
    // cells than *cellsLeft).
    bool load(const QByteArray &xml, const QStringList &sharedStrings, qint64 *cellsLeft, QString *error);
    bool isLoaded() const { return m_loaded; }
    void setNew();
    bool isModified() const { return m_modified; }
    // The part as UTF-8 XML; the original bytes when nothing changed.
    QByteArray save() const;

    Cell *cellAt(int row, int column);
    // The cell, created when missing, marked as changed.
    Cell *cellForWrite(int row, int column);
    // Style a new cell inherits from its row or column.
    int defaultStyle(int row, int column) const;

    // Before a shared formula's first cell is overwritten: the other cells
    // that share it keep their last results as plain values.
    void detachSharedFormula(const Cell *master);

    const QList<CellRange> &merges() const { return m_merges; }
    bool addMerge(const CellRange &range);
    CellRange dimension() const;
    bool hasFormulaWritten() const { return m_formulaWritten; }
    void setFormulaWritten() { m_formulaWritten = true; }

private:
    // Reads the part with the XML reader (rows, column styles, merges).
    bool readPart(const QByteArray &xml, const QStringList &sharedStrings, qint64 *cellsLeft, QString *error);
    void writeCell(QByteArray &out, const QByteArray &prefix, int row, int column, const Cell &cell) const;

    QString m_name;
    QString m_partName;
    const Styles *m_styles;
    const bool *m_date1904;
    QByteArray m_original;
    bool m_loaded = false;
    bool m_modified = false;
    bool m_formulaWritten = false;
    QMap<int, Row> m_rows;
    QList<CellRange> m_merges;
    QVector<ColumnStyle> m_columns;
};

} // namespace QXlsx
