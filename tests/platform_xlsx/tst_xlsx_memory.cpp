// The memory a workbook takes to read, for workbooks at the reader's bounds
// and beyond them. Each workbook is made here, a few MiB packed, and read by
// xlsx_open in a process of its own, whose peak memory the system reports
// when it ends: read or refused, no workbook may take a GiB, nor make the
// process abort where it may take no more than 2 GiB of address space.
#include "ownprocess.h"
#include "workbookshapes.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace WorkbookShapes;

// Rows 1 to `rows` (last first when `reverse`), each `<row r=..attrs>` with
// the same cells (one piece shared by all rows).
Pieces rowsOf(int rows, const QByteArray &cells, bool reverse = false, const QByteArray &attrs = QByteArray())
{
    const QByteArray end = "</row>";
    Pieces out;
    out.reserve(3 * rows);
    for (int i = 1; i <= rows; ++i) {
        const int r = reverse ? rows + 1 - i : i;
        out << "<row r=\"" + QByteArray::number(r) + '"' + attrs + '>' << cells << end;
    }
    return out;
}

// A workbook of one sheet with these rows, shared strings (<si> items) and
// cell styles (<xf> items), the latter two left out when empty. Each is
// given as its pieces, which are packed without being put together.
bool writeBook(const QString &file, const Pieces &rows, const Pieces &sharedStrings, const Pieces &cellStyles,
               const QByteArray &beforeRows = QByteArray())
{
    QByteArray rels = relationship("rId1", "worksheet", "worksheets/sheet1.xml");
    PiecedParts parts{{QStringLiteral("xl/worksheets/sheet1.xml"), sheetPieces(rows, beforeRows)}};
    if (!sharedStrings.isEmpty()) {
        rels += relationship("rId2", "sharedStrings", "sharedStrings.xml");
        parts.append({QStringLiteral("xl/sharedStrings.xml"),
                      Pieces{"<sst xmlns=\"" + kNs + "spreadsheetml/2006/main\">"} + sharedStrings + Pieces{"</sst>"}});
    }
    if (!cellStyles.isEmpty()) {
        rels += relationship("rId3", "styles", "styles.xml");
        parts.append({QStringLiteral("xl/styles.xml"),
                      Pieces{"<styleSheet xmlns=\"" + kNs + "spreadsheetml/2006/main\"><cellXfs>"} + cellStyles
                          + Pieces{"</cellXfs></styleSheet>"}});
    }
    return writePackage(file, Pieces{"<sheet name=\"Trang1\" sheetId=\"1\" r:id=\"rId1\"/>"}, Pieces{rels}, parts);
}

// A cell of `n` characters of inline text.
QByteArray longText(int n)
{
    const QByteArray text = varied("Nguyễn Văn Hùng ", "Nguyễn Văn Hùng#", n / 16 + 1);
    return "<c t=\"inlineStr\"><is><t>" + QString::fromUtf8(text).left(n).toUtf8() + "</t></is></c>";
}

struct Reading {
    bool ran = false;
    int exitCode = -1;
    qint64 peakMiB = 0;
    QString output;
};

// xlsx_open run on the file, with the peak memory of its process; the
// process may take no more than 2 GiB of address space, so a reading that
// would take more aborts there and fails the test.
Reading readInOwnProcess(const QString &file)
{
    Reading result;
    const OwnProcess::Run run = OwnProcess::run({XLSX_OPEN, QFile::encodeName(file)}, quint64(2) << 30);
    if (!run.started)
        return result;
    result.ran = run.exited;
    result.exitCode = run.exitCode;
    result.peakMiB = qint64(run.peakMiB);
    result.output = QString::fromUtf8(run.output).trimmed();
    return result;
}

} // namespace

class TstXlsxMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readingStaysWithinMemory_data();
    void readingStaysWithinMemory();

private:
    QTemporaryDir m_dir;
};

