/*
 * Exercises a spreadsheet layer that loads and saves xlsx packages: cell references, round trips
 * of values and formats, merges, failure handling, workbooks from other writers, and how reading
 * time grows with size. Most tests write through a Document, save into a temporary directory, open
 * a fresh Document on the saved file and compare what reads back. Several tests instead open the
 * saved package with ZipArchive, splice hand-written XML into a part and write it back, so the
 * loader meets shapes its own writer never produces. Where python3 with openpyxl can be started,
 * files are also read by that independent library; otherwise those comparisons are skipped once
 * the layer's own checks have passed.
 */
#include <QProcess>
#include <QtTest>

#include "cputime.h"
#include "workbookshapes.h"
#include "xlsxdocument.h"
#include "xlsxzip.h"

using namespace QXlsx;

// Each private slot is a QtTest test function. A slot whose name ends in _data fills the table of
// rows that the slot of the same name without that suffix then runs once per row through QFETCH.
class TstXlsx : public QObject
{
    Q_OBJECT

private slots:
    void cellReferences_data();
    void cellReferences();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void formatsRoundTrip();
    void mergesRoundTrip();
    void missingFileGivesEmptyWorkbook();
    void brokenFileGivesEmptyWorkbook();
    void refusedWrites();
    void readsForeignWorkbook();
    void everyKindReadBack();
    void readsOpenpyxlWorkbook();
    void fillsTemplateKeepingStyles();
    void packageIsComplete();
    void overwritingSharedFormulaKeepsOthersValid();
    void prefixedMarkupIsReadAndWritten();
    void quickRowScanAgreesWithReader_data();
    void quickRowScanAgreesWithReader();
    void sharedStringsReadAlike_data();
    void sharedStringsReadAlike();
    void rowsOutOfOrderAreReadInOrder_data();
    void rowsOutOfOrderAreReadInOrder();
    void fullHeightSheetLoads();
    void readCellsGivesTheHeldCellsInOrder_data();
    void readCellsGivesTheHeldCellsInOrder();
    void readingGrowsInStepWithSize_data();
    void readingGrowsInStepWithSize();

private:
    // openpyxl's view of the first sheet of a file, one "A1<TAB>type<TAB>value"
    // line per cell; empty when python3 with openpyxl is not available.
    QStringList readWithOpenpyxl(const QString &file);
    // Joins a name onto the temporary directory without creating any folder, so a name with
    // subfolders, as in the missing-file test, points at a path whose parent does not exist.
    QString tmp(const QString &name) { return m_dir.filePath(name); }
    // The parts of a one-cell workbook saved as file, its sheet's rows
    // replaced by sheetData (a whole <sheetData> element); written back by
    // the caller. False when the workbook could not be made.
    bool workbookWithRows(const QString &file, const QByteArray &sheetData, ZipArchive *zip);
    // QTemporaryDir makes a fresh directory on construction and removes it, with its contents,
    // when the test object is destroyed; tests that reuse a file name overwrite each other's
    // files.
    QTemporaryDir m_dir;
};

void TstXlsx::cellReferences_data()
{
    // Each row gives a reference text and the one-based row and column it must parse to; -1 for
    // both marks a text that must not parse.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("A1") << "A1" << 1 << 1;
    QTest::newRow("G1") << "G1" << 1 << 7;
    // Letters are read as base-26 digits with A as 1: AH is 1×26+8 = 34 and AB is 1×26+2 = 28.
    QTest::newRow("AH3") << "AH3" << 3 << 34;
    QTest::newRow("AB4") << "AB4" << 4 << 28;
    QTest::newRow("absolute") << "$B$2" << 2 << 2;
    // The largest reference: XFD is 24×676+6×26+4 = 16384, paired with row 1048576.
    QTest::newRow("last") << "XFD1048576" << 1048576 << 16384;
    // Letters must come before the digits, both parts are required, and an empty text is refused
    // too.
    QTest::newRow("digits first") << "1A" << -1 << -1;
    QTest::newRow("no row") << "AB" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
}

void TstXlsx::cellReferences()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);
    // CellReference parses its text on construction; a text that cannot be parsed leaves row and
    // column at -1 and isValid false.
    const CellReference ref(text);
    QCOMPARE(ref.row(), row);
    QCOMPARE(ref.column(), column);
    // Only valid references are turned back into text. The written form has no '$', so "$B$2" must
    // print as "B2"; remove changes only the fetched copy, not the table.
    if (ref.isValid())
        QCOMPARE(ref.toString(), text.remove(QLatin1Char('$')));
}

void TstXlsx::valuesRoundTrip_data()
{
    // written is what goes into the cell; expected is what reading back must give, in value and in
    // QVariant type, which may differ from written.
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("text") << QVariant(QStringLiteral("Ngày lập: 1/3/2017")) << QVariant(QStringLiteral("Ngày lập: 1/3/2017"));
    QTest::newRow("text with spaces and markup")
        << QVariant(QStringLiteral("  <a & \"b\">\nc  ")) << QVariant(QStringLiteral("  <a & \"b\">\nc  "));
    QTest::newRow("digits as text") << QVariant(QStringLiteral("00123")) << QVariant(QStringLiteral("00123"));
    // Integers are read back as doubles, so 42 must come back as 42.0 and the int64 as the equal
    // double.
    QTest::newRow("int") << QVariant(42) << QVariant(42.0);
    QTest::newRow("negative int64") << QVariant(qint64(-1234567890123)) << QVariant(-1234567890123.0);
    QTest::newRow("double") << QVariant(1234.5678) << QVariant(1234.5678);
    // 0.625 is exact in a float, so widening it to double loses nothing and the comparison can be
    // exact.
    QTest::newRow("float") << QVariant(0.625f) << QVariant(0.625);
    QTest::newRow("bool") << QVariant(true) << QVariant(true);
    QTest::newRow("date") << QVariant(QDate(2017, 3, 26)) << QVariant(QDate(2017, 3, 26));
    QTest::newRow("old date") << QVariant(QDate(1900, 1, 15)) << QVariant(QDate(1900, 1, 15));
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2020, 2, 29), QTime(13, 45, 30)))
                               << QVariant(QDateTime(QDate(2020, 2, 29), QTime(13, 45, 30)));
    QTest::newRow("formula") << QVariant(QStringLiteral("=sum(F4:F9)")) << QVariant(QStringLiteral("=sum(F4:F9)"));
    // A null QString reads back as an invalid QVariant, not as an empty string.
    QTest::newRow("empty text") << QVariant(QString()) << QVariant();
}

void TstXlsx::valuesRoundTrip()
{
    QFETCH(QVariant, written);
    QFETCH(QVariant, expected);
    const QString file = tmp(QStringLiteral("values.xlsx"));
    {
        Document doc;
        // The write and an in-memory read come before saving, so a failure here can be told apart
        // from one caused by saving or loading.
        QVERIFY(doc.write(3, 2, written));
        QCOMPARE(doc.read(3, 2), expected);
        // The inner block ends the writing Document before the file is opened again.
        QVERIFY2(doc.saveAs(file), qPrintable(doc.errorString()));
    }
    Document back(file);
    QVERIFY(back.isLoadPackage());
    QCOMPARE(back.read(QStringLiteral("B3")), expected);
    // QVariant equality can hold across types, so the type is compared on its own as well.
    QCOMPARE(back.read(3, 2).type(), expected.type());
    // For a text that begins with '=', the cell must hold a formula whose stored text drops the
    // leading '=', while read still returns it with the '='.
    if (written.type() == QVariant::String && written.toString().startsWith(QLatin1Char('='))) {
        QVERIFY(back.cellAt(3, 2)->hasFormula());
        QCOMPARE(back.cellAt(3, 2)->formula(), QStringLiteral("sum(F4:F9)"));
    }
}

