/*
 * Tests the report layer: templates are loaded from files or strings, fed variables and item
 * models through the data manager, then rendered to text, per-page texts, PDF, a caller's printer
 * or a print preview, with the designer checking and saving template text. Every failure must
 * leave lastError set and produce no output file, and a failed preview must show only the message
 * handler's box. Several tests replace process-wide state (the output hook, the message handler,
 * the layout bounds): cleanup() restores the hook and the bounds after each test, while each test
 * that sets a message handler clears it itself. Database tests need the test database through
 * TESTDB_REQUIRE, and the PDF text checks skip when pdftotext or pdffonts is absent.
 */
#include <QtTest>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QToolBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>

#include "cputime.h"
#include "dialogcloser.h"
#include "lrdatamanager.h"
#include "lrlimits.h"
#include "lrreadingstatement.h"
#include "lrreportdesigner.h"
#include "lrreportrecorder.h"
#include "lrreporttemplate.h"
#include "lrreportengine.h"
#include "lrreportrenderer.h"
#include "testdb.h"

using namespace LimeReport;

namespace {

// An order template using each placeholder kind the tests check: report variables, page number and
// page total, a row count and a column sum over the lines source in the n format. The checks
// assume the amounts from linesModel, so with 3 rows the sum reads 7.407.402.
const char *const kOrderTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Đơn hàng" fontSize="10">
  <datasource name="lines"/>
  <pageHeader><![CDATA[<p>Đầu trang $V{so}</p>]]></pageHeader>
  <pageFooter><![CDATA[<p align="center">Trang $PAGE/$PAGES</p>]]></pageFooter>
  <text><![CDATA[<h2>PHIẾU ĐƠN HÀNG $V{so}</h2><p>Khách: $V{khach}</p><p>Số dòng: $COUNT{lines}</p>]]></text>
  <band datasource="lines" empty="Không có dòng">
    <column title="STT" width="8" align="center">$ROW</column>
    <column title="Tên hàng" width="52">$F{TEN}</column>
    <column title="Thành tiền" width="40" align="right" footer="Cộng: $SUM{lines.TIEN|n}">$F{TIEN|n}</column>
  </band>
</report>
)";

// A delivery record: a band of two-line rows with a totals row, the closing
// clauses and the signature block that keeps with the line above it.
const char *const kSignedTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Biên bản giao xe" fontSize="10">
  <datasource name="lines"/>
  <pageFooter><![CDATA[<p align="center">Trang $PAGE/$PAGES</p>]]></pageFooter>
  <text><![CDATA[<h2>BIÊN BẢN GIAO XE</h2>]]></text>
  <band datasource="lines">
    <column title="STT" width="8" align="center">$ROW</column>
    <column title="Tên hàng" width="52">$F{TEN}<br/>Ghi chú dòng $ROW</column>
    <column title="Thành tiền" width="40" align="right" footer="Cộng: $SUM{lines.TIEN|n}">$F{TIEN|n}</column>
  </band>
  <text><![CDATA[<p>Điều khoản một: bên bán giao xe đúng hẹn.</p><p>Điều khoản hai: bên mua thanh toán đủ.</p>
    <p>Điều khoản ba: hai bên giữ mỗi bên một bản.</p><p>Điều khoản cuối: hai bên cùng ký.</p>]]></text>
  <text keepWithPrevious="1"><![CDATA[<table width="100%"><tr>
    <td align="center"><b>ĐẠI DIỆN BÊN MUA</b><br/><i>(ký, ghi rõ họ tên)</i><br/><br/><br/><br/>Nguyễn Văn Mua</td>
    <td align="center"><b>ĐẠI DIỆN BÊN BÁN</b><br/><i>(ký, ghi rõ họ tên)</i><br/><br/><br/><br/>Trần Thị Bán</td>
  </tr></table>]]></text>
</report>
)";

// The page (from 0) that holds `line` as a whole line; -1 when none does.
int pageWithLine(const QStringList &pages, const QString &line)
{
    // Whole-line match after splitting on newlines, so a line that merely contains the text, as
    // row 10's name contains row 1's, does not count.
    for (int i = 0; i < pages.size(); ++i)
        if (pages.at(i).split(QLatin1Char('\n')).contains(line))
            return i;
    return -1;
}

QStandardItemModel *linesModel(int rows)
{
    // The caller owns the returned model; the tests hand it to addModel with true, after which the
    // data manager deletes it, as variablesAndModelsInDataManager checks.
    auto *m = new QStandardItemModel(rows, 2);
    m->setHorizontalHeaderLabels({QStringLiteral("TEN"), QStringLiteral("TIEN")});
    for (int r = 0; r < rows; ++r) {
        m->setData(m->index(r, 0), QStringLiteral("Lốp xe tải số %1").arg(r + 1));
        // Row r (from 0) holds 1234567 * (r + 1), so n rows sum to 1234567 * n(n+1)/2, for 3 rows
        // 7407402; keepsBandsTogether recomputes its totals line from this.
        m->setData(m->index(r, 1), qlonglong(1234567) * (r + 1));
    }
    return m;
}

// Text of a PDF through pdftotext; empty when the tool is missing.
QString pdfText(const QString &pdf)
{
    // Looked up on each call; -layout keeps table columns on their lines and the final - sends the
    // text to standard output instead of a file.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A run longer than a minute also gives an empty string, which callers treat like the tool
    // missing and skip their text checks.
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstReport : public QObject
{
    Q_OBJECT

private slots:
    // Test mode sends QStandardPaths to test locations, so settings written during the run stay
    // apart from the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup();
    void formatsValues_data();
    void formatsValues();
    void brokenTemplatesAreReported_data();
    void brokenTemplatesAreReported();
    void oversizedTemplatesAreRefused_data();
    void oversizedTemplatesAreRefused();
    void rendersPdfWithVariablesAndModel();
    void longReportSpansPages();
    void keepsBandsTogether();
    void headingStaysWithItsBand_data();
    void headingStaysWithItsBand();
    void layoutGrowsInStepWithPages();
    void documentsBeyondTheBoundsAreRefused_data();
    void documentsBeyondTheBoundsAreRefused();
    void variablesAndModelsInDataManager();
    void outputHookRecordsCalls();
    void recorderRecordsEveryOutput();
    void previewOpensPrintPreview();
    void previewToolBarShownEveryTime();
    void previewBeyondTheBoundsShowsOnlyTheRefusal();
    void vietnamesePrintsInOneFont_data();
    void vietnamesePrintsInOneFont();
    void previewOfMissingTemplateShowsMessage();
    void designerChecksAndSaves();
    void quotationTemplateFromDatabase();
    void readingStatements_data();
    void readingStatements();
    void writingSourcesNeverReachServer_data();
    void writingSourcesNeverReachServer();
    void everyTemplateStillReads();

private:
    // Every file a test writes lives here and goes with the test object; names are reused across
    // tests, so tests that check for absence remove the file first.
    QTemporaryDir m_dir;
};

void TstReport::cleanup()
{
    // Both are process-wide; resetting them after every test keeps one test's hook or bounds from
    // changing what the next test's outputs do.
    ReportEngine::setOutputHook(nullptr);
    Limits::setLayoutBounds(Limits::LayoutBounds());
}

void TstReport::formatsValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // In format n the thousands separator is a point: 1234567890 prints as 1.234.567.890.
    QTest::newRow("money") << QVariant(qlonglong(1234567890)) << "n" << "1.234.567.890";
    QTest::newRow("negative") << QVariant(-1500000) << "n" << "-1.500.000";
    // 2.5 with no decimals rounds away from zero to 3; with n1 one decimal is kept and the decimal
    // separator is a comma.
    QTest::newRow("rounded") << QVariant(2.5) << "n" << "3";
    QTest::newRow("one decimal") << QVariant(10.5) << "n1" << "10,5";
    // A value that is not a number is printed unchanged, not as 0.
    QTest::newRow("text as number") << QVariant(QStringLiteral("abc")) << "n" << "abc";
    QTest::newRow("date") << QVariant(QDate(2017, 3, 26)) << "d" << "26/03/2017";
    QTest::newRow("date text") << QVariant(QStringLiteral("2017-03-26")) << "d" << "26/03/2017";
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2017, 3, 26), QTime(8, 5))) << "dt" << "26/03/2017 08:05";
    // An empty format still prints a date day first, while a plain integer, as in the id row, gets
    // no separators.
    QTest::newRow("plain date") << QVariant(QDate(2017, 3, 6)) << "" << "06/03/2017";
    QTest::newRow("upper") << QVariant(QStringLiteral("báo giá")) << "upper" << "BÁO GIÁ";
    // A null value prints as an empty string whatever the format.
    QTest::newRow("null") << QVariant() << "n" << "";
    QTest::newRow("id stays plain") << QVariant(120045) << "" << "120045";
}