void TstXlsxMemory::initTestCase()
{
#ifndef Q_OS_UNIX
    QSKIP("the peak memory of a process is read on Unix only");
#endif
    QVERIFY(m_dir.isValid());
}

void TstXlsxMemory::readingStaysWithinMemory_data()
{
    QTest::addColumn<QStringList>("refusal"); // the message's words; empty: the workbook is read
    QTest::addColumn<QString>("area");        // the used area of a workbook read, when checked
    QTest::newRow("cells, shared strings, texts and styles at their bounds") << QStringList() << QString();
    QTest::newRow("15 million shared strings") << QStringList{"10.000.000 chuỗi dùng chung"} << QString();
    QTest::newRow("texts beyond their bound") << QStringList{"64.000.000 ký tự"} << QString();
    QTest::newRow("rows out of order") << QStringList() << QString();
    QTest::newRow("rows read by the XML reader") << QStringList() << QString();
    QTest::newRow("a comment of 2 MiB") << QStringList{"xl/worksheets/sheet1.xml", "1 MiB"} << QString();
    QTest::newRow("nested 100,000 deep") << QStringList{"xl/worksheets/sheet1.xml", "256 cấp"} << QString();
    QTest::newRow("a zip directory of 4 MiB and a byte") << QStringList{"mục lục của tệp", "4 MiB"} << QString();
    QTest::newRow("10,000 sheets naming one small part") << QStringList() << QStringLiteral("A1:B2");
    QTest::newRow("10,000 sheet names of 23,000 characters, relationship types as long")
        << QStringList{"64.000.000 ký tự"} << QString();
    QTest::newRow("10,000 sheets of such names naming one small part") << QStringList{"64.000.000 ký tự"} << QString();
    QTest::newRow("all 1,048,576 rows of 10 number columns") << QStringList() << QStringLiteral("A1:J1048576");
}

