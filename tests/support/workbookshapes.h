#pragma once

// Workbooks of the shapes that take a reader memory or time out of
// proportion when it is careless: many sheets, long names, style sheets of
// many differently named elements, many entries, sheets of every row. The
// workbook tests (tests/platform_xlsx) and bench/workbook_shapes_bench write
// them part by part here, each a few MiB packed (through libzip, which the
// workbook layer links).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

#include <climits>
#include <vector>

#include <zip.h>

#include "xlsxcellreference.h"

namespace WorkbookShapes {

const QByteArray kNs = "http://schemas.openxmlformats.org/";

// The bytes of a part as the pieces they are made of, in order. A piece
// given many times is held once (the copies share its data), so a part of
// hundreds of MiB made of a few texts repeated takes a few MiB to hold.
using Pieces = QVector<QByteArray>;

// The pieces put together.
inline QByteArray joined(const Pieces &pieces)
{
    qint64 size = 0;
    for (const QByteArray &piece : pieces)
        size += piece.size();
    QByteArray out;
    out.reserve(int(qMin<qint64>(size, INT_MAX)));
    for (const QByteArray &piece : pieces)
        out += piece;
    return out;
}

// `count` copies of `unit`, every 32nd one `variant` with its "#" made a
// digit from a fixed sequence: the text packs about 150 times, as the
// hostile files do (a plain repetition packs beyond what the reader takes
// from a real workbook). As pieces: one block of 4,096 units, given as
// many times as it fits, and the start of it that is left.
inline Pieces variedPieces(const QByteArray &unit, const QByteArray &variant, qint64 count)
{
    const int blockUnits = 4096;
    QByteArray block;
    QVector<int> ends; // of each unit in the block
    quint32 x = 12345;
    for (int i = 0; i < blockUnits; ++i) {
        if (i % 32 == 31) {
            x = x * 1103515245u + 12345u;
            QByteArray v = variant;
            v.replace('#', QByteArray::number((x >> 16) % 10));
            block += v;
        } else {
            block += unit;
        }
        ends.append(block.size());
    }
    Pieces out(int(count / blockUnits), block);
    if (count % blockUnits)
        out.append(block.left(ends.at(int(count % blockUnits) - 1)));
    return out;
}

// The same text in one piece.
inline QByteArray varied(const QByteArray &unit, const QByteArray &variant, qint64 count)
{
    return joined(variedPieces(unit, variant, count));
}

using Parts = QList<QPair<QString, QByteArray>>;
using PiecedParts = QList<QPair<QString, Pieces>>;

// Writes the parts into a zip file, each deflated (level 6, as the workbook
// layer writes its parts) straight from its pieces, which are never put
// together in memory.
inline bool writeParts(const QString &file, const PiecedParts &parts)
{
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        return false;
    for (const auto &part : parts) {
        std::vector<zip_buffer_fragment_t> fragments;
        fragments.reserve(size_t(part.second.size()));
        for (const QByteArray &piece : part.second)
            if (!piece.isEmpty())
                fragments.push_back({reinterpret_cast<zip_uint8_t *>(const_cast<char *>(piece.constData())),
                                     zip_uint64_t(piece.size())});
        // libzip keeps its own list of the fragments; their bytes stay in
        // `parts` until the file is closed.
        zip_source_t *source = zip_source_buffer_fragment(zip, fragments.data(), fragments.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(zip, part.first.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0) {
            if (source && index < 0)
                zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return false;
    }
    return true;
}

// A package of the workbook whose <sheet> elements are `sheets` and whose
// relationships are `rels` (<Relationship> elements), with the parts given.
inline bool writePackage(const QString &file, const Pieces &sheets, const Pieces &rels, const PiecedParts &parts)
{
    PiecedParts all{
        {QStringLiteral("[Content_Types].xml"),
         {"<Types xmlns=\"" + kNs + "package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"}},
        {QStringLiteral("_rels/.rels"),
         {"<Relationships xmlns=\"" + kNs + "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + kNs
          + "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"}},
        {QStringLiteral("xl/workbook.xml"),
         Pieces{"<workbook xmlns=\"" + kNs + "spreadsheetml/2006/main\" xmlns:r=\"" + kNs
                + "officeDocument/2006/relationships\"><sheets>"}
             + sheets + Pieces{"</sheets></workbook>"}},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         Pieces{"<Relationships xmlns=\"" + kNs + "package/2006/relationships\">"} + rels
             + Pieces{"</Relationships>"}},
    };
    return writeParts(file, all + parts);
}

inline bool writePackage(const QString &file, const QByteArray &sheets, const QByteArray &rels, const Parts &parts)
{
    PiecedParts pieced;
    for (const auto &p : parts)
        pieced.append({p.first, Pieces{p.second}});
    return writePackage(file, Pieces{sheets}, Pieces{rels}, pieced);
}

// A relationship of the workbook to one of its parts, of the type that
// ends in `kind` ("worksheet", "styles"...).
inline QByteArray relationship(const QByteArray &id, const QByteArray &kind, const QByteArray &target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + kNs + "officeDocument/2006/relationships/" + kind
        + "\" Target=\"" + target + "\"/>";
}

inline Pieces sheetPieces(const Pieces &rows, const QByteArray &beforeRows = QByteArray(),
                         const QByteArray &afterRows = QByteArray())
{
    return Pieces{"<worksheet xmlns=\"" + kNs + "spreadsheetml/2006/main\">" + beforeRows + "<sheetData>"} + rows
        + Pieces{"</sheetData>" + afterRows + "</worksheet>"};
}

inline QByteArray sheetPart(const QByteArray &rows, const QByteArray &beforeRows = QByteArray(),
                            const QByteArray &afterRows = QByteArray())
{
    return joined(sheetPieces(Pieces{rows}, beforeRows, afterRows));
}

// `sheets` sheets, each named `name` and its number and shown through a
// relationship of its own whose type is `typeStem` and "/worksheet" (the
// first sheet, or all when `allGrids`) or "/chartsheet"; all grid sheets
// show one part of one cell and one merged range.
// The name and the type are pieces shared by every sheet: with names of
// 23,000 characters the two lists take 230 MB each, which are deflated as
// they are read, never put together in memory.
inline bool manySheets(const QString &file, int sheets, const QByteArray &name, const QByteArray &typeStem,
                       bool allGrids)
{
    const QByteArray sheetStart = "<sheet name=\"", worksheet = typeStem + "/worksheet",
                     chartsheet = typeStem + "/chartsheet", target = "\" Target=\"worksheets/sheet1.xml\"/>";
    Pieces list, rels;
    list.reserve(3 * sheets);
    rels.reserve(3 * sheets);
    for (int i = 1; i <= sheets; ++i) {
        const QByteArray n = QByteArray::number(i);
        list << sheetStart << name << ' ' + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels << "<Relationship Id=\"rId" + n + "\" Type=\"" << (i == 1 || allGrids ? worksheet : chartsheet) << target;
    }
    return writePackage(file, list, rels,
                        {{QStringLiteral("xl/worksheets/sheet1.xml"),
                          sheetPieces({"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}, QByteArray(),
                                      "<mergeCells count=\"1\"><mergeCell ref=\"A1:B2\"/></mergeCells>")}});
}

// A sheet whose cell A1 is bold, in a style sheet of n elements of
// different names: the children of its one font (`inFont`), or sections
// of their own before its fonts.
inline bool namedStyleElements(const QString &file, bool inFont, int n)
{
    QByteArray named;
    for (int i = 0; i < n; ++i)
        named += "<x" + QByteArray::number(i) + "/>";
    const QByteArray fonts = inFont ? "<fonts count=\"1\"><font>" + named + "<b/></font></fonts>"
                                    : named + "<fonts count=\"1\"><font><b/></font></fonts>";
    return writePackage(file, "<sheet name=\"Trang1\" sheetId=\"1\" r:id=\"rId1\"/>",
                        relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                            + relationship("rId2", "styles", "styles.xml"),
                        {{QStringLiteral("xl/worksheets/sheet1.xml"),
                          sheetPart("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c></row>")},
                         {QStringLiteral("xl/styles.xml"),
                          "<styleSheet xmlns=\"" + kNs + "spreadsheetml/2006/main\">" + fonts
                              + "<cellXfs count=\"2\"><xf/><xf fontId=\"0\"/></cellXfs></styleSheet>"}});
}

// A sheet of `cells` number cells, `columns` to a row from column A, each
// of a cell style of its own, and every cell style naming one number format
// of `formatLength` digits (no date: a reader has to go through all of it
// to know). The digits follow no pattern, so the style sheet packs only a
// few dozen times.
inline bool longNumberFormat(const QString &file, int formatLength, int cells, int columns = 1,
                             const QByteArray &sheet = "Trang1")
{
    QByteArray styles = "<styleSheet xmlns=\"" + kNs + "spreadsheetml/2006/main\"><numFmts count=\"1\">"
                        "<numFmt numFmtId=\"164\" formatCode=\"";
    styles.reserve(formatLength + 20 * cells + 200);
    quint32 x = 12345;
    for (int i = 0; i < formatLength; ++i) {
        x = x * 1103515245u + 12345u;
        styles += char('0' + (x >> 16) % 10);
    }
    styles += "\"/></numFmts><cellXfs count=\"" + QByteArray::number(cells + 1) + "\"><xf/>";
    for (int i = 0; i < cells; ++i)
        styles += "<xf numFmtId=\"164\"/>";
    styles += "</cellXfs></styleSheet>";
    QByteArray rows;
    rows.reserve(int(qMin<qint64>(qint64(40) * cells + 20 * (cells / columns + 1), INT_MAX)));
    for (int i = 1; i <= cells; ++i) {
        const int column = (i - 1) % columns;
        const QByteArray r = QByteArray::number((i - 1) / columns + 1), n = QByteArray::number(i);
        if (column == 0)
            rows += "<row r=\"" + r + "\">";
        rows += "<c r=\"" + QXlsx::CellReference::columnName(column + 1).toLatin1() + r + "\" s=\"" + n + "\"><v>" + n + "</v></c>";
        if (column == columns - 1 || i == cells)
            rows += "</row>";
    }
    return writePackage(file, "<sheet name=\"" + sheet + "\" sheetId=\"1\" r:id=\"rId1\"/>",
                        relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                            + relationship("rId2", "styles", "styles.xml"),
                        {{QStringLiteral("xl/worksheets/sheet1.xml"), sheetPart(rows)},
                         {QStringLiteral("xl/styles.xml"), styles}});
}

// `sheets` sheets, each of a part of its own, and `others` other entries
// before those parts.
inline bool manyEntries(const QString &file, int sheets, int others)
{
    QByteArray list, rels;
    Parts parts;
    for (int i = 1; i <= others; ++i)
        parts.append({QStringLiteral("xl/media/image%1.bin").arg(i), QByteArray::number(i)});
    for (int i = 1; i <= sheets; ++i) {
        const QByteArray k = QByteArray::number(i);
        list += "<sheet name=\"Trang " + k + "\" sheetId=\"" + k + "\" r:id=\"rId" + k + "\"/>";
        rels += relationship("rId" + k, "worksheet", "worksheets/sheet" + k + ".xml");
        parts.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i),
                      sheetPart("<row r=\"1\"><c r=\"A1\"><v>" + k + "</v></c></row>")});
    }
    return writePackage(file, list, rels, parts);
}