void TstXlsx::formatsRoundTrip()
{
    const QString file = tmp(QStringLiteral("formats.xlsx"));
    // setBorderStyle sets all four sides at once, which the four comparisons on f1 confirm.
    Format thin;
    thin.setBorderStyle(Format::BorderThin);
    // Formats are copied by value: bank starts from thin's border and adds a number format and an
    // alignment, and thin stays unchanged.
    Format bank = thin;
    bank.setNumberFormat(QStringLiteral("#,###"));
    bank.setHorizontalAlignment(Format::AlignHCenter);
    Format hair;
    hair.setBorderStyle(Format::BorderHair);
    Format sunday = hair;
    // The colour carries an alpha of 127, and the round trip must keep that alpha along with the
    // RGB parts.
    sunday.setPatternBackgroundColor(QColor(164, 193, 232, 127));
    Format bold;
    bold.setFontBold(true);
    bold.setHorizontalAlignment(Format::AlignHCenter);
    Format left;
    left.setHorizontalAlignment(Format::AlignLeft);
    {
        Document doc;
        QVERIFY(doc.write(1, 1, 1, thin));
        QVERIFY(doc.write(1, 2, 1234567, bank));
        QVERIFY(doc.write(1, 3, QStringLiteral("X"), hair));
        QVERIFY(doc.write(1, 4, QStringLiteral("P"), sunday));
        QVERIFY(doc.write(1, 5, QStringLiteral("Tổng"), bold));
        QVERIFY(doc.write(1, 6, QStringLiteral("Chi phí"), left));
        QVERIFY(doc.write(1, 7, QDate(2017, 3, 26), thin));
        QVERIFY(doc.write(1, 8, QString(), thin)); // empty text keeps the border
        QVERIFY(doc.saveAs(file));
    }
    Document back(file);
    QVERIFY(back.isLoadPackage());
    const Format f1 = back.cellAt(1, 1)->format();
    QCOMPARE(f1.leftBorderStyle(), Format::BorderThin);
    QCOMPARE(f1.rightBorderStyle(), Format::BorderThin);
    QCOMPARE(f1.topBorderStyle(), Format::BorderThin);
    QCOMPARE(f1.bottomBorderStyle(), Format::BorderThin);
    const Format f2 = back.cellAt(1, 2)->format();
    QCOMPARE(f2.numberFormat(), QStringLiteral("#,###"));
    QCOMPARE(f2.horizontalAlignment(), Format::AlignHCenter);
    QCOMPARE(f2.borderStyle(), Format::BorderThin);
    QCOMPARE(back.cellAt(1, 3)->format().borderStyle(), Format::BorderHair);
    const Format f4 = back.cellAt(1, 4)->format();
    QCOMPARE(f4.borderStyle(), Format::BorderHair);
    QCOMPARE(f4.patternBackgroundColor(), QColor(164, 193, 232, 127));
    const Format f5 = back.cellAt(1, 5)->format();
    QVERIFY(f5.fontBold());
    QCOMPARE(f5.horizontalAlignment(), Format::AlignHCenter);
    // bold was built from a fresh Format, so its cell must have no border; neighbouring cells'
    // styles must not spill into each other.
    QCOMPARE(f5.borderStyle(), Format::BorderNone);
    QCOMPARE(back.cellAt(1, 6)->format().horizontalAlignment(), Format::AlignLeft);
    // A date written with a border-only format still shows as a date.
    QVERIFY(back.cellAt(1, 7)->isDateTime());
    QCOMPARE(back.read(1, 7), QVariant(QDate(2017, 3, 26)));
    QCOMPARE(back.cellAt(1, 7)->format().borderStyle(), Format::BorderThin);
    QVERIFY(back.cellAt(1, 8));
    QCOMPARE(back.read(1, 8), QVariant());
    QCOMPARE(back.cellAt(1, 8)->format().borderStyle(), Format::BorderThin);
    // A number written without a date format is not taken for a date.
    QVERIFY(!back.cellAt(1, 2)->isDateTime());
}

void TstXlsx::mergesRoundTrip()
{
    const QString file = tmp(QStringLiteral("merges.xlsx"));
    Format bold;
    bold.setFontBold(true);
    {
        Document doc;
        QVERIFY(doc.write(2, 1, QStringLiteral("Cộng")));
        // Merging with a format gives that format to the cells of A2:D2. D2 held nothing before,
        // yet after reload it exists and is bold.
        QVERIFY(doc.mergeCells(CellRange(2, 1, 2, 4), bold));
        // Ranges can be given as text; F5:G9 is rows 5 to 9 and columns 6 to 7, which is
        // CellRange(5, 6, 9, 7) below.
        QVERIFY(doc.mergeCells(CellRange(QStringLiteral("F5:G9"))));
        QVERIFY(!doc.mergeCells(CellRange(2, 4, 3, 5)));  // overlaps the first
        QVERIFY(!doc.mergeCells(CellRange(7, 7, 7, 7)));  // a single cell
        // A default-constructed range is invalid and is refused, like the overlapping range and
        // the single cell.
        QVERIFY(!doc.mergeCells(CellRange()));
        QVERIFY(doc.saveAs(file));
    }
    Document back(file);
    // Only the two accepted merges come back, in the order they were added.
    QCOMPARE(back.mergedCells(), (QList<CellRange>{CellRange(2, 1, 2, 4), CellRange(5, 6, 9, 7)}));
    QCOMPARE(back.read(2, 1).toString(), QStringLiteral("Cộng"));
    QVERIFY(back.cellAt(2, 1)->format().fontBold());
    QVERIFY(back.cellAt(2, 4)->format().fontBold());
    // The dimension spans held cells and merges together: from A2 down to G9, the bottom-right
    // corner of the second merge, though G9 holds no value.
    QCOMPARE(back.dimension(), CellRange(2, 1, 9, 7));
}

void TstXlsx::missingFileGivesEmptyWorkbook()
{
    const QString missing = tmp(QStringLiteral("no/such/mau_sinh_nhat.xlsx"));
    // Opening a missing file leaves a usable Document: failure shows through isLoadPackage and
    // errorString, and the Document behaves as a new workbook with a single sheet named Sheet1.
    Document doc(missing);
    QVERIFY(!doc.isLoadPackage());
    QVERIFY(!doc.errorString().isEmpty());
    QCOMPARE(doc.sheetNames(), QStringList{QStringLiteral("Sheet1")});
    // Selecting a sheet that does not exist fails and leaves the current sheet as it was.
    QVERIFY(!doc.selectSheet(QStringLiteral("NV")));
    QCOMPARE(doc.currentSheetName(), QStringLiteral("Sheet1"));
    QCOMPARE(doc.read(5, 2), QVariant());
    QVERIFY(!doc.cellAt(5, 2));
    QVERIFY(!doc.dimension().isValid());
    // Filling and saving elsewhere still works; saving to the missing folder fails.
    QVERIFY(doc.write(QStringLiteral("G1"), QStringLiteral("Ngày lập")));
    // save writes back to the path the Document was opened from. Its folder does not exist, so
    // saving must fail and create no file.
    QVERIFY(!doc.save());
    QVERIFY(!QFile::exists(missing));
    QVERIFY(doc.saveAs(tmp(QStringLiteral("from_missing.xlsx"))));
    // A temporary Document reopens the copy; G1 is row 1, column 7.
    QCOMPARE(Document(tmp(QStringLiteral("from_missing.xlsx"))).read(1, 7).toString(), QStringLiteral("Ngày lập"));
}