void TstXlsxMemory::readingStaysWithinMemory()
{
    QFETCH(QStringList, refusal);
    QFETCH(QString, area);
    const QByteArray tag = QTest::currentDataTag();
    const QString file = m_dir.filePath(QStringLiteral("book.xlsx"));
    const QByteArray sharedCell = "<c t=\"s\"><v>0</v></c>";
    const QByteArray sharedVariant = "<c t=\"s\"><v>#</v></c>";
    bool written = false;
    if (tag == "cells, shared strings, texts and styles at their bounds") {
        // 10,000,000 shared strings of one letter; 11,997,184 cells (2,929
        // chunks of 4,096), of which 1,342 hold 32,767 characters (the
        // texts: 63,974,656 characters with their lengths) and the others
        // name a shared string, in rows last first, so that they are sorted
        // after reading; a sheet part of 292 MiB and a style sheet of
        // 16 MiB of cell styles: all read at once.
        Pieces rows = rowsOf(732, varied(sharedCell, sharedVariant, 16384), true);
        rows << "<row r=\"733\">" + varied(sharedCell, sharedVariant, 4096 - 1342)
             << Pieces(1342, longText(32767)) << "</row>";
        written = writeBook(file, rows, variedPieces("<si><t>a</t></si>", "<si><t>#</t></si>", 10000000),
                            variedPieces("<xf/>", "<xf fontId=\"#\"/>", 3139000));
    } else if (tag == "15 million shared strings") {
        written = writeBook(file, rowsOf(1, sharedCell),
                            variedPieces("<si><t>a</t></si>", "<si><t>#</t></si>", 15000000), Pieces());
    } else if (tag == "texts beyond their bound") {
        written = writeBook(file, rowsOf(1954, longText(32767)), Pieces(), Pieces());
    } else if (tag == "rows out of order") {
        // Last row first, each row with a height: sorted after reading.
        written = writeBook(file, rowsOf(600, varied("<c><v>1</v></c>", "<c><v>#</v></c>", 16384), true,
                                         " ht=\"15\" customHeight=\"1\""),
                            Pieces(), Pieces());
    } else if (tag == "rows read by the XML reader") {
        // A comment before the rows takes the XML reader: two million
        // cells, texts split in pieces, a comment just within its bound.
        QByteArray cells = varied("<c><v>1</v></c>", "<c><v>#</v></c>", 16000);
        cells += "<c t=\"inlineStr\"><is><t>" + varied("<![CDATA[một hai ba]]>", "<![CDATA[một hai #]]>", 2000)
                 + "</t></is></c>";
        written = writeBook(file, rowsOf(125, cells), Pieces(), Pieces(),
                            "<!--" + varied("chú thích ", "chú thích #", 80000) + "-->");
    } else if (tag == "a comment of 2 MiB") {
        written = writeBook(file,
                            Pieces{"<!--" + varied("chú thích ", "chú thích #", 190000) + "-->"} + rowsOf(1, sharedCell),
                            Pieces(), Pieces());
    } else if (tag == "nested 100,000 deep") {
        written = writeBook(file,
                            Pieces{"<a>" + QByteArray("<b>").repeated(100000) + QByteArray("</b>").repeated(100000)
                                   + "</a>"},
                            Pieces(), Pieces());
    } else if (tag == "10,000 sheets naming one small part") {
        written = manySheets(file, 10000, "Trang", kNs + "officeDocument/2006/relationships", true);
    } else if (tag.startsWith("10,000 sheet")) {
        // Names and relationship types of 23,000 characters: 230 MB each
        // of the workbook and its relationships.
        const QByteArray long23k = varied("Trang so ", "Trang so#", 2556).left(23000);
        written = manySheets(file, 10000, long23k, kNs + "officeDocument/2006/relationships/" + long23k,
                             tag.contains("naming one small part"));
    } else if (tag == "all 1,048,576 rows of 10 number columns") {
        written = fullHeight(file, 10); // 420 MB
    } else if (tag == "a zip directory of 4 MiB and a byte") {
        // The end record of a zip file naming the directory before it.
        const quint32 size = (4u << 20) + 1;
        QByteArray end("PK\5\6\0\0\0\0\1\0\1\0", 12);
        for (int i = 0; i < 4; ++i)
            end += char((size >> (8 * i)) & 0xff);
        end += QByteArray(6, '\0'); // at offset 0, no comment
        QFile f(file);
        written = f.open(QIODevice::WriteOnly) && f.write(QByteArray(int(size), 'x')) == size
            && f.write(end) == end.size();
    }
    QVERIFY(written);
    const qint64 packed = QFileInfo(file).size();
    // Numbers pack less than the texts of the hostile files.
    QVERIFY2(packed < (area == QLatin1String("A1:J1048576") ? 32 : 8) << 20, qPrintable(QString::number(packed)));

    QElapsedTimer reading;
    reading.start();
    const Reading r = readInOwnProcess(file);
    QVERIFY2(r.ran, qPrintable(r.output));
    qInfo("%s (%lld KiB): %s; peak %lld MiB, %lld ms", tag.constData(), packed >> 10, qPrintable(r.output.left(160)),
          r.peakMiB, reading.elapsed());
    QVERIFY2(r.peakMiB < 1024, qPrintable(QString::number(r.peakMiB)));
    if (refusal.isEmpty()) {
        QVERIFY2(r.exitCode == 0 && r.output.startsWith(QLatin1String("read ")), qPrintable(r.output));
        if (!area.isEmpty())
            QCOMPARE(r.output, QStringLiteral("read ") + area);
    } else {
        QVERIFY2(r.exitCode == 1 && r.output.startsWith(QStringLiteral("Không đọc được sổ Excel ")),
                 qPrintable(r.output));
        for (const QString &word : refusal)
            QVERIFY2(r.output.contains(word), qPrintable(r.output));
    }
}

QTEST_APPLESS_MAIN(TstXlsxMemory)
#include "tst_xlsx_memory.moc"
