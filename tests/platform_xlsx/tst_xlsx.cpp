#include <QtTest>

#include "xlsxdocument.h"
#include "xlsxzip.h"

using namespace QXlsx;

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
    void fillsTemplateKeepingStyles();
    void packageIsComplete();
    void overwritingSharedFormulaKeepsOthersValid();
    void prefixedMarkupIsReadAndWritten();

private:
    QString tmp(const QString &name) { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TstXlsx::cellReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("A1") << "A1" << 1 << 1;
    QTest::newRow("G1") << "G1" << 1 << 7;
    QTest::newRow("AH3") << "AH3" << 3 << 34;
    QTest::newRow("AB4") << "AB4" << 4 << 28;
    QTest::newRow("absolute") << "$B$2" << 2 << 2;
    QTest::newRow("last") << "XFD1048576" << 1048576 << 16384;
    QTest::newRow("digits first") << "1A" << -1 << -1;
    QTest::newRow("no row") << "AB" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
}

void TstXlsx::cellReferences()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);
    const CellReference ref(text);
    QCOMPARE(ref.row(), row);
    QCOMPARE(ref.column(), column);
    if (ref.isValid())
        QCOMPARE(ref.toString(), text.remove(QLatin1Char('$')));
}

void TstXlsx::valuesRoundTrip_data()
{
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("text") << QVariant(QStringLiteral("Ngày lập: 1/3/2017")) << QVariant(QStringLiteral("Ngày lập: 1/3/2017"));
    QTest::newRow("text with spaces and markup")
        << QVariant(QStringLiteral("  <a & \"b\">\nc  ")) << QVariant(QStringLiteral("  <a & \"b\">\nc  "));
    QTest::newRow("digits as text") << QVariant(QStringLiteral("00123")) << QVariant(QStringLiteral("00123"));
    QTest::newRow("int") << QVariant(42) << QVariant(42.0);
    QTest::newRow("negative int64") << QVariant(qint64(-1234567890123)) << QVariant(-1234567890123.0);
    QTest::newRow("double") << QVariant(1234.5678) << QVariant(1234.5678);
    QTest::newRow("float") << QVariant(0.625f) << QVariant(0.625);
    QTest::newRow("bool") << QVariant(true) << QVariant(true);
    QTest::newRow("date") << QVariant(QDate(2017, 3, 26)) << QVariant(QDate(2017, 3, 26));
    QTest::newRow("old date") << QVariant(QDate(1900, 1, 15)) << QVariant(QDate(1900, 1, 15));
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2020, 2, 29), QTime(13, 45, 30)))
                               << QVariant(QDateTime(QDate(2020, 2, 29), QTime(13, 45, 30)));
    QTest::newRow("formula") << QVariant(QStringLiteral("=sum(F4:F9)")) << QVariant(QStringLiteral("=sum(F4:F9)"));
    QTest::newRow("empty text") << QVariant(QString()) << QVariant();
}

void TstXlsx::valuesRoundTrip()
{
    QFETCH(QVariant, written);
    QFETCH(QVariant, expected);
    const QString file = tmp(QStringLiteral("values.xlsx"));
    {
        Document doc;
        QVERIFY(doc.write(3, 2, written));
        QCOMPARE(doc.read(3, 2), expected);
        QVERIFY2(doc.saveAs(file), qPrintable(doc.errorString()));
    }
    Document back(file);
    QVERIFY(back.isLoadPackage());
    QCOMPARE(back.read(QStringLiteral("B3")), expected);
    QCOMPARE(back.read(3, 2).type(), expected.type());
    if (written.type() == QVariant::String && written.toString().startsWith(QLatin1Char('='))) {
        QVERIFY(back.cellAt(3, 2)->hasFormula());
        QCOMPARE(back.cellAt(3, 2)->formula(), QStringLiteral("sum(F4:F9)"));
    }
}

void TstXlsx::formatsRoundTrip()
{
    const QString file = tmp(QStringLiteral("formats.xlsx"));
    Format thin;
    thin.setBorderStyle(Format::BorderThin);
    Format bank = thin;
    bank.setNumberFormat(QStringLiteral("#,###"));
    bank.setHorizontalAlignment(Format::AlignHCenter);
    Format hair;
    hair.setBorderStyle(Format::BorderHair);
    Format sunday = hair;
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
        QVERIFY(doc.mergeCells(CellRange(2, 1, 2, 4), bold));
        QVERIFY(doc.mergeCells(CellRange(QStringLiteral("F5:G9"))));
        QVERIFY(!doc.mergeCells(CellRange(2, 4, 3, 5)));  // overlaps the first
        QVERIFY(!doc.mergeCells(CellRange(7, 7, 7, 7)));  // a single cell
        QVERIFY(!doc.mergeCells(CellRange()));
        QVERIFY(doc.saveAs(file));
    }
    Document back(file);
    QCOMPARE(back.mergedCells(), (QList<CellRange>{CellRange(2, 1, 2, 4), CellRange(5, 6, 9, 7)}));
    QCOMPARE(back.read(2, 1).toString(), QStringLiteral("Cộng"));
    QVERIFY(back.cellAt(2, 1)->format().fontBold());
    QVERIFY(back.cellAt(2, 4)->format().fontBold());
    QCOMPARE(back.dimension(), CellRange(2, 1, 9, 7));
}

