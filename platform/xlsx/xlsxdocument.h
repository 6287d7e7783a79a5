#pragma once
// A workbook (.xlsx): open a file or template, choose a worksheet, read and
// write cells with formats, merge cells, save.
//
//   QXlsx::Document doc(appDir + "/reports/mau_sinh_nhat.xlsx");
//   QXlsx::Format grid;
//   grid.setBorderStyle(QXlsx::Format::BorderThin);
//   doc.write(5, 1, 1, grid);
//   doc.write("G1", QStringLiteral("Ngày lập: 1/3/2017"));
//   if (!doc.saveAs(fileName)) ... doc.errorString()
//
// Rows and columns count from 1. A file that is missing or cannot be read
// gives an empty workbook with one sheet "Sheet1" (isLoadPackage() is then
// false and errorString() says why). Writing with an empty Format keeps the
// style the template gives the cell; a non-empty Format is laid over it.
// Texts that begin with "=" are written as formulas.

#include "xlsxcell.h"
#include "xlsxcellrange.h"
#include "xlsxcellreference.h"
#include "xlsxformat.h"

#include <QScopedPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace QXlsx {

class DocumentPrivate;

class Document
{
public:
    Document();
    explicit Document(const QString &fileName);
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // True when the workbook was read from its file.
    bool isLoadPackage() const;
    QString errorString() const;
    QString fileName() const;

    QStringList sheetNames() const;
    // Makes the named sheet current; false (the current sheet unchanged) when
    // the workbook has no such sheet.
    bool selectSheet(const QString &name);
    QString currentSheetName() const;

    // Empty QVariant when the cell does not exist or holds nothing.
    QVariant read(int row, int column) const;
    QVariant read(const QString &cell) const;
    // Calls visit(row, column, value) for each cell the current sheet holds
    // within the range, row by row and in a row column by column, the value
    // as read() gives it; stops when visit returns false. Places of the
    // range without a cell are not visited, so the time goes with the cells
    // of the range's rows, not with its area.
    void readCells(const CellRange &range,
                   const std::function<bool(int row, int column, const QVariant &value)> &visit) const;
    // The cell, or nullptr when the sheet has none there.
    Cell *cellAt(int row, int column) const;
    Cell *cellAt(const QString &cell) const;

    // Values: QString (a leading "=" makes a formula), int, qint64, double,
    // float, bool, QDate, QDateTime, QTime; an empty or null value leaves the
    // cell blank with its format. False for a cell outside the sheet's limits.
    bool write(int row, int column, const QVariant &value, const Format &format = Format());
    bool write(const QString &cell, const QVariant &value, const Format &format = Format());

    // Merges the range (the top-left cell keeps its value); a non-empty
    // format is laid on every cell of the range. False for a single cell, an
    // invalid range or one that overlaps a merged range.
    bool mergeCells(const CellRange &range, const Format &format = Format());
    QList<CellRange> mergedCells() const;
    // The used area of the current sheet (invalid when it is empty).
    CellRange dimension() const;

    // Saves to the file the workbook was opened from.
    bool save();
    // Saves to another file; the document then belongs to that file.
    bool saveAs(const QString &fileName);

private:
    QScopedPointer<DocumentPrivate> d;
};

} // namespace QXlsx