void TstReport::formatsValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(ReportRenderer::formatValue(value, format), text);
}

void TstReport::brokenTemplatesAreReported_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QByteArray() << "Không tìm thấy mẫu báo cáo";
    QTest::newRow("not xml") << QByteArray("<report><text>") << "Mẫu báo cáo hỏng";
    QTest::newRow("wrong root") << QByteArray("<html/>") << "<report>";
    QTest::newRow("no content") << QByteArray("<report/>") << "không có nội dung";
    QTest::newRow("unknown element") << QByteArray("<report><image/></report>") << "<image>";
    QTest::newRow("undeclared source")
        << QByteArray("<report><band datasource=\"x\"><column>$F{A}</column></band></report>") << "x";
    QTest::newRow("band without columns")
        << QByteArray("<report><datasource name=\"x\"/><band datasource=\"x\"/></report>") << "không có cột";
}

void TstReport::brokenTemplatesAreReported()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString file = m_dir.filePath(QStringLiteral("broken.lrxml"));
    // Removed first so the missing-file row finds nothing left by an earlier row; only non-empty
    // content is written.
    QFile::remove(file);
    if (!content.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    ReportEngine engine;
    // The load must fail, leave the engine unloaded and put in lastError a text containing the
    // row's message, which names the file's state, the bad element or the undeclared source.
    QVERIFY(!engine.loadFromFile(file, false));
    QVERIFY(!engine.isLoaded());
    QVERIFY2(engine.lastError().contains(message), qPrintable(engine.lastError()));
    // No blank document either.
    const QString pdf = m_dir.filePath(QStringLiteral("broken.pdf"));
    // A failed load must also make printing fail without creating the PDF, rather than print an
    // empty document.
    QVERIFY(!engine.printToPDF(pdf));
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(!engine.lastError().isEmpty());
}

void TstReport::oversizedTemplatesAreRefused_data()
{
    QTest::addColumn<int>("depth"); // 0: a file beyond the size bound instead
    QTest::addColumn<QString>("message");
    QTest::newRow("nested 200,000 deep") << 200000 << "lồng sâu hơn 256 cấp";
    QTest::newRow("nested 257 deep") << 257 << "lồng sâu hơn 256 cấp";
    QTest::newRow("beyond 8 MiB") << 0 << "dài hơn 8 MiB";
}

// Refused before a document tree is built, with the report layer's box.
void TstReport::oversizedTemplatesAreRefused()
{
    QFETCH(int, depth);
    QFETCH(QString, message);
    const QString file = m_dir.filePath(QStringLiteral("qua_muc.lrxml"));
    QFile::remove(file);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Depth counts report and text too, so depth - 2 nested b elements follow: for the 257 row
        // that is 255, one level past the 256 allowed.
        if (depth > 0) {
            // <report><text> then plain elements down to the depth.
            f.write("<report><text>" + QByteArray("<b>").repeated(depth - 2) + QByteArray("</b>").repeated(depth - 2)
                    + "</text></report>");
        } else {
            f.write("<report><text>x</text></report>");
            // The valid start stays and the file grows to 8 MiB plus one byte, one byte past the
            // size bound.
            QVERIFY(f.resize((qint64(8) << 20) + 1)); // the rest reads as zero bytes
        }
    }
    ReportEngine engine;
    QVERIFY(!engine.loadFromFile(file, false));
    QVERIFY2(engine.lastError().contains(message), qPrintable(engine.lastError()));
    // The error text must also name the file that failed.
    QVERIFY(engine.lastError().contains(QStringLiteral("qua_muc.lrxml")));
    QStringList titles;
    // The handler replaces the message box and collects titles, so the test sees that the preview
    // of a template that never loaded shows exactly one box, with the report-layer error title.
    ReportEngine::setMessageHandler([&](QWidget *, const QString &title, const QString &) { titles << title; });
    QVERIFY(!engine.previewReport());
    ReportEngine::setMessageHandler(nullptr);
    QCOMPARE(titles, QStringList{QStringLiteral("Lỗi báo cáo")});
    // The same from a text.
    if (depth > 0) {
        // Only the depth rows repeat the check through loadFromString, with the same text read
        // back from the file.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!engine.loadFromString(QString::fromUtf8(f.readAll())));
        QVERIFY2(engine.lastError().contains(message), qPrintable(engine.lastError()));
    }
    // A real template nests far less: 256 levels still load.
    QVERIFY(engine.loadFromString(QStringLiteral("<report><text>") + QStringLiteral("<b>").repeated(254)
                                  + QStringLiteral("</b>").repeated(254) + QStringLiteral("</text></report>")));
}

void TstReport::rendersPdfWithVariablesAndModel()
{
    ReportEngine engine;
    QVERIFY2(engine.loadFromString(QString::fromUtf8(kOrderTemplate)), qPrintable(engine.lastError()));
    engine.dataManager()->setReportVariable(QStringLiteral("so"), QStringLiteral("DH-0042"));
    // The angle brackets must be escaped when this value is put into the HTML, so the rendered
    // text shows them as typed rather than as a tag.
    engine.dataManager()->setReportVariable(QStringLiteral("khach"), QStringLiteral("Công ty <Vận tải> Hùng Vương"));
    // Passed with ownership, so the engine's data manager deletes the model.
    engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(3), true);

    const QString text = engine.renderedText();
    QVERIFY(text.contains(QStringLiteral("PHIẾU ĐƠN HÀNG DH-0042")));
    QVERIFY2(text.contains(QStringLiteral("Công ty <Vận tải> Hùng Vương")), qPrintable(text)); // escaped, shown as typed
    QVERIFY(text.contains(QStringLiteral("Số dòng: 3")));
    QVERIFY(text.contains(QStringLiteral("Lốp xe tải số 3")));
    // Row 3's amount is 1234567 * 3 = 3703701, printed as 3.703.701.
    QVERIFY(text.contains(QStringLiteral("3.703.701")));
    QVERIFY(text.contains(QStringLiteral("Cộng: 7.407.402")));

    const QString pdf = m_dir.filePath(QStringLiteral("order.pdf"));
    QVERIFY2(engine.printToPDF(pdf), qPrintable(engine.lastError()));
    // Three rows fit one page, which is why the PDF's footer must read Trang 1/1 below.
    QCOMPARE(engine.renderedPageCount(), 1);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Only the PDF signature is checked here; the content is checked through pdftotext below.
    QVERIFY(f.read(5) == "%PDF-");
    // The same through printReport on a printer the caller set up.
    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    {
        // The printer lives only in this block, so it is closed before the printed file's size is
        // read.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        QVERIFY(engine.printReport(&printer));
    }
    QVERIFY(QFileInfo(printed).size() > 0);
    const QString pdfString = pdfText(pdf);
    // Without pdftotext the rest is skipped, not failed; both files were already checked for
    // signature or size.
    if (pdfString.isEmpty())
        QSKIP("pdftotext not installed: PDF text not checked");
    QVERIFY(pdfText(printed).contains(QStringLiteral("PHIẾU ĐƠN HÀNG DH-0042")));
    for (const QString &s : {QStringLiteral("PHIẾU ĐƠN HÀNG DH-0042"), QStringLiteral("Đầu trang DH-0042"),
                             QStringLiteral("Lốp xe tải số 2"), QStringLiteral("Cộng: 7.407.402"),
                             QStringLiteral("Trang 1/1"), QStringLiteral("Hùng Vương")})
        QVERIFY2(pdfString.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + pdfString));
}