void TstXlsx::missingFileGivesEmptyWorkbook()
{
    const QString missing = tmp(QStringLiteral("no/such/mau_sinh_nhat.xlsx"));
    Document doc(missing);
    QVERIFY(!doc.isLoadPackage());
    QVERIFY(!doc.errorString().isEmpty());
    QCOMPARE(doc.sheetNames(), QStringList{QStringLiteral("Sheet1")});
    QVERIFY(!doc.selectSheet(QStringLiteral("NV")));
    QCOMPARE(doc.currentSheetName(), QStringLiteral("Sheet1"));
    QCOMPARE(doc.read(5, 2), QVariant());
    QVERIFY(!doc.cellAt(5, 2));
    QVERIFY(!doc.dimension().isValid());
    // Filling and saving elsewhere still works; saving to the missing folder fails.
    QVERIFY(doc.write(QStringLiteral("G1"), QStringLiteral("Ngày lập")));
    QVERIFY(!doc.save());
    QVERIFY(!QFile::exists(missing));
    QVERIFY(doc.saveAs(tmp(QStringLiteral("from_missing.xlsx"))));
    QCOMPARE(Document(tmp(QStringLiteral("from_missing.xlsx"))).read(1, 7).toString(), QStringLiteral("Ngày lập"));
}

void TstXlsx::brokenFileGivesEmptyWorkbook()
{
    const QString file = tmp(QStringLiteral("broken.xlsx"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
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
    QVERIFY(!doc.write(0, 1, 1));
    QVERIFY(!doc.write(1, 0, 1));
    QVERIFY(!doc.write(1048577, 1, 1));
    QVERIFY(!doc.write(1, 16385, 1));
    QVERIFY(!doc.write(QStringLiteral("1A"), 1));
    QVERIFY(!doc.write(1, 1, QString(32768, QLatin1Char('x'))));
    QVERIFY(!doc.cellAt(1, 1));
    QVERIFY(!doc.saveAs(QString()));
    QVERIFY(!doc.errorString().isEmpty());
}

void TstXlsx::readsForeignWorkbook()
{
    Document doc(QStringLiteral(XLSX_FIXTURES "/foreign_libreoffice.xlsx"));
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.sheetNames(), (QStringList{QStringLiteral("TONT6"), QStringLiteral("Goc")}));
    QCOMPARE(doc.currentSheetName(), QStringLiteral("TONT6"));
    QVERIFY(!doc.selectSheet(QStringLiteral("TONT7")));
    QCOMPARE(doc.currentSheetName(), QStringLiteral("TONT6"));
    QVERIFY(doc.selectSheet(QStringLiteral("TONT6")));
    QCOMPARE(doc.read(1, 2).toString(), QStringLiteral("Mã vật tư"));
    QCOMPARE(doc.read(2, 2).toString(), QStringLiteral("VT0001"));
    QCOMPARE(doc.read(2, 3).toString(), QStringLiteral("Lọc dầu động cơ"));
    QCOMPARE(doc.read(2, 6).toString(), QStringLiteral("12"));
    QCOMPARE(doc.read(3, 6).toDouble(), 2.5);
    QVERIFY(doc.cellAt(2, 6));
    QVERIFY(!doc.cellAt(4, 6)); // no quantity on that row
    QCOMPARE(doc.read(4, 6), QVariant());
    QVERIFY(doc.cellAt(5, 6)->hasFormula());
    QCOMPARE(doc.read(5, 6).toDouble(), 14.5); // the stored result
    QVERIFY(doc.cellAt(1, 2)->format().fontBold());

    QVERIFY(doc.selectSheet(QStringLiteral("Goc")));
    QCOMPARE(doc.read(QStringLiteral("B4")).toString(), QStringLiteral("NV00001"));
    QCOMPARE(doc.read(4, 7).toDate(), QDate(2015, 3, 1));
    QCOMPARE(doc.read(4, 8).toDate(), QDate(1990, 5, 12));
    QVERIFY(!doc.read(5, 7).toDate().isValid()); // text, not a date
    QVERIFY(!doc.read(5, 8).toDate().isValid()); // no cell
    QCOMPARE(doc.mergedCells(), QList<CellRange>{CellRange(QStringLiteral("A1:C1"))});
    QCOMPARE(doc.read(1, 1).toString(), QStringLiteral("DANH SÁCH NGÀY SINH"));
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
        QVERIFY(doc.write(1, 3, QStringLiteral("Tên VT"), thin));    // bold + border
        QVERIFY(doc.write(6, 2, QStringLiteral("VT0009"), thin));
        QVERIFY(doc.write(6, 6, 7, thin));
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
    QVERIFY(sheet1.contains("<pageSetup paperSize=\"9\""));
    QVERIFY(sheet1.contains("<oddHeader>"));
    QVERIFY(zip.contains(QStringLiteral("docProps/core.xml")));
    QVERIFY(zip.data(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));
    // The template file itself is not modified.
    Document again(templ);
    QCOMPARE(again.read(1, 2).toString(), QStringLiteral("Mã vật tư"));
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
    for (const char *part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                             "xl/styles.xml", "xl/worksheets/sheet1.xml"})
        QVERIFY2(zip.contains(QLatin1String(part)), part);
    // Saving twice gives the same cells (no duplicated rows or styles).
    QVERIFY(doc.write(1, 2, 2));
    QVERIFY(doc.save());
    Document back(file);
    QCOMPARE(back.read(1, 1).toString(), QStringLiteral("a"));
    QCOMPARE(back.read(1, 2).toInt(), 2);
    QCOMPARE(back.dimension(), CellRange(1, 1, 1, 2));
}