// A sheet of all 1,048,576 rows of `columns` (at most 26) number columns,
// as openpyxl writes one (the number of its row in every cell): some 40 MiB
// a column.
inline bool fullHeight(const QString &file, int columns, const QByteArray &sheet = "Trang1")
{
    // Appended piece by piece into a buffer of the whole size: no text
    // made and dropped for each of the ten million cells.
    QByteArray rows;
    rows.reserve(int(qMin<qint64>(qint64(columns) * (42 << 20) + (32 << 20), INT_MAX)));
    for (int r = 1; r <= 1048576; ++r) {
        const QByteArray n = QByteArray::number(r);
        rows.append("<row r=\"").append(n).append("\">");
        for (int c = 0; c < columns; ++c)
            rows.append("<c r=\"").append(char('A' + c)).append(n).append("\" t=\"n\"><v>").append(n).append("</v></c>");
        rows.append("</row>");
    }
    return writePackage(file, Pieces{"<sheet name=\"" + sheet + "\" sheetId=\"1\" r:id=\"rId1\"/>"},
                        Pieces{relationship("rId1", "worksheet", "worksheets/sheet1.xml")},
                        {{QStringLiteral("xl/worksheets/sheet1.xml"), sheetPieces(Pieces{rows})}});
}

} // namespace WorkbookShapes