void TstReport::longReportSpansPages()
{
    ReportEngine engine;
    QVERIFY(engine.loadFromString(QString::fromUtf8(kOrderTemplate)));
    // 400 rows force several pages; the count is read back from the engine rather than assumed.
    engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(400), true);
    const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY2(engine.printToPDF(pdf), qPrintable(engine.lastError()));
    const int pages = engine.renderedPageCount();
    QVERIFY2(pages > 3, qPrintable(QString::number(pages)));
    const QString text = pdfText(pdf);
    if (text.isEmpty())
        QSKIP("pdftotext not installed: PDF text not checked");
    // The last footer must read Trang N/N with N the final count, so the page total was filled in
    // after layout.
    QVERIFY(text.contains(QStringLiteral("Trang %1/%1").arg(pages)));
    QVERIFY(text.contains(QStringLiteral("Lốp xe tải số 400")));
    // Column titles repeat on every page.
    QCOMPARE(text.count(QStringLiteral("Tên hàng")), pages);
}

void TstReport::keepsBandsTogether()
{
    // With 1 to 36 rows after a heading of changing height every part of the
    // record meets a page end somewhere.
    int mostPages = 0;
    for (int rows = 1; rows <= 36; ++rows) {
        ReportEngine engine;
        const QString heading = QStringLiteral("<h2>BIÊN BẢN GIAO XE</h2>");
        // rows % 3 adds 0, 1 or 2 paragraphs under the heading, shifting where the band starts so
        // page ends fall on different rows across the loop.
        QVERIFY(engine.loadFromString(QString::fromUtf8(kSignedTemplate)
                                          .replace(heading, heading + QStringLiteral("<p>Căn cứ</p>").repeated(rows % 3))));
        engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(rows), true);
        QVERIFY2(engine.printToPDF(m_dir.filePath(QStringLiteral("signed.pdf"))), qPrintable(engine.lastError()));
        const QStringList pages = engine.renderedPageTexts();
        // One text per rendered page, which pageWithLine relies on for its page numbers.
        QCOMPARE(pages.size(), engine.renderedPageCount());
        mostPages = qMax(mostPages, pages.size());
        const QString at = QStringLiteral(" (%1 rows)").arg(rows);
        auto samePage = [&](const QString &a, const QString &b) {
            const int pa = pageWithLine(pages, a);
            const int pb = pageWithLine(pages, b);
            // Two lines count as together only when both are found as whole lines on the same
            // page; a missing line fails the check.
            return pa >= 0 && pa == pb;
        };
        // Each row prints two lines, its name and its note, and both must land on one page.
        for (int r = 1; r <= rows; ++r)
            QVERIFY2(samePage(QStringLiteral("Lốp xe tải số %1").arg(r), QStringLiteral("Ghi chú dòng %1").arg(r)),
                     qPrintable(QStringLiteral("row %1 split").arg(r) + at));
        // Recomputes the band's footer from the linesModel amounts: for 4 rows 1234567 * 4 * 5 / 2
        // = 12345670, printed as Cộng: 12.345.670.
        const QString total = QStringLiteral("Cộng: ") + ReportRenderer::formatValue(1234567LL * rows * (rows + 1) / 2,
                                                                                   QStringLiteral("n"));
        // The totals row must not start a page alone; it stays with the last row's note.
        QVERIFY2(samePage(total, QStringLiteral("Ghi chú dòng %1").arg(rows)), qPrintable("totals alone" + at));
        QVERIFY2(samePage(QStringLiteral("Điều khoản một: bên bán giao xe đúng hẹn."),
                          QStringLiteral("Điều khoản cuối: hai bên cùng ký.")),
                 qPrintable("clauses split" + at));
        // The signature block keeps with the text before it, so its heading and both names must
        // share a page with the last clause.
        for (const QString &line : {QStringLiteral("ĐẠI DIỆN BÊN MUA"), QStringLiteral("Nguyễn Văn Mua"),
                                    QStringLiteral("Trần Thị Bán")})
            QVERIFY2(samePage(QStringLiteral("Điều khoản cuối: hai bên cùng ký."), line),
                     qPrintable(line + " apart from the line above it" + at));
    }
    // At least one row count must reach two pages, or no page end was ever met.
    QVERIFY2(mostPages >= 2, qPrintable(QString::number(mostPages)));

    // A section taller than a page still prints, line by line.
    ReportEngine engine;
    QString many;
    for (int i = 1; i <= 150; ++i)
        many += QStringLiteral("<p>Đoạn %1</p>").arg(i);
    // 150 paragraphs exceed a page, so the first section cannot be kept whole; the signature line
    // still keeps with the section's last line.
    QVERIFY(engine.loadFromString(QStringLiteral("<report><text><![CDATA[%1]]></text>"
                                                 "<text keepWithPrevious=\"1\"><![CDATA[<p>Ký tên</p>]]></text></report>")
                                      .arg(many)));
    QVERIFY(engine.printToPDF(m_dir.filePath(QStringLiteral("many.pdf"))));
    const QStringList pages = engine.renderedPageTexts();
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    // The long section starts on the first page rather than being pushed to a later one.
    QVERIFY(pageWithLine(pages, QStringLiteral("Đoạn 1")) == 0);
    QCOMPARE(pageWithLine(pages, QStringLiteral("Ký tên")), pageWithLine(pages, QStringLiteral("Đoạn 150")));
}

void TstReport::headingStaysWithItsBand_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("empty");
    QTest::newRow("with records") << 3 << QString();
    // An empty band prints only its empty-line text; the third row has neither records nor that
    // text, so the band prints just its titles and totals row.
    QTest::newRow("with only its empty line") << 0 << QStringLiteral("Không có dòng nào");
    QTest::newRow("with only its titles and totals") << 0 << QString();
}

// A band's heading (the band keeps with it) is never left alone at a
// page's foot, whatever the band prints: lines above it push the heading
// line by line across the foot of the first page.
void TstReport::headingStaysWithItsBand()
{
    QFETCH(int, records);
    QFETCH(QString, empty);
    const QString heading = QStringLiteral("5. Sửa chữa sơn");
    // Prints a report of the given number of filler lines, the heading, the band kept with the
    // heading and a closing line, and returns one text per page; load and print results are not
    // checked here, an empty result fails the checks after each call.
    auto pagesWith = [&](int lines) {
        QStringList fill;
        for (int i = 1; i <= lines; ++i)
            fill << QStringLiteral("Dòng %1").arg(i);
        ReportEngine engine;
        engine.loadFromString(QStringLiteral("<report fontSize=\"10\"><datasource name=\"lines\"/>"
                                             "<text><![CDATA[<p>%1</p>]]></text>"
                                             "<text><![CDATA[<p><b>%2</b></p>]]></text>"
                                             "<band keepWithPrevious=\"1\" datasource=\"lines\" empty=\"%3\">"
                                             "<column title=\"Tên hàng\" width=\"60\">$F{TEN}</column>"
                                             "<column title=\"Thành tiền\" width=\"40\" align=\"right\" "
                                             "footer=\"$SUM{lines.TIEN|n}\">$F{TIEN|n}</column></band>"
                                             "<text><![CDATA[<p>Hết</p>]]></text></report>")
                                  .arg(fill.join(QStringLiteral("<br/>")), heading, empty));
        engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(records), true);
        engine.printToPDF(m_dir.filePath(QStringLiteral("heading.pdf")));
        return engine.renderedPageTexts();
    };
    // The lines a page holds, and so the ones that bring the heading to its
    // foot.
    const int perPage = pagesWith(200).value(0).count(QLatin1Char('\n')) + 1;
    QVERIFY(perPage > 20);
    int moved = 0;
    for (int lines = perPage - 8; lines <= perPage; ++lines) {
        const QStringList pages = pagesWith(lines);
        QVERIFY(!pages.isEmpty());
        // No page but the last may end with the heading line.
        for (int i = 0; i + 1 < pages.size(); ++i)
            QVERIFY2(!pages.at(i).endsWith(heading),
                     qPrintable(QStringLiteral("%1 lines: page %2 ends with the heading").arg(lines).arg(i + 1)));
        // Counts runs where the heading was pushed to the top of page two; at least one must
        // occur, or the loop never reached the foot.
        if (pages.size() > 1 && pages.at(1).startsWith(heading))
            ++moved;
    }
    QVERIFY(moved > 0);
}