void TstXlsx::overwritingSharedFormulaKeepsOthersValid()
{
    // A sheet as spreadsheet programs write a filled-down formula: the first
    // cell holds the text, the others only refer to it.
    const QString file = tmp(QStringLiteral("shared.xlsx"));
    {
        Document doc;
        QVERIFY(doc.write(1, 1, 1));
        QVERIFY(doc.saveAs(file));
    }
    ZipArchive zip;
    QVERIFY(zip.read(file));
    QByteArray sheet = zip.data(QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray rows =
        "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*2</f><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\"><v>2</v></c><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>"
        "<row r=\"3\"><c r=\"A3\"><v>3</v></c><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>6</v></c></row></sheetData>";
    const int start = sheet.indexOf("<sheetData>");
    const int end = sheet.indexOf("</sheetData>") + int(strlen("</sheetData>"));
    QVERIFY(start > 0 && end > start);
    sheet.replace(start, end - start, rows);
    zip.setData(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    QVERIFY(zip.write(file));

    Document doc(file);
    QVERIFY(doc.isLoadPackage());
    QCOMPARE(doc.read(3, 2).toInt(), 6);
    QVERIFY(doc.cellAt(3, 2)->hasFormula());
    QVERIFY(doc.write(1, 2, QStringLiteral("Tổng")));
    QVERIFY(doc.save());
    Document back(file);
    QCOMPARE(back.read(1, 2).toString(), QStringLiteral("Tổng"));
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
    const QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<x:sheetData><x:row r=\"2\"><x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>Hà Nội</x:t></x:is></x:c>"
        "<x:c r=\"C2\"><x:v>7</x:v></x:c></x:row></x:sheetData>"
        "<x:pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
        "</x:worksheet>";
    zip.setData(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    QVERIFY(zip.write(file));

    Document doc(file);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.read(2, 2).toString(), QStringLiteral("Hà Nội"));
    QCOMPARE(doc.read(2, 3).toInt(), 7);
    QVERIFY(doc.write(3, 1, QStringLiteral("mới")));
    QVERIFY(doc.mergeCells(CellRange(QStringLiteral("A3:C3"))));
    QVERIFY(doc.save());
    QVERIFY(zip.read(file));
    const QByteArray written = zip.data(QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(written.contains("<x:mergeCells count=\"1\"><x:mergeCell ref=\"A3:C3\"/></x:mergeCells><x:pageMargins"));
    QVERIFY(!written.contains("<c "));
    Document back(file);
    QCOMPARE(back.read(2, 2).toString(), QStringLiteral("Hà Nội"));
    QCOMPARE(back.read(3, 1).toString(), QStringLiteral("mới"));
    QCOMPARE(back.mergedCells(), QList<CellRange>{CellRange(3, 1, 3, 3)});
}

QTEST_MAIN(TstXlsx)
#include "tst_xlsx.moc"
