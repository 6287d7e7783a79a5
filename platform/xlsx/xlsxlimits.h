#pragma once
// What a workbook may hold when it is read. Workbooks come from outside (a
// user opens what he was sent), so a file beyond these bounds is refused
// with a message naming the file and the bound instead of being unpacked:
// no real workbook comes near them, and within them no file can exhaust the
// memory of the program.

#include <QString>
#include <QtGlobal>

namespace QXlsx {
namespace Limits {

// One entry of the zip container, uncompressed. A sheet of all 1,048,576
// rows with a few columns takes well under half of it.
constexpr qint64 maxPartSize = qint64(256) << 20;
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
// Cells (and row attributes, which take as much memory) of all sheets.
constexpr qint64 maxCells = 10000000;
// Sheets of one workbook.
constexpr int maxSheets = 10000;
// The style sheet is kept as a document tree, which takes many times its
// size: real ones stay below a few MiB.
constexpr qint64 maxStylesSize = qint64(16) << 20;
// Nesting of the elements of a parsed XML part.
constexpr int maxXmlDepth = 256;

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

// The message of a workbook that is not read: the file, then why.
inline QString readError(const QString &fileName, const QString &why)
{
    return QStringLiteral("Không đọc được sổ Excel %1: %2.").arg(fileName, why);
}

} // namespace Limits
} // namespace QXlsx