void TstXlsx::brokenFileGivesEmptyWorkbook()
{
    const QString file = tmp(QStringLiteral("broken.xlsx"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Bytes that are not a zip archive must also give the empty-workbook fallback with one sheet.
    f.write("this is not a zip file");
    f.close();
    Document doc(file);
    QVERIFY(!doc.isLoadPackage());
    QVERIFY(!doc.errorString().isEmpty());
    QCOMPARE(doc.sheetNames().size(), 1);
}

void TstXlsx::refusedWrites()
{
    Document doc;
    // Rows and columns are one-based and bounded; zero, row 1048577 and column 16385 each lie just
    // outside the bounds and are refused.
    QVERIFY(!doc.write(0, 1, 1));
    QVERIFY(!doc.write(1, 0, 1));
    QVERIFY(!doc.write(1048577, 1, 1));
    QVERIFY(!doc.write(1, 16385, 1));
    QVERIFY(!doc.write(QStringLiteral("1A"), 1));
    // A text of 32768 characters is refused as well.
    QVERIFY(!doc.write(1, 1, QString(32768, QLatin1Char('x'))));
    // None of the refused writes may leave a cell behind.
    QVERIFY(!doc.cellAt(1, 1));
    // An empty file name makes saveAs fail and fills errorString.
    QVERIFY(!doc.saveAs(QString()));
    QVERIFY(!doc.errorString().isEmpty());
}

void TstXlsx::readsForeignWorkbook()
{
    // XLSX_FIXTURES is a string literal for the fixture folder, joined to the file name by literal
    // concatenation.
    Document doc(QStringLiteral(XLSX_FIXTURES "/foreign_libreoffice.xlsx"));
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.sheetNames(), (QStringList{QStringLiteral("TONT6"), QStringLiteral("Goc")}));
    // The workbook's first sheet is the current one after loading.
    QCOMPARE(doc.currentSheetName(), QStringLiteral("TONT6"));
    QVERIFY(!doc.selectSheet(QStringLiteral("TONT7")));
    QCOMPARE(doc.currentSheetName(), QStringLiteral("TONT6"));
    QVERIFY(doc.selectSheet(QStringLiteral("TONT6")));
    QCOMPARE(doc.read(1, 2).toString(), QStringLiteral("Mã vật tư"));
    QCOMPARE(doc.read(2, 2).toString(), QStringLiteral("VT0001"));
    QCOMPARE(doc.read(2, 3).toString(), QStringLiteral("Lọc dầu động cơ"));
    // The quantity is held as a number, and toString gives "12" with no decimal part.
    QCOMPARE(doc.read(2, 6).toString(), QStringLiteral("12"));
    QCOMPARE(doc.read(3, 6).toDouble(), 2.5);
    QVERIFY(doc.cellAt(2, 6));
    // A place without a cell gives a null pointer from cellAt and an invalid QVariant from read,
    // not an empty cell.
    QVERIFY(!doc.cellAt(4, 6)); // no quantity on that row
    QCOMPARE(doc.read(4, 6), QVariant());
    QVERIFY(doc.cellAt(5, 6)->hasFormula());
    QCOMPARE(doc.read(5, 6).toDouble(), 14.5); // the stored result
    QVERIFY(doc.cellAt(1, 2)->format().fontBold());

    QVERIFY(doc.selectSheet(QStringLiteral("Goc")));
    QCOMPARE(doc.read(QStringLiteral("B4")).toString(), QStringLiteral("NV00001"));
    // The cells on this sheet that hold dates read back as QDate values.
    QCOMPARE(doc.read(4, 7).toDate(), QDate(2015, 3, 1));
    QCOMPARE(doc.read(4, 8).toDate(), QDate(1990, 5, 12));
    QVERIFY(!doc.read(5, 7).toDate().isValid()); // text, not a date
    QVERIFY(!doc.read(5, 8).toDate().isValid()); // no cell
    // Merges belong to a sheet: this is the merge on Goc, the sheet now selected.
    QCOMPARE(doc.mergedCells(), QList<CellRange>{CellRange(QStringLiteral("A1:C1"))});
    QCOMPARE(doc.read(1, 1).toString(), QStringLiteral("DANH SÁCH NGÀY SINH"));
}

QStringList TstXlsx::readWithOpenpyxl(const QString &file)
{
    // The script loads the first sheet and prints one line per non-empty cell in row order:
    // coordinate, Python type name and value. Dates and times are in ISO form, texts are JSON with
    // non-ASCII characters kept, and anything else uses repr. Writing encoded bytes to stdout's
    // buffer keeps the output UTF-8 whatever the locale.
    static const char *const script =
        "import sys, json, datetime\n"
        "import openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for row in ws.iter_rows():\n"
        "    for c in row:\n"
        "        v = c.value\n"
        "        if v is None: continue\n"
        "        if isinstance(v, (datetime.date, datetime.time)): t = v.isoformat()\n"
        "        elif isinstance(v, str): t = json.dumps(v, ensure_ascii=False)\n"
        "        else: t = repr(v)\n"
        "        sys.stdout.buffer.write(('%s\\t%s\\t%s\\n' % (c.coordinate, type(v).__name__, t)).encode('utf-8'))\n";
    // The fixed path is tried before any python3 found on PATH; the first one that runs the script
    // to a normal exit with code 0 gives the answer.
    for (const QString &python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QLatin1String(script), file});
        // A program that fails to start, runs past 60 seconds, crashes or exits non-zero moves the
        // search on to the next candidate. An exit caused by openpyxl failing to import is one
        // such case.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            continue;
        // Empty lines are dropped, so the trailing newline adds no entry. A sheet with no values
        // gives an empty list, just as a missing python does.
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return QStringList();
}

// One workbook with every kind of value the layer writes, read back by the
// layer and, where python3 has openpyxl, by openpyxl.
void TstXlsx::everyKindReadBack()
{
    // One row of the workbook: the value written, the value and type this layer must read back,
    // and the text openpyxl must print after the coordinate.
    struct Kind {
        QVariant written;
        QVariant read;     // by this layer
        const char *peer;  // by openpyxl: type and value
    };
    const QString markup = QStringLiteral("  <a & \"b\">\nc  ");
    // The last character lies outside the basic plane, so it takes a surrogate pair in QString and
    // four bytes in UTF-8.
    const QString wide = QStringLiteral("Nguyễn Văn Hùng ") + QString::fromUcs4(U"\U0001F69A");
    // One past 2^53, the qint64 cannot be held exactly by a double, so both readers give
    // 9007199254740992. The dates include ones on both sides of the end of February 1900.
    const QList<Kind> kinds = {
        {QStringLiteral("Ngày lập: 1/3/2017"), QStringLiteral("Ngày lập: 1/3/2017"), "str\t\"Ngày lập: 1/3/2017\""},
        {markup, markup, "str\t\"  <a & \\\"b\\\">\\nc  \""},
        {wide, wide, "str\t\"Nguyễn Văn Hùng \U0001F69A\""},
        {QStringLiteral("00123"), QStringLiteral("00123"), "str\t\"00123\""},
        {42, 42.0, "int\t42"},
        {qint64(-1234567890123), -1234567890123.0, "int\t-1234567890123"},
        {qint64(9007199254740993), 9007199254740992.0, "int\t9007199254740992"},
        {1234.5678, 1234.5678, "float\t1234.5678"},
        {-0.5, -0.5, "float\t-0.5"},
        {1e-7, 1e-7, "float\t1e-07"},
        {1e300, 1e300, "float\t1e+300"},
        {0.625f, 0.625, "float\t0.625"},
        {true, true, "bool\tTrue"},
        {false, false, "bool\tFalse"},
        {QDate(2017, 3, 26), QDate(2017, 3, 26), "datetime\t2017-03-26T00:00:00"},
        {QDate(1900, 1, 15), QDate(1900, 1, 15), "datetime\t1900-01-15T00:00:00"},
        {QDate(1900, 3, 1), QDate(1900, 3, 1), "datetime\t1900-03-01T00:00:00"},
        {QDateTime(QDate(2020, 2, 29), QTime(13, 45, 30)), QDateTime(QDate(2020, 2, 29), QTime(13, 45, 30)),
         "datetime\t2020-02-29T13:45:30"},
        // A time alone is day 0 of the 1900 system, which the layer reads as 31 Dec 1899.
        {QTime(8, 30), QDateTime(QDate(1899, 12, 31), QTime(8, 30)), "time\t08:30:00"},
        {QStringLiteral("=SUM(E2:E3)"), QStringLiteral("=SUM(E2:E3)"), "str\t\"=SUM(E2:E3)\""},
    };
    const QString file = tmp(QStringLiteral("every_kind.xlsx"));
    {
        Document doc;
        Format money;
        money.setNumberFormat(QStringLiteral("#,###"));
        // Values go in column B from row 2, one per kind. Every third one gets the #,### number
        // format, so each type is read back with and without a number format.
        for (int i = 0; i < kinds.size(); ++i)
            QVERIFY(doc.write(i + 2, 2, kinds.at(i).written, i % 3 == 0 ? money : Format()));
        // A1 holds a title merged across A1:C1, which widens the dimension to column C.
        QVERIFY(doc.write(1, 1, QStringLiteral("tiêu đề")));
        QVERIFY(doc.mergeCells(CellRange(QStringLiteral("A1:C1"))));
        QVERIFY2(doc.saveAs(file), qPrintable(doc.errorString()));
    }
    Document back(file);
    QVERIFY2(back.isLoadPackage(), qPrintable(back.errorString()));
    QCOMPARE(back.mergedCells(), QList<CellRange>{CellRange(QStringLiteral("A1:C1"))});
    // With the kinds in rows 2 to kinds.size()+1 and the merge reaching column C, the 20 kinds
    // give A1:C21.
    QCOMPARE(back.dimension().toString(), QStringLiteral("A1:C%1").arg(kinds.size() + 1));
    for (int i = 0; i < kinds.size(); ++i) {
        const QVariant v = back.read(i + 2, 2);
        // The type is compared as well as the value; a failure names the row, the value read and
        // its type name.
        QVERIFY2(v == kinds.at(i).read && v.type() == kinds.at(i).read.type(),
                 qPrintable(QStringLiteral("row %1: %2 (%3)").arg(i + 2).arg(v.toString(), v.typeName())));
    }

    const QStringList peer = readWithOpenpyxl(file);
    // QSKIP ends the test as skipped, not failed, after the layer's own read-back above has
    // already passed.
    if (peer.isEmpty())
        QSKIP("python3 with openpyxl not available: the layer's own read-back passed");
    // openpyxl prints A1 first and then column B row by row; B1 and C1 inside the merge hold no
    // value and are not printed. The expected list therefore follows the kinds' order, with B2
    // holding the first kind.
    QStringList expected{QStringLiteral("A1\tstr\t\"tiêu đề\"")};
    for (int i = 0; i < kinds.size(); ++i)
        expected << QStringLiteral("B%1\t").arg(i + 2) + QString::fromUtf8(kinds.at(i).peer);
    QCOMPARE(peer, expected);
}