// The time a page takes does not grow with the document: each page break is
// found on the pages around it, not by laying the whole document out again
// (a record of two-line rows needs one on nearly every page). Compared at N
// and 4N rows, the quickest of three runs each, in turn, on the processor
// time this process takes (cputime.h), so a busy machine does not tell.
void TstReport::layoutGrowsInStepWithPages()
{
    int pages[2] = {0, 0};
    // Stores run k's page count, or 0 when printing fails, which the check below rejects before
    // dividing.
    auto print = [this, &pages](int k, int rows) {
        ReportEngine engine;
        engine.loadFromString(QString::fromUtf8(kSignedTemplate));
        engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(rows), true);
        pages[k] = engine.printToPDF(m_dir.filePath(QStringLiteral("growth.pdf"))) ? engine.renderedPageCount() : 0;
    };
    // Runs 150 and 600 rows three times each, keeping each one's smallest processor time in
    // milliseconds.
    const QVector<double> ms = CpuTime::quickest({[&] { print(0, 150); }, [&] { print(1, 600); }}, 3);
    QVERIFY(pages[0] >= 2 && pages[1] >= 2);
    const double small = ms[0] / pages[0];
    const double large = ms[1] / pages[1];
    // Per-page time at four times the rows must stay under twice the smaller run's; a layout
    // redone for each page break would grow with the page count instead.
    QVERIFY2(large < 2 * small,
             qPrintable(QStringLiteral("%1 ms a page at 150 rows, %2 ms at 600").arg(small).arg(large)));
}

void TstReport::documentsBeyondTheBoundsAreRefused_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<int>("maxPages");
    QTest::addColumn<QString>("error"); // empty: printed
    // The row bound counts the model's rows and the message names both numbers formatted: 12.345
    // rows against 10.000; the pages row has 200 rows, more than 3 pages, and the last row stays
    // within both bounds.
    QTest::newRow("rows beyond the bound, named as printed")
        << 12345 << 10000 << 1000 << QStringLiteral("Báo cáo quá lớn: 12.345 dòng, vượt quá 10.000 dòng một báo cáo được in");
    QTest::newRow("pages beyond the bound")
        << 200 << 1000 << 3 << QStringLiteral("Báo cáo quá lớn: vượt quá 3 trang một báo cáo được in");
    QTest::newRow("within both") << 100 << 100 << 3 << QString();
}

// A document beyond the bound on its rows (before it is laid out) or on its
// pages (while it is) is refused with the bound named, and nothing is
// printed.
void TstReport::documentsBeyondTheBoundsAreRefused()
{
    QFETCH(int, rows);
    QFETCH(int, maxRows);
    QFETCH(int, maxPages);
    QFETCH(QString, error);
    // For this test only; cleanup() restores the default bounds.
    Limits::setLayoutBounds({maxRows, maxPages});
    ReportEngine engine;
    QVERIFY(engine.loadFromString(QString::fromUtf8(kOrderTemplate)));
    engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(rows), true);
    // Each row gets its own file name from its data tag, so a file left by another row cannot pass
    // the existence check.
    const QString pdf = m_dir.filePath(QStringLiteral("bounded-%1.pdf").arg(QTest::currentDataTag()));
    QCOMPARE(engine.printToPDF(pdf), error.isEmpty());
    // lastError must be exactly the expected message, and empty when printing succeeded.
    QCOMPARE(engine.lastError(), error);
    QCOMPARE(QFile::exists(pdf), error.isEmpty());
    if (error.isEmpty())
        QVERIFY(engine.renderedPageCount() <= maxPages);
}

void TstReport::variablesAndModelsInDataManager()
{
    // QPointer turns null when its model is deleted, which is how the test sees the data manager
    // delete the models it owns.
    QPointer<QStandardItemModel> owned = linesModel(1);
    QPointer<QStandardItemModel> replaced = linesModel(1);
    QStandardItemModel kept(1, 1);
    {
        ReportEngine engine;
        DataManager *dm = engine.dataManager();
        dm->setReportVariable(QStringLiteral("BaoGiaID"), 5);
        // Names match in any case: set as BaoGiaID, found as baogiaid and BAOGIAID.
        QVERIFY(dm->containsVariable(QStringLiteral("baogiaid")));
        QCOMPARE(dm->variable(QStringLiteral("BAOGIAID")).toInt(), 5);
        // Setting the same name in another case replaces the value, leaving one variable.
        dm->setReportVariable(QStringLiteral("baogiaid"), QStringLiteral("BG17030001"));
        QCOMPARE(dm->variables().size(), 1);
        QCOMPARE(dm->variable(QStringLiteral("BaoGiaID")).toString(), QStringLiteral("BG17030001"));
        QVERIFY(!dm->variable(QStringLiteral("khac")).isValid());

        QVERIFY(dm->addModel(QStringLiteral("phieu_luong"), replaced, true));
        // A second owned model under the same name deletes the first.
        QVERIFY(dm->addModel(QStringLiteral("phieu_luong"), owned, true));
        QVERIFY(!replaced); // the first model of that name is released
        // false leaves ownership with the caller; kept is on the stack and must outlive the
        // engine.
        QVERIFY(dm->addModel(QStringLiteral("other"), &kept, false));
        // A null model is refused.
        QVERIFY(!dm->addModel(QStringLiteral("none"), nullptr, true));
        // Model lookup ignores case too.
        QCOMPARE(dm->model(QStringLiteral("PHIEU_LUONG")), owned.data());
    }
    QVERIFY(!owned); // deleted with the engine
    QCOMPARE(kept.rowCount(), 1);
}

void TstReport::outputHookRecordsCalls()
{
    QStringList calls;
    // Records each output request with its kind, template file name and baogiaid variable, and
    // returns false only for Print, which makes printReport return false.
    ReportEngine::setOutputHook([&calls](ReportEngine &e, ReportEngine::Output what) {
        calls << QStringLiteral("%1 %2 %3")
                     .arg(int(what))
                     .arg(QFileInfo(e.reportFileName()).fileName())
                     .arg(e.dataManager()->variable(QStringLiteral("baogiaid")).toString());
        return what != ReportEngine::Print;
    });
    auto *engine = new ReportEngine();
    QVERIFY(engine->loadFromFile(QStringLiteral(REPORTS_DIR "/kd_bang_bao_gia.lrxml"), false));
    engine->dataManager()->setReportVariable(QStringLiteral("baogiaid"), QStringLiteral("BG17030001"));
    engine->setShowProgressDialog(true);
    // The expected records give the preview 0, printing 1 and the designer 3 as the integer of
    // Output.
    QVERIFY(engine->previewReport(PreviewHints(8)));
    QVERIFY(!engine->printReport(nullptr));
    QVERIFY(engine->designReport());
    // The engine is deleted before the comparison; calls outlives it, being captured by reference
    // in the hook.
    delete engine;
    QCOMPARE(calls, (QStringList{QStringLiteral("0 kd_bang_bao_gia.lrxml BG17030001"),
                                 QStringLiteral("1 kd_bang_bao_gia.lrxml BG17030001"),
                                 QStringLiteral("3 kd_bang_bao_gia.lrxml BG17030001")}));
}

void TstReport::recorderRecordsEveryOutput()
{
    auto printQuotation = [](const QString &id) {
        auto *engine = new ReportEngine();
        engine->loadFromFile(QStringLiteral(REPORTS_DIR "/kd_bang_bao_gia.lrxml"), false);
        engine->dataManager()->setReportVariable(QStringLiteral("baogiaid"), id);
        engine->setShowProgressDialog(true);
        const bool ok = engine->previewReport(8);
        delete engine;
        return ok;
    };
    {
        // While rec exists it is the output hook and records each call; leaving the block removes
        // it.
        ReportRecorder rec;
        QVERIFY(printQuotation(QStringLiteral("BG17030001")));
        ReportEngine other;
        // The load fails, yet the print request still reaches the recorder, marked as not loaded.
        QVERIFY(!other.loadFromFile(QStringLiteral("/no/such/dv_phieu_bao_gia.lrxml"), false));
        other.dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), QStringLiteral("u-1"));
        other.dataManager()->addModel(QStringLiteral("phieu_luong"), linesModel(1), true);
        // Calls after setResult(false) report failure to their caller.
        rec.setResult(false);
        QVERIFY(!other.printReport(nullptr));
        QCOMPARE(rec.calls().size(), 2);
        const ReportRecorder::Call first = rec.calls().at(0);
        QCOMPARE(first.output, ReportEngine::Preview);
        QCOMPARE(first.templateName(), QStringLiteral("kd_bang_bao_gia.lrxml"));
        QVERIFY(first.loaded);
        QVERIFY(first.showProgress);
        // The recorded variables are the ones set on that engine at the time of the call.
        QCOMPARE(first.variables, (QVariantMap{{QStringLiteral("baogiaid"), QStringLiteral("BG17030001")}}));
        const ReportRecorder::Call second = rec.calls().at(1);
        QCOMPARE(second.output, ReportEngine::Print);
        QVERIFY(!second.loaded);
        QCOMPARE(second.models, QStringList{QStringLiteral("phieu_luong")});
    }
    QVERIFY(!ReportEngine::outputHook()); // the recorder removed itself
}

