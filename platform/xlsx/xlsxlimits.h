#pragma once
// What a workbook may hold when it is read. Workbooks come from outside (a
// user opens what he was sent), so a file beyond these bounds is refused
// with a message naming the file and the bound instead of being read on:
// no real workbook comes near them, and within them no file can exhaust the
// memory of the program, nor hold it for long: reading takes time in step
// with the bytes unpacked, which the bounds below limit.
//
// The memory of reading a workbook at every bound at once (a workbook made
// so takes 594 MiB: tests/platform_xlsx/tst_xlsx_memory.cpp):
//
//   the program itself                                           20 MiB
//   the zip directory (4 MiB) as libzip and ZipArchive index it   35 MiB
//   the part being read: parts are read one at a time as they
//   are unpacked, never whole (but the style sheet), the quick
//   scanner holding the part's beginning and a window of whole
//   cells (up to maxScanWindow each), the XML reader a piece
//   (up to maxXmlPiece, as UTF-16 twice that) and what is
//   unpacked ahead of it                                         10 MiB
//   10,000 sheets at about 1 KiB besides their slots              10 MiB
//   12,000,000 slots of cells at 24 bytes (a row's attributes, a
//   merged range or a column style takes one and less)          275 MiB
//   64,000,000 characters of text at 2 bytes, in blocks of 2 MiB
//   that a text never spans                                      129 MiB
//   10,000,000 shared strings at 4 bytes                          38 MiB
//   the style sheet (16 MiB) kept until a write needs it, and
//   up to 3.4 million cell styles at 20 bytes                     80 MiB
//                                                               -------
//                                                                597 MiB
//
// Rows and cells a part lists out of order are sorted once the part is
// read, through an index of 6 bytes a cell (69 MiB). A write holds whole
// the parts it rewrites. Every bound passed is named in the message of the
// refused file.

#include <QString>
#include <QtGlobal>

namespace QXlsx {
namespace Limits {

// The zip directory (the list of entries at the end of the file), which the
// zip library holds whole while the file is open: a few KiB in a real
// workbook, some 3 MiB in one with the most sheets below.
constexpr qint64 maxDirectorySize = qint64(4) << 20;
// One entry of the zip container, unpacked. A part is parsed as it is
// unpacked, not held, so this bounds the time of reading it rather than
// the memory: a sheet of all 1,048,576 rows of 10 number columns as
// openpyxl writes it takes 401 MiB (78 %), one of 5 columns 211 MiB.
constexpr qint64 maxPartSize = qint64(512) << 20;
// All entries together, and all parts parsed (a part named by two sheets
// counts twice).
constexpr qint64 maxTotalSize = qint64(512) << 20;
// Uncompressed bytes per compressed byte of an entry, checked once the
// entry has given more than ratioFrom bytes: real sheet parts shrink by a
// factor of 5 to 30, a bomb by up to a thousand.
constexpr qint64 maxRatio = 200;
constexpr qint64 ratioFrom = qint64(1) << 20;
// Excel's own limits.
constexpr int maxTextLength = 32767;
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;
// Slots of the cells of all sheets, together with those of the rows that
// have attributes, the merged ranges and the column styles, each of which
// takes no more than a cell. A sheet sets its slots aside a chunk at a
// time (16 to 4,096 of them), and each chunk counts whole: a sheet of all
// 1,048,576 rows of 10 columns, its rows with attributes as Excel writes
// them, takes 11,534,336.
constexpr qint64 maxCells = 12000000;
// Shared strings (the workbook's table of cell texts).
constexpr qint64 maxSharedStrings = 10000000;
// Characters of all texts kept: the names of the sheets and of their
// parts, the relationships' ids, shared strings, cell texts, formulas and
// the attributes of rows and formulas (each text counts one more). The
// texts of the style sheet stay within its own bound.
constexpr qint64 maxTextTotal = 64000000;
// Sheets of one workbook.
constexpr int maxSheets = 10000;
// The style sheet: real ones stay below a few MiB.
constexpr qint64 maxStylesSize = qint64(16) << 20;
// Nesting of the elements of a part read by the XML reader.
constexpr int maxXmlDepth = 256;
// The longest piece of a part read by the XML reader (a tag with its
// attributes, a run of text, a comment), and of all tags open at once: the
// reader holds a piece whole, a cell text of 32,767 characters takes at
// most a third of it.
constexpr qint64 maxXmlPiece = qint64(1) << 20;
// What the quick scanners of sheet rows and shared strings hold of a part
// at once: its beginning, up to the rows or strings, and the bytes after
// the last whole cell or string read. A part where either grows longer
// (no real one comes near) is read by the XML reader instead.
constexpr qint64 maxScanWindow = qint64(4) << 20;

// A count with dots between thousands, as the messages write it.
inline QString number(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// A byte count in MiB, as the messages write it.
inline QString mebibytes(qint64 bytes)
{
    return number(bytes >> 20) + QStringLiteral(" MiB");
}

// Why a workbook is not read when its texts pass maxTextTotal.
inline QString tooMuchText()
{
    return QStringLiteral("chữ trong sổ (tên trang, ô, chuỗi dùng chung, công thức) dài hơn %1 ký tự cộng lại, "
                          "quá giới hạn %1 ký tự")
        .arg(number(maxTextTotal));
}

// The message of a workbook that is not read: the file, then why.
inline QString readError(const QString &fileName, const QString &why)
{
    return QStringLiteral("Không đọc được sổ Excel %1: %2.").arg(fileName, why);
}

} // namespace Limits
} // namespace QXlsx