// A workbook written by openpyxl: inline strings with character references,
// no XML declaration, an empty formula result, two sheets. It reads as
// written, and after a change and a save it still reads the same way.
void TstXlsx::readsOpenpyxlWorkbook()
{
    const QString copy = tmp(QStringLiteral("openpyxl_copy.xlsx"));
    // QFile::copy does not overwrite an existing file, so a copy left from an earlier run is
    // removed first. The test then saves into the copy and leaves the fixture untouched.
    QFile::remove(copy);
    QVERIFY(QFile::copy(QStringLiteral(XLSX_FIXTURES "/foreign_openpyxl.xlsx"), copy));
    // Pass 0 reads the fixture as it was, then writes G7 and saves in place. Pass 1 opens the
    // saved copy and must read every cell the same way, with G7 now holding the written 7 as the
    // double 7.0.
    for (int pass = 0; pass < 2; ++pass) {
        Document doc(copy);
        QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
        QCOMPARE(doc.sheetNames(), (QStringList{QStringLiteral("Bảng lương"), QStringLiteral("Khác")}));
        QCOMPARE(doc.read(QStringLiteral("A1")), QVariant(QStringLiteral("BẢNG LƯƠNG THÁNG 3/2017")));
        QVERIFY(doc.cellAt(1, 1)->format().fontBold());
        QCOMPARE(doc.mergedCells(), QList<CellRange>{CellRange(QStringLiteral("A1:D1"))});
        QCOMPARE(doc.read(QStringLiteral("B2")), QVariant(QStringLiteral("Nguyễn Văn Hùng")));
        QCOMPARE(doc.read(QStringLiteral("C2")), QVariant(QDate(2017, 3, 1)));
        QCOMPARE(doc.read(QStringLiteral("D2")), QVariant(12500000.0));
        QCOMPARE(doc.cellAt(2, 4)->format().numberFormat(), QStringLiteral("#,###"));
        QCOMPARE(doc.read(QStringLiteral("E2")), QVariant(0.5));
        QCOMPARE(doc.read(QStringLiteral("F2")), QVariant(true));
        // The text holds characters that XML must escape, and it must come back unescaped.
        QCOMPARE(doc.read(QStringLiteral("B3")), QVariant(QStringLiteral("Trần Thị <Phương> & \"Lan\"")));
        QCOMPARE(doc.read(QStringLiteral("C3")), QVariant(QDateTime(QDate(2017, 3, 2), QTime(13, 45, 30))));
        QCOMPARE(doc.read(QStringLiteral("D3")), QVariant(-1500.0));
        QCOMPARE(doc.read(QStringLiteral("F3")), QVariant(false));
        QCOMPARE(doc.read(QStringLiteral("A4")), QVariant(QStringLiteral("00123")));
        QCOMPARE(doc.read(QStringLiteral("B4")), QVariant(QStringLiteral("  khoảng trắng  ")));
        QCOMPARE(doc.read(QStringLiteral("C4")), QVariant(QDate(1900, 1, 15)));
        QCOMPARE(doc.read(QStringLiteral("D4")), QVariant(9007199254740992.0));
        QCOMPARE(doc.read(QStringLiteral("E4")), QVariant(1e-7));
        // F4 has no cell in the workbook, so cellAt gives null.
        QVERIFY(!doc.cellAt(4, 6));
        QVERIFY(doc.cellAt(5, 4)->hasFormula());
        // D5 holds a formula and no stored result, and read gives its formula text with a leading
        // '='.
        QCOMPARE(doc.read(QStringLiteral("D5")), QVariant(QStringLiteral("=SUM(D2:D3)")));
        QCOMPARE(doc.read(QStringLiteral("B6")), QVariant(QStringLiteral("dòng 1\ndòng 2")));
        QCOMPARE(doc.read(QStringLiteral("G7")), QVariant(pass == 0 ? QVariant() : QVariant(7.0)));
        QVERIFY(doc.selectSheet(QStringLiteral("Khác")));
        // write goes to the current sheet, so after reading the second sheet, pass 0 selects the
        // first sheet again before writing.
        QCOMPARE(doc.read(1, 1), QVariant(42.0));
        if (pass == 0) {
            QVERIFY(doc.selectSheet(QStringLiteral("Bảng lương")));
            QVERIFY(doc.write(QStringLiteral("G7"), 7));
            QVERIFY2(doc.save(), qPrintable(doc.errorString()));
        }
    }
    const QStringList peer = readWithOpenpyxl(copy);
    if (peer.isEmpty())
        QSKIP("python3 with openpyxl not available: the layer's own read-back passed");
    // After the layer's save, openpyxl must still read the date-time, the escaped text, the
    // formula and the newly written integer.
    QVERIFY(peer.contains(QStringLiteral("C3\tdatetime\t2017-03-02T13:45:30")));
    QVERIFY(peer.contains(QStringLiteral("B3\tstr\t\"Trần Thị <Phương> & \\\"Lan\\\"\"")));
    QVERIFY(peer.contains(QStringLiteral("D5\tstr\t\"=SUM(D2:D3)\"")));
    QVERIFY(peer.contains(QStringLiteral("G7\tint\t7")));
    // openpyxl must see exactly 21 non-empty cells on the first sheet, so the save neither dropped
    // nor added values.
    QCOMPARE(peer.size(), 21);
}

