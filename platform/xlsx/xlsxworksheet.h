#pragma once
// One worksheet part: its cells, the rows that carry attributes, merged
// ranges and column styles. Everything else in the part (views, widths,
// page setup, drawings) is taken from the file's part and put back
// unchanged on save.
//
// A cell takes 24 bytes: its row, column and kind, its style, its number or
// the offset of its text in the workbook's TextPool, and the offset of its
// formula. Cells read from a file lie in one array in row and column order;
// cells written later out of that order in a map beside it.

#include "xlsxcell.h"
#include "xlsxcellrange.h"
#include "xlsxstore.h"
#include "xlsxstyles.h"
#include "xlsxzip.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>
#include <map>
#include <memory>

namespace QXlsx {

class SheetBuilder;
class XmlPartDevice;

// How the quick scan of a part (as it is unpacked) ended: read, left to the
// XML reader (the part is in a form the scanner does not take), or refused.
enum class PartScan { Read, OtherForm, Refused };

// What the sheets of a workbook share.
struct Book {
    Styles styles;
    bool date1904 = false;
    TextPool texts;
    QVector<quint32> sharedStrings; // offsets in texts
};

struct CellSlot {
    enum Kind : quint8 { Blank, Number, SharedString, InlineString, FormulaString, Boolean, Error, IsoDate };
    enum Bits : quint32 { ColumnMask = 0x7FFF, KindShift = 15, KindMask = 7u << 15, FormulaBit = 1u << 18,
                          StyleGivenBit = 1u << 19 };

    qint32 row = 0;
    quint32 bits = 0; // column, kind, whether it has a formula, whether the file gave its style
    qint32 style = -1;
    quint32 formula = 0; // in the texts: the formula's attributes, U+0002, its text
    union {
        double number = 0;
        quint32 index; // the text's offset, or the shared string's number
    };

    int column() const { return int(bits & ColumnMask); }
    Kind kind() const { return Kind((bits & KindMask) >> KindShift); }
    bool hasFormula() const { return bits & FormulaBit; }
    quint64 key() const { return quint64(quint32(row)) << 16 | quint64(bits & ColumnMask); }
    void setKind(Kind k) { bits = (bits & ~quint32(KindMask)) | (quint32(k) << KindShift); }
    void setHasFormula(bool on) { bits = on ? bits | FormulaBit : bits & ~quint32(FormulaBit); }
};
static_assert(sizeof(CellSlot) == 24, "a cell takes 24 bytes");

class Worksheet
{
public:
    struct ColumnStyle {
        int first;
        int last;
        int style;
    };

    Worksheet(const QString &name, const QString &partName, Book *book);
    ~Worksheet();

    QString name() const { return m_name; }
    QString partName() const { return m_partName; }

    // Reads the part (once) as `in` unpacks it, never holding it whole.
    // The slots of cells, row attributes, merged ranges and column styles
    // are taken from *itemsLeft, the characters of texts kept from
    // *textLeft. False, with *error saying why, when the part cannot be
    // unpacked, is not well-formed or goes beyond the bounds of
    // xlsxlimits.h (a text longer than a cell holds, a row or column beyond
    // Excel's, a shared string that does not exist, more than is left).
    bool load(ZipArchive::Reader &in, qint64 *itemsLeft, qint64 *textLeft, QString *error);
    bool isLoaded() const { return m_loaded; }
    void setNew();
    bool isNew() const { return m_new; }
    bool isModified() const { return m_modified; }
    // The part as UTF-8 XML, laid out as `original` (the part read, or the
    // one of a new sheet) around the rows.
    QByteArray save(const QByteArray &original) const;
    static QByteArray newSheetPart();

    const CellSlot *find(int row, int column) const;
    // Calls visit for each cell within the range, in row and column order,
    // until it returns false.
    void forEachCell(const CellRange &range, const std::function<bool(const CellSlot &)> &visit) const;
    // The cell as the public API shows it; it lives as long as the sheet.
    Cell *cellAt(int row, int column) const;
    // The cell, created when missing, marked as changed.
    CellSlot *slotForWrite(int row, int column);
    // Style a new cell inherits from its row or column.
    int defaultStyle(int row, int column) const;

    QVariant value(const CellSlot &cell) const;
    bool isDateTime(const CellSlot &cell) const;
    QString formula(const CellSlot &cell) const;
    // Sets the cell's text (of a text kind) or its formula (empty: none).
    void setText(CellSlot *cell, const QString &text);
    void setFormula(CellSlot *cell, const QString &text);

    // Before a shared formula's first cell is overwritten: the other cells
    // that share it keep their last results as plain values.
    void detachSharedFormula(const CellSlot *master);

    QList<CellRange> merges() const;
    bool addMerge(const CellRange &range);
    CellRange dimension() const;
    bool hasFormulaWritten() const { return m_formulaWritten; }
    void setFormulaWritten() { m_formulaWritten = true; }

    const Book *book() const { return m_book; }

private:
    friend class RowScanner;
    friend class SheetBuilder;

    // Reads what `device` gives with the XML reader: the whole part (rows,
    // column styles, merges), or, without rows, the part around an empty
    // sheetData. `in` is where the device's bytes come from.
    bool readPart(XmlPartDevice &device, ZipArchive::Reader &in, bool withRows, SheetBuilder &build,
                  QString *error);
    // Reads the rows with the quick scanner and the rest with the XML
    // reader, as the part is unpacked.
    PartScan quickRead(ZipArchive::Reader &in, SheetBuilder &build, QString *why);
    void clearContent();
    void noteColumn(int column);
    void writeCell(QByteArray &out, const QByteArray &prefix, const CellSlot &cell) const;
    QString formulaAttribute(const CellSlot &cell, const QString &name) const;

    struct RowInfo {
        qint32 row;
        qint32 style;  // row style when customFormat is set, else -1
        quint32 attrs; // in the texts: name, U+0001, value, U+0001, ...
    };
    const RowInfo *rowInfo(int row) const;
    // The first cell of m_cells at or after the key (row and column).
    qint64 lowerBound(quint64 key) const;
    class CellWalk;

    QString m_name;
    QString m_partName;
    Book *m_book;
    bool m_loaded = false;
    bool m_new = false;
    bool m_modified = false;
    bool m_formulaWritten = false;
    ChunkedArray<CellSlot> m_cells;       // in row and column order
    std::map<quint64, CellSlot> m_added;  // written later, out of that order
    ChunkedArray<RowInfo> m_rows;         // rows with attributes, in order
    ChunkedArray<CellRange> m_merges;
    ChunkedArray<ColumnStyle> m_columns;
    int m_firstColumn = 0; // of all cells, 0 when there are none
    int m_lastColumn = 0;
    CellRange m_mergedArea; // all merged ranges together
    mutable std::map<const CellSlot *, std::unique_ptr<Cell>> m_views;
};

// Reads the shared strings part into the book as `in` unpacks it: false,
// with *error saying why, when it cannot be unpacked, is not well-formed or
// is beyond the bounds of xlsxlimits.h.
bool readSharedStrings(ZipArchive::Reader &in, const QString &partName, Book *book, qint64 *textLeft,
                       QString *error);

// The day and the milliseconds into it of a day number.
void serialToDate(double serial, bool date1904, QDate *date, int *msOfDay);

} // namespace QXlsx