void TstReport::previewOpensPrintPreview()
{
    ReportEngine engine;
    QVERIFY(engine.loadFromString(QString::fromUtf8(kOrderTemplate)));
    engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(60), true);
    engine.setShowProgressDialog(true);
    // The closer lists the class name of each dialog shown during the preview; exactly one, the
    // print preview, must appear.
    DialogCloser closer;
    QVERIFY(engine.previewReport(PreviewBarsUserSetting));
    QCOMPARE(closer.dialogs, QStringList{QStringLiteral("QPrintPreviewDialog")});
    // The 60-row order takes at least two pages, so the whole document reached the preview.
    QVERIFY(engine.renderedPageCount() >= 2);
}

void TstReport::previewToolBarShownEveryTime()
{
    // No preference from an earlier run (test-mode settings).
    QSettings(QStringLiteral("Torvo"), QStringLiteral("Torvo")).remove(QStringLiteral("report"));
    ReportEngine engine;
    QVERIFY(engine.loadFromString(QString::fromUtf8(kOrderTemplate)));
    engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(3), true);
    for (int round = 0; round < 3; ++round) {
        int shown = -1;
        DialogCloser closer;
        // For the print preview the handler notes whether its tool bar is visible before closing
        // it; any other dialog is just closed.
        closer.handlers << [&shown](QDialog *dialog) {
            if (qobject_cast<QPrintPreviewDialog *>(dialog)) {
                QToolBar *bar = dialog->findChild<QToolBar *>();
                shown = bar && bar->isVisible() ? 1 : 0;
            }
            dialog->close();
        };
        QVERIFY(engine.previewReport(PreviewBarsUserSetting));
        // Each of three rounds must show the tool bar, so hiding it in one preview does not carry
        // over into the next.
        QVERIFY2(shown == 1, qPrintable(QStringLiteral("preview %1 without its tool bar").arg(round + 1)));
    }
}

// A document beyond the bound on its pages is refused before the preview
// window opens: the clerk sees the refusal, not an empty preview first.
void TstReport::previewBeyondTheBoundsShowsOnlyTheRefusal()
{
    // Three pages at most, while 200 order rows take more.
    Limits::setLayoutBounds({1000, 3});
    ReportEngine engine;
    QVERIFY(engine.loadFromString(QString::fromUtf8(kOrderTemplate)));
    engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(200), true);
    engine.setShowProgressDialog(true);
    QStringList messages;
    ReportEngine::setMessageHandler([&messages](QWidget *, const QString &title, const QString &text) {
        messages << title + QLatin1Char('|') + text;
    });
    DialogCloser closer;
    const bool shown = engine.previewReport(PreviewBarsUserSetting);
    ReportEngine::setMessageHandler(nullptr);
    QVERIFY(!shown);
    // No dialog may appear at all, so the refusal came before the preview dialog was created.
    QCOMPARE(closer.dialogs, QStringList());
    // Exactly one message, with the report-layer error title, naming the page bound.
    QCOMPARE(messages, QStringList{QStringLiteral("Lỗi báo cáo|Báo cáo quá lớn: vượt quá 3 trang một báo cáo được in")});
}

void TstReport::vietnamesePrintsInOneFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("contract") << "Times New Roman";
    QTest::newRow("quotation") << "Arial";
}

// Every letter of a document, bold ones included, comes from one family:
// none falls back to another font one by one.
void TstReport::vietnamesePrintsInOneFont()
{
    QFETCH(QString, family);
    // pdffonts lists the fonts a PDF uses; without it the test is skipped.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (tool.isEmpty())
        QSKIP("pdffonts is not installed");
    ReportEngine engine;
    QVERIFY(engine.loadFromString(
        QStringLiteral("<report font=\"%1\"><text><![CDATA[<h2>HỢP ĐỒNG MUA BÁN</h2>"
                       "<p>ả ắ ặ ư ế ợ ị ồ Ả Ắ Ặ Ư Ế Ợ Ị Ồ ỹ ữ ự đ Đ ơ ẫ ậ ể ỗ ớ ủ</p>"
                       "<p><b>Điều khoản thanh toán: tổng cộng năm tỷ</b> <i>(viết bằng chữ)</i></p>]]></text></report>")
            .arg(family)));
    const QString pdf = m_dir.filePath(QStringLiteral("mot_phong.pdf"));
    QVERIFY2(engine.printToPDF(pdf), qPrintable(engine.lastError()));
    QProcess p;
    p.start(tool, {pdf});
    QVERIFY(p.waitForFinished(60000));
    QSet<QString> families;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // pdffonts prints a title row and a dashed rule first, so font rows start at index 2.
    for (int i = 2; i < lines.size(); ++i) {
        QString name = lines.at(i).section(QLatin1Char(' '), 0, 0);
        if (name.isEmpty())
            continue;
        name = name.section(QLatin1Char('+'), -1); // subset prefix
        // Drops the style after the hyphen and any commas, so XYZABC+Arial-BoldMT becomes Arial
        // and bold or italic faces count as the same family.
        families.insert(name.section(QLatin1Char('-'), 0, 0).remove(QLatin1Char(',')));
    }
    // More than one family means some letters fell back to another font.
    QVERIFY2(families.size() == 1, qPrintable(QStringList(families.values()).join(QLatin1Char(' '))));
}

void TstReport::previewOfMissingTemplateShowsMessage()
{
    ReportEngine engine;
    // The missing file fails to load; the preview must then still show one message naming the
    // missing template.
    QVERIFY(!engine.loadFromFile(m_dir.filePath(QStringLiteral("kd_khong_co.lrxml")), false));
    QStringList titles;
    QString seen;
    ReportEngine::setMessageHandler([&](QWidget *, const QString &title, const QString &text) {
        titles << title;
        seen = text;
    });
    QVERIFY(!engine.previewReport());
    ReportEngine::setMessageHandler(nullptr);
    QCOMPARE(titles, QStringList{QStringLiteral("Lỗi báo cáo")});
    QVERIFY2(seen.contains(QStringLiteral("Không tìm thấy mẫu báo cáo")), qPrintable(seen));
    QVERIFY(seen.contains(QStringLiteral("kd_khong_co.lrxml")));
}