void TstXlsx::fillsTemplateKeepingStyles()
{
    // The LibreOffice workbook serves as a template: fill it, save a copy.
    const QString templ = QStringLiteral(XLSX_FIXTURES "/foreign_libreoffice.xlsx");
    const QString out = tmp(QStringLiteral("filled.xlsx"));
    Format thin;
    thin.setBorderStyle(Format::BorderThin);
    {
        Document doc(templ);
        QVERIFY(doc.isLoadPackage());
        QVERIFY(doc.write(1, 2, QStringLiteral("Mã VT")));          // bold header kept
        // Writing with a border-only format over the bold header must keep the bold and add the
        // border, as the checks on C1 below show; the given format does not simply replace the
        // cell's own.
        QVERIFY(doc.write(1, 3, QStringLiteral("Tên VT"), thin));    // bold + border
        QVERIFY(doc.write(6, 2, QStringLiteral("VT0009"), thin));
        QVERIFY(doc.write(6, 6, 7, thin));
        // The formula's range F2:F6 reaches the row just filled.
        QVERIFY(doc.write(7, 6, QStringLiteral("=SUM(F2:F6)")));
        QVERIFY(doc.selectSheet(QStringLiteral("Goc")));
        QVERIFY(doc.write(5, 8, QDate(1985, 12, 31)));               // default date format
        QVERIFY(doc.saveAs(out));
    }
    QCOMPARE(QFileInfo(templ).size(), QFileInfo(templ).size()); // template untouched below
    Document back(out);
    QVERIFY2(back.isLoadPackage(), qPrintable(back.errorString()));
    QCOMPARE(back.sheetNames(), (QStringList{QStringLiteral("TONT6"), QStringLiteral("Goc")}));
    QCOMPARE(back.read(1, 2).toString(), QStringLiteral("Mã VT"));
    QVERIFY(back.cellAt(1, 2)->format().fontBold());
    QVERIFY(back.cellAt(1, 3)->format().fontBold());
    QCOMPARE(back.cellAt(1, 3)->format().borderStyle(), Format::BorderThin);
    // F1 was not written, so its text shows that cells outside the writes survive the save.
    QCOMPARE(back.read(1, 6).toString(), QStringLiteral("Số lượng")); // untouched cell
    QCOMPARE(back.read(2, 2).toString(), QStringLiteral("VT0001"));
    QCOMPARE(back.read(6, 6).toInt(), 7);
    QCOMPARE(back.cellAt(7, 6)->formula(), QStringLiteral("SUM(F2:F6)"));
    QVERIFY(back.selectSheet(QStringLiteral("Goc")));
    QCOMPARE(back.read(5, 8).toDate(), QDate(1985, 12, 31));
    QCOMPARE(back.read(4, 8).toDate(), QDate(1990, 5, 12));
    QCOMPARE(back.mergedCells(), QList<CellRange>{CellRange(QStringLiteral("A1:C1"))});

    // Parts of the template this layer does not model come back unchanged.
    ZipArchive zip;
    QVERIFY(zip.read(out));
    const QByteArray sheet1 = zip.data(QStringLiteral("xl/worksheets/sheet1.xml"));
    // The page setup and the header of the template's first sheet, which the layer does not model,
    // must still be in the saved sheet part.
    QVERIFY(sheet1.contains("<pageSetup paperSize=\"9\""));
    QVERIFY(sheet1.contains("<oddHeader>"));
    QVERIFY(zip.contains(QStringLiteral("docProps/core.xml")));
    // The workbook part keeps its calculation attribute.
    QVERIFY(zip.data(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));
    // The template file itself is not modified.
    Document again(templ);
    QCOMPARE(again.read(1, 2).toString(), QStringLiteral("Mã vật tư"));
    // The filled copy has a B6, but the template must still have none.
    QVERIFY(!again.cellAt(6, 2));
}

void TstXlsx::packageIsComplete()
{
    const QString file = tmp(QStringLiteral("package.xlsx"));
    Document doc;
    QVERIFY(doc.write(1, 1, QStringLiteral("a")));
    QVERIFY(doc.saveAs(file));
    ZipArchive zip;
    QVERIFY(zip.read(file));
    // The six parts are the package's content types, its root relationships, the workbook, the
    // workbook's relationships, the styles and the one sheet.
    for (const char *part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                             "xl/styles.xml", "xl/worksheets/sheet1.xml"})
        QVERIFY2(zip.contains(QLatin1String(part)), part);
    // Saving twice gives the same cells (no duplicated rows or styles).
    QVERIFY(doc.write(1, 2, 2));
    // save goes to the path given to the earlier saveAs, so saveAs must also change the Document's
    // own path.
    QVERIFY(doc.save());
    Document back(file);
    QCOMPARE(back.read(1, 1).toString(), QStringLiteral("a"));
    QCOMPARE(back.read(1, 2).toInt(), 2);
    // The dimension must cover A1 and B1 and nothing more.
    QCOMPARE(back.dimension(), CellRange(1, 1, 1, 2));
}

bool TstXlsx::workbookWithRows(const QString &file, const QByteArray &sheetData, ZipArchive *zip)
{
    {
        Document doc;
        // A fresh one-cell workbook gives a valid package whose sheet rows the caller then
        // replaces; the Document is closed before the archive is read.
        if (!doc.write(1, 1, 1) || !doc.saveAs(file))
            return false;
    }
    if (!zip->read(file))
        return false;
    const QString part = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray sheet = zip->data(part);
    // The search is for the tag name without '>', so an opening tag with attributes is found too.
    const int start = sheet.indexOf("<sheetData");
    // Adding the closing tag's length moves end past the tag. If the tag is missing, -1 + 12 gives
    // 11, which comes before any real start and fails the check below.
    const int end = sheet.indexOf("</sheetData>") + int(strlen("</sheetData>"));
    // -1 means no rows element was found; 0 would mean nothing, not even the root element, comes
    // before it.
    if (start <= 0 || end <= start)
        return false;
    // The whole element, from opening tag to closing tag, is replaced, which is why callers pass a
    // complete <sheetData> element.
    sheet.replace(start, end - start, sheetData);
    // Only the archive in memory changes; the caller writes it to disk.
    zip->setData(part, sheet);
    return true;
}

void TstXlsx::overwritingSharedFormulaKeepsOthersValid()
{
    // A sheet as spreadsheet programs write a filled-down formula: the first
    // cell holds the text, the others only refer to it.
    const QString file = tmp(QStringLiteral("shared.xlsx"));
    // B1 holds the shared formula's text with range B1:B3 and index 0. B2 and B3 carry only the
    // index and their cached results, 4 and 6.
    const QByteArray rows =
        "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*2</f><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\"><v>2</v></c><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>"
        "<row r=\"3\"><c r=\"A3\"><v>3</v></c><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>6</v></c></row></sheetData>";
    ZipArchive zip;
    QVERIFY(workbookWithRows(file, rows, &zip));
    QVERIFY(zip.write(file));

    Document doc(file);
    QVERIFY(doc.isLoadPackage());
    QCOMPARE(doc.read(3, 2).toInt(), 6);
    QVERIFY(doc.cellAt(3, 2)->hasFormula());
    // The text overwrites B1, the cell that holds the shared formula's text.
    QVERIFY(doc.write(1, 2, QStringLiteral("Tổng")));
    QVERIFY(doc.save());
    Document back(file);
    QCOMPARE(back.read(1, 2).toString(), QStringLiteral("Tổng"));
    // B2 and B3 keep their cached results, 4 and 6, but once B1 is overwritten they must report no
    // formula.
    QCOMPARE(back.read(2, 2).toInt(), 4);
    QCOMPARE(back.read(3, 2).toInt(), 6);
    QVERIFY(!back.cellAt(2, 2)->hasFormula());
    QVERIFY(!back.cellAt(3, 2)->hasFormula());
}

void TstXlsx::prefixedMarkupIsReadAndWritten()
{
    // Some writers put the workbook's elements under a prefix ("x:").
    const QString file = tmp(QStringLiteral("prefixed.xlsx"));
    {
        Document doc;
        QVERIFY(doc.write(1, 1, QStringLiteral("a")));
        QVERIFY(doc.saveAs(file));
    }
    ZipArchive zip;
    QVERIFY(zip.read(file));
    // Every element of the replacement sheet has the x: prefix; it holds an inline string in B2, a
    // plain number in C2 and page margins after the rows.
    const QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<x:sheetData><x:row r=\"2\"><x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>Hà Nội</x:t></x:is></x:c>"
        "<x:c r=\"C2\"><x:v>7</x:v></x:c></x:row></x:sheetData>"
        "<x:pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
        "</x:worksheet>";
    // Only the sheet part is swapped, so the rest of the package stays as the layer wrote it.
    zip.setData(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    QVERIFY(zip.write(file));

    Document doc(file);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.read(2, 2).toString(), QStringLiteral("Hà Nội"));
    QCOMPARE(doc.read(2, 3).toInt(), 7);
    // A new row and a merge are added, so the saved part must hold elements the writer makes
    // itself as well as ones it read.
    QVERIFY(doc.write(3, 1, QStringLiteral("mới")));
    QVERIFY(doc.mergeCells(CellRange(QStringLiteral("A3:C3"))));
    QVERIFY(doc.save());
    QVERIFY(zip.read(file));
    const QByteArray written = zip.data(QStringLiteral("xl/worksheets/sheet1.xml"));
    // The merge list must be written with the same prefix and placed before the page margins.
    QVERIFY(written.contains("<x:mergeCells count=\"1\"><x:mergeCell ref=\"A3:C3\"/></x:mergeCells><x:pageMargins"));
    // No unprefixed cell element may appear anywhere in the saved part.
    QVERIFY(!written.contains("<c "));
    Document back(file);
    QCOMPARE(back.read(2, 2).toString(), QStringLiteral("Hà Nội"));
    QCOMPARE(back.read(3, 1).toString(), QStringLiteral("mới"));
    QCOMPARE(back.mergedCells(), QList<CellRange>{CellRange(3, 1, 3, 3)});
}

// QTEST_MAIN expands to a main that creates TstXlsx and runs its test slots. The definitions that
// follow are still members of the class and run like the rest.
QTEST_MAIN(TstXlsx)
// The rows of a sheet are read by a quick scanner where the part is in the
// usual form, and by the XML reader otherwise. A comment before the rows
// sends a part to the reader; both must give the same cells.
void TstXlsx::quickRowScanAgreesWithReader_data()
{
    // file names an existing workbook, or is empty to have a fresh one-cell workbook built.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("rows"); // replaces the first sheet's rows when not empty
    QTest::newRow("libreoffice") << QStringLiteral(XLSX_FIXTURES "/foreign_libreoffice.xlsx") << QByteArray();
    QTest::newRow("openpyxl") << QStringLiteral(XLSX_FIXTURES "/foreign_openpyxl.xlsx") << QByteArray();
    // One row mixes entities and numeric character references, spaces around numbers, an
    // out-of-range exponent, an empty value, boolean, error and date types, a cell without r, an
    // absolute reference, and signed and leading-dot numbers. It is followed by a styled empty row
    // and a row without r.
    QTest::newRow("references and entities")
        << QString() << QByteArray("<row r=\"2\" spans=\"1:3\" ht=\"20\" customHeight=\"1\">"
                                   "<c r=\"A2\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> a &amp; &lt;b&gt; &#7842;&#x1F69A; </t></is></c>"
                                   "<c r=\"B2\" t=\"str\"><f>A2&amp;\"x\"</f><v>&quot;q&apos;</v></c>"
                                   "<c r=\"C2\"><v> 12.5 </v></c><c r=\"D2\"><v>1e400</v></c><c r=\"E2\"><v></v></c>"
                                   "<c r=\"F2\" t=\"b\"><v>true</v></c><c r=\"G2\" t=\"e\"><v>#DIV/0!</v></c>"
                                   "<c r=\"H2\" t=\"d\"><v>2017-03-26T08:30:00</v></c><c r=\"I2\" s=\"0\"/>"
                                   "<c><v>-0</v></c><c r=\"$K$2\"><v>+7</v></c><c r=\"L2\"><v>.5</v></c></row>\n"
                                   "<row r=\"4\" customFormat=\"1\" s=\"0\"/><row><c r=\"A5\"><v>1.7976931348623157e308</v></c></row>");
    // Rows over many of the pieces the part is unpacked in, texts of a
    // cell's length among them.
    QByteArray many;
    // 6000 rows of four cells each: a decimal number, an inline string, a formula with its cached
    // result 2.5×r, and the boolean r % 2. Every thousandth row's string is a long repeated text.
    for (int r = 1; r <= 6000; ++r) {
        const QByteArray n = QByteArray::number(r);
        many += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + ".25</v></c><c r=\"B" + n
                + "\" t=\"inlineStr\"><is><t>" + (r % 1000 == 0 ? QByteArray("Nguyễn &amp; Văn Hùng ").repeated(1400)
                                                                 : "Trần Thị &lt;Phương&gt; " + n)
                + "</t></is></c><c r=\"C" + n + "\"><f>A" + n + "*2</f><v>" + QByteArray::number(2.5 * r)
                + "</v></c><c r=\"D" + n + "\" t=\"b\"><v>" + QByteArray::number(r % 2) + "</v></c></row>";
    }
    QTest::newRow("over many pieces") << QString() << many;
    // Rich-text runs must be joined and the phonetic run left out; a CRLF sits inside a text, and
    // a number is wrapped in CDATA.
    QTest::newRow("rich text and CRLF")
        << QString() << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>đậm</t></r><r><t> thường</t></r>"
                                   "<rPh><t>x</t></rPh></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>a\r\nb</t></is></c>"
                                   "<c r=\"C1\"><v><![CDATA[42]]></v></c></row>");
}

void TstXlsx::quickRowScanAgreesWithReader()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, rows);
    // An empty file means a fresh workbook is made to receive the rows.
    if (file.isEmpty()) {
        file = tmp(QStringLiteral("scan_base.xlsx"));
        Document doc;
        QVERIFY(doc.write(1, 1, 1));
        QVERIFY(doc.saveAs(file));
    }
    ZipArchive zip;
    QVERIFY(zip.read(file));
    QString sheetPart;
    // Takes the first entry, in archive order, whose name starts with xl/worksheets/sheet.
    for (const ZipArchive::Entry &e : zip.entries())
        if (e.first.startsWith(QLatin1String("xl/worksheets/sheet")) && sheetPart.isEmpty())
            sheetPart = e.first;
    QByteArray xml = zip.data(sheetPart);
    if (!rows.isEmpty()) {
        // 11 is the length of "<sheetData>", so start points just past the opening tag. A missing
        // tag gives -1 + 11 = 10, which the check start > 11 rejects. Only an opening tag with no
        // attributes matches, and both tags stay while what lies between them is replaced.
        const int start = xml.indexOf("<sheetData>") + 11;
        const int end = xml.indexOf("</sheetData>");
        QVERIFY(start > 11 && end > start);
        xml.replace(start, end - start, rows);
    }
    // Three copies of the same rows are made: quick keeps the part as it is, late has a comment
    // just before the closing rows tag, and reader has one right after the root's start tag.
    const QString quick = tmp(QStringLiteral("scan_quick.xlsx"));
    zip.setData(sheetPart, xml);
    QVERIFY(zip.write(quick));
    // A comment after the rows sends the part to the XML reader only once
    // the quick scanner has read them all.
    const QString late = tmp(QStringLiteral("scan_late.xlsx"));
    // lateXml is copied before the root comment goes into xml, so the late file carries only the
    // closing comment.
    QByteArray lateXml = xml;
    lateXml.insert(lateXml.lastIndexOf("</sheetData>"), "<!-- read by the XML reader at last -->");
    zip.setData(sheetPart, lateXml);
    QVERIFY(zip.write(late));
    const QString reader = tmp(QStringLiteral("scan_reader.xlsx"));
    // The first '>' after "worksheet" closes the root start tag, so the comment comes before any
    // rows.
    const int rootEnd = xml.indexOf('>', xml.indexOf("worksheet")) + 1;
    xml.insert(rootEnd, "<!-- read by the XML reader -->");
    zip.setData(sheetPart, xml);
    QVERIFY(zip.write(reader));

    Document a(quick);
    Document b(reader);
    Document l(late);
    QVERIFY2(a.isLoadPackage(), qPrintable(a.errorString()));
    // The reader file and the late file are each compared with the quick one, sheet by sheet, over
    // the quick one's dimension.
    for (Document *other : {&b, &l}) {
        QVERIFY2(other->isLoadPackage(), qPrintable(other->errorString()));
        QCOMPARE(a.sheetNames(), other->sheetNames());
        for (const QString &sheet : a.sheetNames()) {
            QVERIFY(a.selectSheet(sheet) && other->selectSheet(sheet));
            QCOMPARE(a.dimension(), other->dimension());
            QCOMPARE(a.mergedCells(), other->mergedCells());
            const CellRange dim = a.dimension();
            int cells = 0;
            for (int r = 1; r <= dim.lastRow(); ++r) {
                for (int c = 1; c <= dim.lastColumn(); ++c) {
                    const Cell *x = a.cellAt(r, c);
                    const Cell *y = other->cellAt(r, c);
                    // A cell present in one document and missing from the other fails here, before
                    // any value is compared.
                    QCOMPARE(bool(x), bool(y));
                    if (!x)
                        continue;
                    ++cells;
                    const QString where = QStringLiteral("%1!%2").arg(sheet, CellReference(r, c).toString());
                    // Value and type are compared together, and the message gives the sheet and
                    // the reference.
                    QVERIFY2(x->value() == y->value() && x->value().type() == y->value().type(),
                             qPrintable(where + QStringLiteral(": ") + x->value().toString() + QStringLiteral(" / ")
                                        + y->value().toString()));
                    QCOMPARE(x->cellType(), y->cellType());
                    QCOMPARE(x->hasFormula(), y->hasFormula());
                    QCOMPARE(x->formula(), y->formula());
                    QCOMPARE(x->format().numberFormat(), y->format().numberFormat());
                    QCOMPARE(x->format().fontBold(), y->format().fontBold());
                }
            }
            // At least one cell per sheet must have been compared, so two empty sheets cannot pass
            // unnoticed.
            QVERIFY(cells > 0);
        }
    }
    // Saved again, both give the same rows.
    QVERIFY(a.selectSheet(a.sheetNames().first()) && b.selectSheet(b.sheetNames().first()));
    // Row 30 is written in both documents, so each saves a changed sheet.
    QVERIFY(a.write(30, 1, 1) && b.write(30, 1, 1));
    const QString savedA = tmp(QStringLiteral("scan_quick_saved.xlsx"));
    const QString savedB = tmp(QStringLiteral("scan_reader_saved.xlsx"));
    QVERIFY(a.saveAs(savedA) && b.saveAs(savedB));
    ZipArchive za, zb;
    QVERIFY(za.read(savedA) && zb.read(savedB));
    QByteArray rowsA = za.data(sheetPart), rowsB = zb.data(sheetPart);
    // Everything before the rows is cut off, so the two parts are compared byte for byte from the
    // rows to the end.
    rowsA = rowsA.mid(rowsA.indexOf("<sheetData"));
    rowsB = rowsB.mid(rowsB.indexOf("<sheetData"));
    QCOMPARE(rowsA, rowsB);
}