void TstReport::designerChecksAndSaves()
{
    const QString file = m_dir.filePath(QStringLiteral("mau.lrxml"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Writes the order template so the designer has a real file to check and overwrite.
        f.write(kOrderTemplate);
    }
    ReportEngine engine;
    QVERIFY(engine.loadFromFile(file));
    ReportDesigner designer(&engine);
    // The designer opens the engine's current file by its absolute path.
    QCOMPARE(designer.currentFile(), QFileInfo(file).absoluteFilePath());
    // An empty check result means the text is valid.
    QCOMPARE(designer.check(), QString());
    // A broken text is refused and the file keeps the good template.
    designer.editor()->setPlainText(QStringLiteral("<report><text>"));
    QVERIFY(!designer.check().isEmpty());
    {
        ReportRecorder rec;
        // Saving invalid text fails, leaves the file as it was and raises one message whose title
        // is the designer window's, followed by a bar.
        QVERIFY(!designer.save());
        QCOMPARE(rec.messages().size(), 1);
        QVERIFY(rec.messages().first().startsWith(designer.windowTitle() + QLatin1Char('|')));
    }
    // Reloading shows the file still holds the valid template.
    QVERIFY(engine.loadFromFile(file));
    // A valid change is written.
    designer.editor()->setPlainText(QString::fromUtf8(kOrderTemplate).replace(QStringLiteral("PHIẾU ĐƠN HÀNG"),
                                                                               QStringLiteral("PHIẾU SỬA")));
    QVERIFY(designer.save());
    QVERIFY(engine.loadFromFile(file));
    engine.dataManager()->addModel(QStringLiteral("lines"), linesModel(1), true);
    // Rendering from the reloaded file shows the edited heading, so the save reached the file.
    QVERIFY(engine.renderedText().contains(QStringLiteral("PHIẾU SỬA")));
}

void TstReport::quotationTemplateFromDatabase()
{
    TESTDB_REQUIRE();
    QSqlDatabase db = TestDb::open();
    QVERIFY(db.isOpen());
    const QStringList tables = {QStringLiteral("BANG_BAO_GIA_CHI_TIET_THANH_TOAN"),
                                QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"),
                                QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("BANG_BAO_GIA"),
                                QStringLiteral("KHACH_HANG"), QStringLiteral("MODEL_XE"), QStringLiteral("LOAI_THUNG"),
                                QStringLiteral("MAU_SON")};
    QCOMPARE(TestDb::clear(tables), QString());
    // Two quotations share a customer; the second has a line with no VAT and a total of 5, so each
    // print can be checked for lines of the other.
    QCOMPARE(TestDb::exec({
        "INSERT INTO KHACH_HANG (KHID, TEN, DIA_CHI, MST) VALUES ('KH0001', 'Công ty Vận tải Hùng Vương', 'Hà Nội', '0101234567')",
        "INSERT INTO MODEL_XE (MODELXEID, MO_TA) VALUES ('HD700', 'Xe tải Hyundai 7 tấn')",
        "INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN) VALUES (1, 'Thùng kín')",
        "INSERT INTO MAU_SON (MAUSONID, TEN) VALUES (2, 'Trắng')",
        "INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID, NGAY_BAO_GIA, NGAY_CO_HIEU_LUC_DEN, TONG, TEN_NGUOI_BAO_GIA) "
        "VALUES ('BG17030001', 'KH0001', '2017-03-01', '2017-03-31', 1358024679, 'Nguyễn Văn An')",
        "INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID, TONG) VALUES ('BG17030002', 'KH0001', 5)",
        "INSERT INTO BANG_BAO_GIA_CHI_TIET (MODELXEID, BAOGIAID, MAUSONID, LOAITHUNGID, LOAIXEID, XEID, DONGTHUNGID, "
        "NAM_SAN_XUAT_XE, SO_LUONG, DON_GIA, VAT, THANH_TIEN) "
        "VALUES ('HD700', 'BG17030001', 2, 1, 1, 'X1', 'DT1', 2017, 1, 1234567890, 10, 1358024679)",
        "INSERT INTO BANG_BAO_GIA_CHI_TIET (MODELXEID, BAOGIAID, MAUSONID, LOAITHUNGID, LOAIXEID, XEID, DONGTHUNGID, "
        "SO_LUONG, THANH_TIEN) VALUES ('KHAC', 'BG17030002', 2, 1, 1, 'X2', 'DT2', 1, 5)",
        "INSERT INTO BANG_BAO_GIA_CHI_TIET_THANH_TOAN (BANGBAOGIACTTHANHTOANID, DOT, MO_TA, BAOGIAID, TY_LE, THANH_TIEN) "
        "VALUES ('TT1', '1', 'Đặt cọc khi ký hợp đồng', 'BG17030001', 30, 407407404)"}),
             QString());

    ReportEngine engine;
    QVERIFY2(engine.loadFromFile(QStringLiteral(REPORTS_DIR "/kd_bang_bao_gia.lrxml"), false),
             qPrintable(engine.lastError()));
    // The template selects its rows by this variable.
    engine.dataManager()->setReportVariable(QStringLiteral("baogiaid"), QStringLiteral("BG17030001"));
    const QString text = engine.renderedText();
    for (const QString &s : {QStringLiteral("BẢNG BÁO GIÁ"), QStringLiteral("BG17030001"),
                             QStringLiteral("Công ty Vận tải Hùng Vương"), QStringLiteral("Xe tải Hyundai 7 tấn"),
                             QStringLiteral("Thùng kín"), QStringLiteral("1.358.024.679"), QStringLiteral("01/03/2017"),
                             QStringLiteral("31/03/2017"), QStringLiteral("Đặt cọc khi ký hợp đồng"),
                             QStringLiteral("Không có phụ kiện"), QStringLiteral("Nguyễn Văn An")})
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
    // The line of BG17030002 must not appear in the print of BG17030001.
    QVERIFY(!text.contains(QStringLiteral("KHAC"))); // another quotation's line
    QVERIFY2(text.contains(QStringLiteral("VAT 10%")), qPrintable(text));
    // A line without a rate prints none.
    engine.dataManager()->setReportVariable(QStringLiteral("baogiaid"), QStringLiteral("BG17030002"));
    const QString khac = engine.renderedText();
    QVERIFY(khac.contains(QStringLiteral("KHAC")));
    // The second quotation's line has no rate, so VAT % appears only in column titles, as many
    // times as in the first print.
    QCOMPARE(khac.count(QStringLiteral("VAT %")), text.count(QStringLiteral("VAT %"))); // column titles only
    engine.dataManager()->setReportVariable(QStringLiteral("baogiaid"), QStringLiteral("BG17030001"));

    const QString pdf = m_dir.filePath(QStringLiteral("bao_gia.pdf"));
    QVERIFY2(engine.printToPDF(pdf), qPrintable(engine.lastError()));
    const QString pdfString = pdfText(pdf);
    if (!pdfString.isEmpty()) {
        QVERIFY(pdfString.contains(QStringLiteral("BẢNG BÁO GIÁ")));
        QVERIFY(pdfString.contains(QStringLiteral("Hùng Vương")));
    }

    // The variable is bound as a value: a crafted key finds no quotation.
    engine.dataManager()->setReportVariable(QStringLiteral("baogiaid"), QStringLiteral("x' OR '1'='1"));
    const QString crafted = engine.renderedText();
    // The crafted key matches no row, so the template's text for a quotation without vehicles is
    // printed instead.
    QVERIFY(crafted.contains(QStringLiteral("Chưa có xe nào trong báo giá")));
    QVERIFY(!crafted.contains(QStringLiteral("HD700")));
    QVERIFY(!crafted.contains(QStringLiteral("KHAC")));

    // A failing statement is reported, not printed as an empty page.
    QVERIFY(engine.loadFromString(QStringLiteral(
        "<report><datasource name=\"d\">SELECT NO_SUCH_COLUMN FROM BANG_BAO_GIA</datasource>"
        "<band datasource=\"d\"><column>$F{A}</column></band></report>")));
    // A statement the server rejects makes printing fail, and the error names the unknown column.
    QVERIFY(!engine.printToPDF(m_dir.filePath(QStringLiteral("fail.pdf"))));
    QVERIFY2(engine.lastError().contains(QStringLiteral("NO_SUCH_COLUMN")), qPrintable(engine.lastError()));

    // A report only reads: a statement that writes fails with the report
    // error and changes nothing, alone or inside the caller's transaction.
    for (bool trongGiaoDich : {false, true}) {
        QVERIFY(engine.loadFromString(QStringLiteral(
            "<report><datasource name=\"d\">UPDATE BANG_BAO_GIA SET TONG = 0 WHERE BAOGIAID = :baogiaid</datasource>"
            "<band datasource=\"d\"><column>$F{A}</column></band></report>")));
        engine.dataManager()->setReportVariable(QStringLiteral("baogiaid"), QStringLiteral("BG17030001"));
        if (trongGiaoDich)
            QVERIFY(db.transaction());
        QVERIFY(!engine.printToPDF(m_dir.filePath(QStringLiteral("update.pdf"))));
        QVERIFY2(!engine.lastError().isEmpty(), "no report error");
        if (trongGiaoDich)
            QVERIFY(db.commit());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT TONG FROM BANG_BAO_GIA WHERE BAOGIAID = 'BG17030001'")) && q.next());
        QCOMPARE(q.value(0).toLongLong(), 1358024679LL);
    }
    // The connection is left outside any transaction: later writes commit.
    QSqlQuery q(db);
    // 0 shows the report layer left no transaction open on the connection.
    QVERIFY(q.exec(QStringLiteral("SELECT @@in_transaction")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    // Empties the tables again so later tests on this database start clean.
    QCOMPARE(TestDb::clear(tables), QString());
}

void TstReport::readingStatements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("reads");
    // Each statement here must count as only reading: comments, quotes, quoted names and number
    // forms may hold keywords, semicolons or function names without turning it into a write.
    const QList<QPair<const char *, const char *>> reads = {
        {"select", "SELECT A FROM T WHERE K = :k"},
        {"mixed case", "sElEcT a FrOm t"},
        {"comments before", "-- lines\n# more\n/* block */ SELECT 1"},
        {"parenthesised", "((SELECT A FROM T) UNION (SELECT B FROM U))"},
        {"with", "WITH x AS (SELECT 1 AS A), y (B) AS (SELECT 2) SELECT * FROM x, y"},
        {"with recursive", "with recursive n AS (select 1 AS i union select i + 1 from n where i < 3) select i from n"},
        {"one trailing semicolon", "SELECT 1;  -- end"},
        {"semicolons and words in texts",
         "SELECT REPLACE(A, '&', '&amp;'), 'DROP TABLE T; INTO', \"x;\", `INTO` FROM T -- ; DROP TABLE T"},
        {"doubled quote", "SELECT 'it''s; DROP TABLE T' FROM T"},
        {"escaped backslash and newline", "SELECT REPLACE(A, '\\n', '<br/>'), '\\\\' FROM T"},
        {"into inside a name", "SELECT INTO_X, X_INTO FROM T"},
        {"minus minus is no comment", "SELECT 1--1"},
        {"numbers in every form",
         "SELECT 1.5 AS x, .5, 1., 1.5e-3, 1E+2, 0x1F, X'1F', 0b01, B'01', N'a', _utf8mb4'a' FROM T"},
        {"numbers in where", "SELECT A FROM T WHERE B = 1.0 AND C > 1e3 AND D < .5 AND E <> 0x1F"},
        {"names that begin with digits", "SELECT 123abc, 1eINTO, 1e, 0x1Fg, 0X1F, 0b012 FROM T"},
        {"name after a point", "SELECT T.INTO, T.SELECT FROM T"},
        {"keywords quoted as names", "SELECT `INTO`, `SLEEP`, `a``INTO` FROM T"},
        {"function names in texts", "SELECT 'SLEEP(600)', \"GET_LOCK('x', 0)\", 'NEXT VALUE FOR s' FROM T"},
        {"function names as columns", "SELECT SLEEP, BENCHMARK, T.NEXT FROM T WHERE VALUE = 1"},
        {"lock state only read", "SELECT IS_FREE_LOCK('x'), IS_USED_LOCK('x')"},
        {"variables read", "SELECT @a, @`b`, @@version, @@session.sql_mode, A FROM T WHERE K=:k"},
    };
    for (const auto &r : reads)
        QTest::newRow(r.first) << QString::fromUtf8(r.second) << true;
    // Each statement here must be refused: writes and statements other than SELECT, a second
    // statement, INTO in any form, glued to a number, text or quoted name too, executable
    // comments, unterminated texts or comments, assignments, and functions that lock, wait, sleep,
    // move sequences or read files, however spelled or spaced.
    const QList<QPair<const char *, const char *>> refused = {
        {"drop", "DROP TABLE T"},
        {"truncate", "TRUNCATE T"},
        {"alter", "ALTER TABLE T ADD COLUMN X INT"},
        {"create user", "CREATE USER x IDENTIFIED BY 'y'"},
        {"create table", "CREATE TABLE X (A INT)"},
        {"update", "UPDATE T SET A = 1"},
        {"delete", "delete from T"},
        {"insert select", "INSERT INTO T SELECT * FROM U"},
        {"replace", "REPLACE INTO T VALUES (1)"},
        {"set", "SET @a = 1"},
        {"call", "CALL p()"},
        {"show", "SHOW TABLES"},
        {"outfile", "SELECT * FROM TAI_KHOAN INTO OUTFILE '/tmp/x'"},
        {"outfile in mixed case", "sElEcT * FrOm T iNtO oUtFiLe '/tmp/x'"},
        {"dumpfile", "SELECT A FROM T INTO DUMPFILE '/tmp/x'"},
        {"into a variable", "SELECT A INTO @a FROM T"},
        {"into after a comment", "SELECT A /* x */INTO@a FROM T"},
        {"second statement", "SELECT 1; DROP TABLE T"},
        {"second select", "SELECT 1; SELECT 2"},
        {"two semicolons", "SELECT 1;;"},
        {"statement behind a block comment", "/* SELECT */ DROP TABLE T"},
        {"statement behind a line comment", "-- SELECT\nDROP TABLE T"},
        {"statement behind a hash comment", "# SELECT 1\nTRUNCATE T"},
        {"semicolon after a line comment", "SELECT 1 # x\n; DROP TABLE T"},
        {"comment that is code", "SELECT 1 --x; DROP TABLE T"},
        {"executable comment", "SELECT 1 /*! ; DROP TABLE T */"},
        {"executable comment with version", "SELECT 1 /*!50000 INTO OUTFILE '/tmp/x' */"},
        {"mariadb executable comment", "SELECT 1 /*M!100000 ; DROP TABLE T */"},
        {"backslash before the quote", "SELECT 'a\\' ; DROP TABLE T; -- ' FROM T"},
        {"unterminated text", "SELECT 'a; DROP TABLE T"},
        {"unterminated comment", "SELECT 1 /* ; DROP TABLE T"},
        {"with that writes", "WITH x AS (SELECT 1) DELETE FROM T"},
        {"with without select", "WITH x AS (SELECT 1)"},
        {"parenthesised drop", "(DROP TABLE T)"},
        {"empty", "  -- nothing\n"},
        {"decimal glued to into", "SELECT 1.5INTO @v"},
        {"exponent glued to into", "SELECT 1e1INTO @v"},
        {"comparison glued to into outfile", "SELECT * FROM TAI_KHOAN WHERE 1=1.0INTO OUTFILE '/tmp/x'"},
        {"leading point glued to into", "SELECT .5INTO @v"},
        {"trailing point glued to into", "SELECT 1.INTO @v"},
        {"signed exponents glued to into", "SELECT 1.5e-3, 1E+2INTO @v, @w"},
        {"exponent after a point glued to into", "SELECT 5.e1INTO @v"},
        {"name without digits before into", "SELECT 1e+INTO @v"},
        {"decimal after a quoted name", "SELECT `T`.5e1INTO @v FROM T"},
        {"hex text glued to into", "SELECT X'1F'INTO @v"},
        {"hex number before into", "SELECT 0x1F INTO @v"},
        {"bit text glued to into", "SELECT B'01'INTO @v"},
        {"texts glued to into", "SELECT 'a'INTO @v"},
        {"national text glued to into", "SELECT N'a'INTO @v"},
        {"charset text glued to into", "SELECT _utf8mb4'a'INTO @v"},
        {"quoted name glued to into", "SELECT 1 AS `a`INTO @v"},
        {"exponent without digits after a point", "SELECT 1.5eINTO @v"},
        {"null shortcut glued to into", "SELECT \\NINTO @v"},
        {"backslash outside a text", "SELECT 1 \\' INTO @v -- '"},
        {"assignment", "SELECT @v := 1"},
        {"assignment in where", "SELECT A FROM T WHERE (@v:=A) > 0"},
        {"get_lock", "SELECT GET_LOCK('x', 0)"},
        {"release_lock", "SELECT RELEASE_LOCK('x')"},
        {"release_all_locks", "SELECT RELEASE_ALL_LOCKS()"},
        {"sleep", "SELECT SLEEP(600)"},
        {"benchmark", "SELECT BENCHMARK(100000000, MD5('a'))"},
        {"nextval", "SELECT NEXTVAL(s)"},
        {"setval", "SELECT SETVAL(s, 1)"},
        {"lastval", "SELECT LASTVAL(s)"},
        {"next value for", "SELECT NEXT VALUE FOR s"},
        {"previous value for", "SELECT PREVIOUS /* x */ VALUE FOR s"},
        {"nextval after a point", "SELECT s.nextval FROM DUAL"},
        {"currval after a point", "SELECT s.CURRVAL FROM DUAL"},
        {"last_insert_id", "SELECT LAST_INSERT_ID(5)"},
        {"load_file", "SELECT LOAD_FILE('/etc/passwd')"},
        {"master_pos_wait", "SELECT MASTER_POS_WAIT('log', 4)"},
        {"master_gtid_wait", "SELECT MASTER_GTID_WAIT('0-1-1')"},
        {"source_pos_wait", "SELECT SOURCE_POS_WAIT('log', 4)"},
        {"wait_for_executed_gtid_set", "SELECT WAIT_FOR_EXECUTED_GTID_SET('x')"},
        {"wait_until_sql_thread_after_gtids", "SELECT WAIT_UNTIL_SQL_THREAD_AFTER_GTIDS('x')"},
        {"wsrep_sync_wait_upto_gtid", "SELECT WSREP_SYNC_WAIT_UPTO_GTID('0-1-1')"},
        {"function in lower case", "select sleep(600)"},
        {"space before the parenthesis", "SELECT SLEEP (600)"},
        {"comments before the parenthesis", "SELECT SLEEP/* x */ -- y\n(600)"},
        {"function as a quoted name", "SELECT `sleep`(600)"},
        {"function as a double-quoted name", "SELECT \"SLEEP\"(600)"},
        {"function of a schema", "SELECT mysql.SLEEP(600)"},
        {"function in where", "SELECT A FROM T WHERE GET_LOCK('x', 0) = 1"},
        {"function inside with", "WITH x AS (SELECT SLEEP(600)) SELECT * FROM x"},
    };
    for (const auto &r : refused)
        QTest::newRow(r.first) << QString::fromUtf8(r.second) << false;
    // QStringLiteral keeps the embedded NUL, so the text after it belongs to the statement
    // checked; a NUL must be refused.
    QTest::newRow("nul character") << QStringLiteral("SELECT 1 -- x\0 INTO @v") << false;
    // A lone high surrogate is no valid text, so the statement is refused rather than read.
    QTest::newRow("half a surrogate pair") << (QStringLiteral("SELECT '") + QChar(0xd800) + QStringLiteral("'")) << false;
}

void TstReport::readingStatements()
{
    QFETCH(QString, sql);
    QFETCH(bool, reads);
    QCOMPARE(isReadingStatement(sql), reads);
}

void TstReport::writingSourcesNeverReachServer_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("drop") << QStringLiteral("DROP TABLE BANG_BAO_GIA");
    QTest::newRow("truncate") << QStringLiteral("truncate BANG_BAO_GIA");
    QTest::newRow("alter") << QStringLiteral("ALTER TABLE BANG_BAO_GIA ADD COLUMN X INT");
    QTest::newRow("create user") << QStringLiteral("CREATE USER lr_x IDENTIFIED BY 'x'");
    // The file would land in the system temp directory, which the test checks afterwards for it.
    QTest::newRow("outfile")
        << QStringLiteral("SELECT * FROM TAI_KHOAN INTO OUTFILE '%1'").arg(QDir::temp().filePath("lr_outfile.txt"));
    QTest::newRow("hidden in comments and case")
        << QStringLiteral("/* SELECT */ dRoP -- x\n TABLE BANG_BAO_GIA");
    QTest::newRow("second statement") << QStringLiteral("SELECT 1 FROM BANG_BAO_GIA; DROP TABLE BANG_BAO_GIA");
    QTest::newRow("decimal glued to into") << QStringLiteral("SELECT 1.5INTO @lr_v");
    QTest::newRow("outfile after a glued number")
        << QStringLiteral("SELECT * FROM TAI_KHOAN WHERE 1=1.0INTO OUTFILE '%1'")
               .arg(QDir::temp().filePath("lr_outfile.txt"));
    QTest::newRow("lock") << QStringLiteral("SELECT GET_LOCK('lr_lock', 0) AS A");
    QTest::newRow("sleep") << QStringLiteral("SELECT SLEEP(2) AS A");
}

// A source that does more than read is refused with the report's error
// before the connection prepares anything: the caller's pending work is not
// committed by it and a later rollback still takes it back.
void TstReport::writingSourcesNeverReachServer()
{
    QFETCH(QString, sql);
    TESTDB_REQUIRE();
    QSqlDatabase db = TestDb::open();
    QVERIFY(db.isOpen());
    QCOMPARE(TestDb::clear({QStringLiteral("BANG_BAO_GIA")}), QString());
    // Reads the session's count of prepared statements from the server; -1 when it cannot be read.
    const auto prepares = [&db] {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'")) && q.next() ? q.value(1).toInt()
                                                                                               : -1;
    };
    // Removed first, so its absence at the end means this run created no file.
    QFile::remove(QDir::temp().filePath("lr_outfile.txt"));

    ReportEngine engine;
    QVERIFY(engine.loadFromString(QStringLiteral("<report><datasource name=\"d\"><![CDATA[%1]]></datasource>"
                                                 "<band datasource=\"d\"><column>$F{A}</column></band></report>")
                                      .arg(sql)));
    // The pending insert sits in an open transaction; a statement that ended it on the server, as
    // DDL does in MySQL, would leave the row for the rollback to miss.
    QVERIFY(db.transaction());
    QSqlQuery pending(db);
    QVERIFY(pending.exec(QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, TONG) VALUES ('BG-PENDING', 1)")));
    const int before = prepares();
    QVERIFY(!engine.printToPDF(m_dir.filePath(QStringLiteral("write.pdf"))));
    // The exact refusal text of the report layer, naming source d.
    QCOMPARE(engine.lastError(), QStringLiteral("Nguồn dữ liệu \"d\" lỗi: báo cáo chỉ được đọc dữ liệu"));
    // An unchanged prepare count shows the statement was never sent to be prepared.
    QCOMPARE(prepares(), before);
    QVERIFY(db.rollback());

    QSqlQuery q(db);
    QVERIFY2(q.exec(QStringLiteral("SELECT COUNT(*) FROM BANG_BAO_GIA")) && q.next(), qPrintable(q.lastError().text()));
    // After the rollback the table is empty again, so nothing committed the pending row.
    QCOMPARE(q.value(0).toInt(), 0);
    QVERIFY(q.exec(QStringLiteral("SHOW COLUMNS FROM BANG_BAO_GIA LIKE 'X'")));
    // The ALTER row must not have added column X.
    QVERIFY(!q.next());
    QVERIFY(!QFile::exists(QDir::temp().filePath("lr_outfile.txt")));
}

// Every template of the program still runs its statements (against the
// empty schema, with no variable set).
void TstReport::everyTemplateStillReads()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    const QStringList files = QDir(QStringLiteral(REPORTS_DIR)).entryList({QStringLiteral("*.lrxml")});
    // At least 20 templates are expected, so an empty or wrong REPORTS_DIR fails instead of
    // passing with nothing checked.
    QVERIFY(files.size() >= 20);
    int statements = 0;
    for (const QString &f : files) {
        ReportTemplate templ;
        QVERIFY2(templ.load(QDir(QStringLiteral(REPORTS_DIR)).filePath(f)), qPrintable(f));
        DataManager data;
        for (const ReportDataSource &ds : templ.dataSources) {
            if (ds.sql.isEmpty()) {
                // A source without SQL gets an empty owned model, so prepare finds data for every
                // source.
                data.addModel(ds.name, new QStandardItemModel(0, 1), true);
                continue;
            }
            ++statements;
            // Every statement must pass the reading check before it is run.
            QVERIFY2(isReadingStatement(ds.sql), qPrintable(f + QLatin1Char(' ') + ds.name));
        }
        ReportRenderer renderer;
        // prepare runs the statements against the empty schema; any failing one fails the test
        // with the renderer's error and the file's name.
        QVERIFY2(renderer.prepare(templ, data), qPrintable(f + QStringLiteral(": ") + renderer.errorString()));
    }
    // More than 50 statements across all templates.
    QVERIFY(statements > 50);
}

QTEST_MAIN(TstReport)
#include "tst_report.moc"