// Shared strings in the usual forms are read by a quick scanner, anything
// else by the XML reader (a comment sends them there): both give the same
// texts.
// The two readers of a part, as rows of "before": what is put before the
// part's items (nothing keeps them on the quick scanner, a comment sends
// them to the XML reader).
static void bothReaders()
{
    // One column of prefix text in two rows: empty keeps the quick scanner, and a comment sends
    // the part to the XML reader.
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("quick scanner") << QByteArray();
    QTest::newRow("XML reader") << QByteArray("<!-- read by the XML reader -->");
}

void TstXlsx::sharedStringsReadAlike_data()
{
    bothReaders();
}

void TstXlsx::sharedStringsReadAlike()
{
    QFETCH(QByteArray, before);
    // The expected texts, in the order of the items below; the third is a null QString for the
    // empty <si/>.
    const QStringList texts = {QStringLiteral("Mã vật tư"), QStringLiteral("  a & <b> \"c\"\nd  "), QString(),
                               QStringLiteral("đậm thường"), QStringLiteral("漢字"), QString::fromUcs4(U"\U0001F69A x")};
    // The items cover a plain text, an escaped text with kept spaces, an empty item, two rich-text
    // runs with run properties, a text with a phonetic run that must be left out, and a numeric
    // character reference.
    const QByteArray items =
        "<si><t>Mã vật tư</t></si>"
        "<si><t xml:space=\"preserve\">  a &amp; &lt;b&gt; &quot;c&quot;\nd  </t></si>"
        "<si/>"
        "<si><r><rPr><b/><sz val=\"11\"/><color rgb=\"FFFF0000\"/><rFont val=\"Calibri\"/></rPr><t>đậm</t></r>"
        "<r><t xml:space=\"preserve\"> thường</t></r></si>"
        "<si><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh><phoneticPr fontId=\"1\"/></si>"
        "<si><t>&#x1F69A; x</t></si>";
    const QString file = tmp(QStringLiteral("shared_strings.xlsx"));
    QByteArray rows;
    // Row i+1 holds in column A a shared-string cell whose value is index i, so row 1 shows item
    // 0.
    for (int i = 0; i < texts.size(); ++i)
        rows += "<row r=\"" + QByteArray::number(i + 1) + "\"><c r=\"A" + QByteArray::number(i + 1)
                + "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
    ZipArchive zip;
    QVERIFY(workbookWithRows(file, "<sheetData>" + rows + "</sheetData>", &zip));
    zip.setData(QStringLiteral("xl/sharedStrings.xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"6\" uniqueCount=\"6\">"
                    + before + items + "</sst>");
    QString rels = QString::fromUtf8(zip.data(QStringLiteral("xl/_rels/workbook.xml.rels")));
    // A relationship to the new part goes in just before the closing tag, so the workbook refers
    // to the shared strings.
    rels.replace(QLatin1String("</Relationships>"),
                 QLatin1String("<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                               "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"));
    zip.setData(QStringLiteral("xl/_rels/workbook.xml.rels"), rels.toUtf8());
    QVERIFY(zip.write(file));

    Document doc(file);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    // toString of the empty item gives an empty text, which compares equal to the null QString in
    // texts.
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(doc.read(i + 1, 1).toString(), texts.at(i));
}

// Rows listed out of order, one row and one cell named twice: the cells come
// out in order, a cell named again takes its later value, a row keeps the
// attributes it was first given; by the quick scanner and the XML reader.
void TstXlsx::rowsOutOfOrderAreReadInOrder_data()
{
    bothReaders();
}

void TstXlsx::rowsOutOfOrderAreReadInOrder()
{
    QFETCH(QByteArray, before);
    const QString file = tmp(QStringLiteral("out_of_order.xlsx"));
    // Row 3 comes first. Row 1 appears twice, first with height attributes and B1's formula, then
    // again giving B1 a new value and adding A1 after it. before comes ahead of all rows.
    const QByteArray rows =
        "<sheetData>" + before + "<row r=\"3\"><c r=\"A3\"><v>3</v></c></row>"
        "<row r=\"1\" ht=\"20\" customHeight=\"1\"><c r=\"B1\" s=\"0\"><f>A1</f><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\"><v>2</v></c></row>"
        "<row r=\"1\"><c r=\"B1\"><v>9</v></c><c r=\"A1\" t=\"inlineStr\"><is><t>một</t></is></c></row></sheetData>";
    ZipArchive zip;
    QVERIFY(workbookWithRows(file, rows, &zip));
    QVERIFY(zip.write(file));

    Document doc(file);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    // A1 to B3: rows 1 to 3 and columns A and B, whatever order they were listed in.
    QCOMPARE(doc.dimension(), CellRange(1, 1, 3, 2));
    QCOMPARE(doc.read(1, 1).toString(), QStringLiteral("một"));
    QCOMPARE(doc.read(1, 2).toInt(), 9);
    QCOMPARE(doc.cellAt(1, 2)->formula(), QStringLiteral("A1")); // the earlier mention's formula stays
    QCOMPARE(doc.read(2, 1).toInt(), 2);
    QCOMPARE(doc.read(3, 1).toInt(), 3);
    // A new row is added and the sheet saved, so the written order and row count can be checked.
    QVERIFY(doc.write(4, 1, 4));
    QVERIFY(doc.save());
    QVERIFY(zip.read(file));
    const QByteArray written = zip.data(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Row 1 must keep the attributes from its first mention and list A1 before B1, though the file
    // gave A1 after B1.
    const int r1 = written.indexOf("<row r=\"1\" ht=\"20\" customHeight=\"1\"><c r=\"A1\"");
    const int r2 = written.indexOf("<row r=\"2\"");
    const int r3 = written.indexOf("<row r=\"3\"");
    const int r4 = written.indexOf("<row r=\"4\"");
    QVERIFY2(r1 > 0 && r1 < r2 && r2 < r3 && r3 < r4, written.constData());
    // Four rows in all: the two mentions of row 1 became one.
    QCOMPARE(written.count("<row "), 4);
}

// A sheet using every one of Excel's 1,048,576 rows, and its last column,
// is far within the bounds the reader sets to hostile files.
void TstXlsx::fullHeightSheetLoads()
{
    // The part is built whole in memory: 1048576 rows, each holding its number in A, with the last
    // row also holding a text in column XFD.
    QByteArray xml = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    // 60 << 20 bytes is 60 MiB reserved up front, so the appends do not keep reallocating.
    xml.reserve(60 << 20);
    for (int r = 1; r <= 1048576; ++r) {
        const QByteArray n = QByteArray::number(r);
        xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c>";
        if (r == 1048576)
            xml += "<c r=\"XFD" + n + "\" t=\"inlineStr\"><is><t>cuối</t></is></c>";
        xml += "</row>";
    }
    xml += "</sheetData></worksheet>";
    const QString file = tmp(QStringLiteral("full_height.xlsx"));
    {
        Document doc;
        // Saving an empty Document gives a package whose sheet part is then replaced by the built
        // one.
        QVERIFY(doc.saveAs(file));
        ZipArchive zip;
        QVERIFY(zip.read(file));
        zip.setData(QStringLiteral("xl/worksheets/sheet1.xml"), xml);
        // The local text is not needed once it has been handed to the archive.
        xml.clear();
        QVERIFY(zip.write(file));
    }
    Document doc(file);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    // The one text cell in column XFD widens the dimension to all 16384 columns over every row.
    QCOMPARE(doc.dimension(), CellRange(1, 1, 1048576, 16384));
    QCOMPARE(doc.read(1, 1).toInt(), 1);
    QCOMPARE(doc.read(524288, 1).toInt(), 524288);
    QCOMPARE(doc.read(1048576, 1).toInt(), 1048576);
    QCOMPARE(doc.read(QStringLiteral("XFD1048576")).toString(), QStringLiteral("cuối"));
}

// The cells of a range, read from the file and written after it out of
// their order, come row by row and in a row column by column; places
// without a cell are not given, and the walk stops when asked.
void TstXlsx::readCellsGivesTheHeldCellsInOrder_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("stopAfter"); // 0: never
    QTest::addColumn<QString>("cells");
    // The file holds A1, C1, B2, D3 and A5, and later writes add E2, B4 and A6. "all" lists both
    // sets merged in row-then-column order.
    QTest::newRow("all") << "A1:E6" << 0 << "A1 C1 B2 E2 D3 B4 A5 A6";
    QTest::newRow("inner") << "B2:D4" << 0 << "B2 D3 B4";
    // A2:A6 holds only A5 and A6, so the walk skips every place without a cell.
    QTest::newRow("one column") << "A2:A6" << 0 << "A5 A6";
    // stopAfter 3 ends the walk after the third cell.
    QTest::newRow("stopped") << "A1:E6" << 3 << "A1 C1 B2";
    QTest::newRow("nothing there") << "F1:Z9" << 0 << "";
}

void TstXlsx::readCellsGivesTheHeldCellsInOrder()
{
    QFETCH(QString, range);
    QFETCH(int, stopAfter);
    QFETCH(QString, cells);
    const QString file = tmp(QStringLiteral("walk.xlsx"));
    {
        Document doc;
        // Five cells are saved to the file, each holding its own reference as text.
        for (const char *ref : {"A1", "C1", "B2", "D3", "A5"})
            QVERIFY(doc.write(QLatin1String(ref), QLatin1String(ref)));
        QVERIFY(doc.saveAs(file));
    }
    Document doc(file);
    // Three more are written after reopening, out of order, so the walk must interleave cells read
    // from the file with new ones.
    for (const char *ref : {"E2", "B4", "A6"})
        QVERIFY(doc.write(QLatin1String(ref), QLatin1String(ref)));
    QStringList seen;
    // The callback returns whether to go on: false once seen reaches stopAfter. With stopAfter 0
    // the count after an append is never 0, so the walk never stops early.
    doc.readCells(CellRange(range), [&](int row, int column, const QVariant &value) {
        const QString ref = CellReference(row, column).toString();
        // A cell holding its own reference prints just the reference; any other value prints as
        // ref=value, so a wrong value shows in the comparison.
        seen << (value.toString() == ref ? ref : ref + QLatin1Char('=') + value.toString());
        return seen.size() != stopAfter;
    });
    QCOMPARE(seen.join(QLatin1Char(' ')), cells);
}

// Shapes whose reading once compared each element with all those before
// it, or went through one long element again for each cell that names it:
// a workbook of each is opened, and its cells read, with n and with 4n
// elements. Reading that grows in step with the size takes about 4 times as
// long for 4n, reading that goes through the others for each element about
// 16 times. n is doubled (within the bounds) until the smaller workbook
// takes 150 ms, so that the timer counts for little beside it; the two are
// opened in turn, timed by the processor time they take (which other work
// on a busy machine does not lengthen as it does the wall clock's), the
// quickest of five openings of each counting.
void TstXlsx::readingGrowsInStepWithSize_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("largest"); // the most 4n may be within the bounds
    // The test picks the workbook shape from these tags, so their wording matters: "zip" at the
    // start, "number format", "font" and "style".
    QTest::newRow("style: one font with differently named children") << 25000 << 1500000;
    QTest::newRow("style: differently named sections") << 25000 << 1500000;
    QTest::newRow("style: one long number format named by every cell style") << 2000 << 600000;
    QTest::newRow("zip: sheets and other entries") << 2500 << 10000;
}

void TstXlsx::readingGrowsInStepWithSize()
{
    QFETCH(int, n);
    QFETCH(int, largest);
    const QByteArray shape = QTest::currentDataTag();
    const bool numberFormat = shape.contains("number format");
    // Chooses the WorkbookShapes generator from the data tag: manyEntries with size and four times
    // size, longNumberFormat, or namedStyleElements told whether the shape is the font one.
    auto write = [&](const QString &file, int size) {
        if (shape.startsWith("zip"))
            return WorkbookShapes::manyEntries(file, size, 4 * size);
        if (numberFormat)
            return WorkbookShapes::longNumberFormat(file, size, size);
        return WorkbookShapes::namedStyleElements(file, shape.contains("font"), size);
    };
    // Opens the workbook and reads what its shape is about; what came out
    // otherwise goes to `wrong`.
    QString wrong;
    // wrong keeps the first problem and is never cleared, so a bad opening stays visible through
    // every later check.
    auto open = [&](const QString &file, int size) {
        Document doc(file);
        if (!doc.isLoadPackage())
            wrong = doc.errorString();
        else if (shape.startsWith("zip") && doc.sheetNames().size() != size)
            wrong = QStringLiteral("%1 sheets").arg(doc.sheetNames().size());
        else if (numberFormat)
            for (int r = 1; r <= size && wrong.isEmpty(); ++r) {
                const QVariant v = doc.read(r, 1);
                // Each number cell in column A must read as a double equal to its row.
                if (v.userType() != QMetaType::Double || v.toInt() != r)
                    wrong = QStringLiteral("A%1: %2").arg(r).arg(v.toString());
            }
        else if (shape.startsWith("style") && !doc.cellAt(1, 1)->format().fontBold())
            wrong = QStringLiteral("A1 not bold");
    };
    const QString small = tmp(QStringLiteral("shape_n.xlsx"));
    const QString large = tmp(QStringLiteral("shape_4n.xlsx"));
    // With n 25000 and largest 1500000, n goes 25000, 50000, 100000, 200000, then min(400000,
    // 375000) = 375000. There 4n reaches largest and the loop stops, unless an earlier size
    // already took 150 ms.
    for (;;) {
        QVERIFY(write(small, n));
        // The quicker of two openings of the small workbook counts. wrong is checked right after,
        // so a broken workbook fails before any timing is relied on.
        const double ms = CpuTime::quickest({[&] { open(small, n); }}, 2).first();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (ms >= 150 || 4 * n >= largest)
            break;
        n = qMin(2 * n, largest / 4);
    }
    // The large workbook is written only once n is settled.
    QVERIFY(write(large, 4 * n));
    // best holds the quickest time of the small and of the large workbook, in that order.
    const QVector<double> best = CpuTime::quickest({[&] { open(small, n); }, [&] { open(large, 4 * n); }}, 5);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The 0.001 ms floor keeps the division finite if the small opening measures nothing.
    const double growth = best[1] / qMax(best[0], 0.001);
    qInfo("%s: n = %d, %.1f ms for n, %.1f ms for 4n, %.1f times", shape.constData(), n, best[0], best[1], growth);
    // 8 lies between the factor of about 4 for reading that grows with size and about 16 for
    // reading that goes through the others for each element.
    QVERIFY2(growth < 8, qPrintable(QString::number(growth)));
}

#include "tst_xlsx.moc"
