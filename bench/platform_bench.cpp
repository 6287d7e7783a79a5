// Workbook and report benchmark: writes and reads back a 10,000 x 20
// workbook, then renders a report of about 50 pages to PDF. Prints the
// times and the process's memory. Needs no database. With a folder as
// argument the workbooks and the PDF are kept there for a look.
//   QT_QPA_PLATFORM=offscreen build/bench/platform_bench [FOLDER]
//
// Where a peer is at hand the same work is timed against it, the two sides
// in alternation (A B A B ...), and the median of the per-round ratios is
// printed: libxlsxwriter (C, default mode) writing the same workbook when
// the bench was built with it, and openpyxl (read-only mode, in a python3
// process that times itself) reading our file when python3 has it.

#include "lrreportengine.h"
#include "ratio.h"
#include "xlsxdocument.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <cstdio>

#ifdef TORVO_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace {

const int kRows = 10000;
const int kColumns = 20;
const int kRounds = 7;

// Resident and peak memory in MiB, from /proc (0 where not available).
QPair<double, double> memoryMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    double rss = 0, peak = 0;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts[0] == "VmRSS:")
                rss = parts[1].toDouble() / 1024;
            if (parts.size() >= 2 && parts[0] == "VmHWM:")
                peak = parts[1].toDouble() / 1024;
        }
    }
    return qMakePair(rss, peak);
}

void report(const char *what, double ms)
{
    const auto mem = memoryMiB();
    std::printf("%-44s %8.1f ms   RSS %7.1f MiB   peak %7.1f MiB\n", what, ms, mem.first, mem.second);
}

// The content both writers write: a code, a name, a date and 17 amounts per
// row, every cell with a thin border, amounts as "#,###", dates dd/mm/yyyy.
QString codeText(int r) { return QStringLiteral("NV%1").arg(r, 5, 10, QLatin1Char('0')); }
QString nameText(int r) { return QStringLiteral("Nguyễn Văn Hùng %1").arg(r); }
QDate dateOf(int r) { return QDate(2017, 1, 1).addDays(r % 365); }
int amountOf(int r, int c) { return r * 1000 + c; }

double writeMs = 0, saveMs = 0;

bool writeOurs(const QString &file)
{
    QElapsedTimer t;
    t.start();
    QXlsx::Format grid;
    grid.setBorderStyle(QXlsx::Format::BorderThin);
    QXlsx::Format money = grid;
    money.setNumberFormat(QStringLiteral("#,###"));
    QXlsx::Document doc;
    for (int r = 1; r <= kRows; ++r) {
        doc.write(r, 1, codeText(r), grid);
        doc.write(r, 2, nameText(r), grid);
        doc.write(r, 3, dateOf(r), grid);
        for (int c = 4; c <= kColumns; ++c)
            doc.write(r, c, amountOf(r, c), money);
    }
    writeMs = t.nsecsElapsed() / 1e6;
    t.start();
    const bool ok = doc.saveAs(file);
    saveMs = t.nsecsElapsed() / 1e6;
    if (!ok)
        std::printf("save failed: %s\n", qPrintable(doc.errorString()));
    return ok;
}

#ifdef TORVO_HAVE_XLSXWRITER
bool writeLibxlsxwriter(const QString &file)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(file).constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *grid = workbook_add_format(wb);
    format_set_border(grid, LXW_BORDER_THIN);
    lxw_format *date = workbook_add_format(wb);
    format_set_border(date, LXW_BORDER_THIN);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *money = workbook_add_format(wb);
    format_set_border(money, LXW_BORDER_THIN);
    format_set_num_format(money, "#,###");
    for (int r = 1; r <= kRows; ++r) {
        const lxw_row_t row = lxw_row_t(r - 1);
        worksheet_write_string(ws, row, 0, codeText(r).toUtf8().constData(), grid);
        worksheet_write_string(ws, row, 1, nameText(r).toUtf8().constData(), grid);
        const QDate d = dateOf(r);
        lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
        worksheet_write_datetime(ws, row, 2, &dt, date);
        for (int c = 4; c <= kColumns; ++c)
            worksheet_write_number(ws, row, lxw_col_t(c - 1), amountOf(r, c), money);
    }
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        std::printf("libxlsxwriter failed: %s\n", lxw_strerror(err));
    return err == LXW_NO_ERROR;
}
#endif

double readSum = 0;
int readTexts = 0;

void readOurs(const QString &file)
{
    QXlsx::Document doc(file);
    double sum = 0;
    int texts = 0;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const QVariant v = doc.read(r, c);
            if (v.type() == QVariant::String)
                ++texts;
            else if (c > 3)
                sum += v.toDouble();
        }
    }
    readSum = sum;
    readTexts = texts;
}

// openpyxl in read-only mode, timed inside the python process (start-up of
// the interpreter not counted). Returns -1 when python3 or openpyxl is missing.
const char *const kOpenpyxlRead =
    "import sys, time\n"
    "import openpyxl\n"
    "t = time.perf_counter()\n"
    "wb = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
    "s = 0; n = 0\n"
    "for row in wb.active.iter_rows(values_only=True):\n"
    "    for v in row:\n"
    "        if isinstance(v, str): n += 1\n"
    "        elif isinstance(v, (int, float)): s += v\n"
    "print((time.perf_counter() - t) * 1000, n, s)\n";

QString pythonWithOpenpyxl()
{
    for (const QString &py : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(py, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return py;
    }
    return QString();
}

double openpyxlReadMs(const QString &python, const QString &file)
{
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QLatin1String(kOpenpyxlRead), file});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return -1;
    return p.readAllStandardOutput().split(' ').value(0).toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path());
    const QString xlsx = dir.filePath(QStringLiteral("bench.xlsx"));
    const QString peerXlsx = dir.filePath(QStringLiteral("bench_libxlsxwriter.xlsx"));

    report("start", 0);
    if (!writeOurs(xlsx))
        return 1;
    report("write 10,000 x 20 cells (first run)", writeMs);
    report("save the workbook (first run)", saveMs);
    std::printf("workbook size: %.2f MiB\n", QFileInfo(xlsx).size() / 1048576.0);
    {
        QElapsedTimer t;
        t.start();
        QXlsx::Document doc(xlsx);
        report("open the workbook (first run)", t.nsecsElapsed() / 1e6);
    }

    std::printf("\nmedians of %d alternating rounds:\n", kRounds);
    std::vector<double> writes, saves;
    auto ours = [&] {
        writeOurs(xlsx);
        writes.push_back(writeMs);
        saves.push_back(saveMs);
    };
#ifdef TORVO_HAVE_XLSXWRITER
    const bench::Ratio w = bench::alternate([&] { writeLibxlsxwriter(peerXlsx); }, ours, kRounds);
    std::printf("%-44s %8.1f ms\n", "write + save, libxlsxwriter (default mode)", w.medianA);
    std::printf("%-44s %8.1f ms   ratio %.2f (rounds %.2f .. %.2f)\n", "write + save, ours", w.medianB,
                w.medianRatio, w.minRatio, w.maxRatio);
    std::printf("libxlsxwriter workbook size: %.2f MiB\n", QFileInfo(peerXlsx).size() / 1048576.0);
#else
    for (int i = 0; i < kRounds + 1; ++i)
        ours();
    std::printf("(built without libxlsxwriter: no peer for the write)\n");
#endif
    std::printf("%-44s %8.1f ms\n", "  of which write the cells", bench::median(writes));
    std::printf("%-44s %8.1f ms\n", "  of which save", bench::median(saves));

    const QString python = pythonWithOpenpyxl();
    if (!python.isEmpty() && openpyxlReadMs(python, xlsx) >= 0) {
        const bench::Ratio rd = bench::alternateTimed([&] { return openpyxlReadMs(python, xlsx); },
                                                      [&] { return bench::timeMs([&] { readOurs(xlsx); }); },
                                                      kRounds);
        std::printf("%-44s %8.1f ms\n", "open + read, openpyxl (read-only mode)", rd.medianA);
        std::printf("%-44s %8.1f ms   ratio %.2f (rounds %.2f .. %.2f)\n", "open + read, ours", rd.medianB,
                    rd.medianRatio, rd.minRatio, rd.maxRatio);
    } else {
        std::vector<double> reads;
        for (int i = 0; i < kRounds; ++i)
            reads.push_back(bench::timeMs([&] { readOurs(xlsx); }));
        std::printf("%-44s %8.1f ms\n", "open + read, ours", bench::median(reads));
        std::printf("(python3 with openpyxl not found: no peer for the read)\n");
    }
    std::printf("texts %d, sum %.0f\n", readTexts, readSum);
    report("after the workbooks", 0);

    const char *templ = R"(<report title="Bench" fontSize="10">
      <datasource name="d"/>
      <pageFooter><![CDATA[<p align="center">Trang $PAGE/$PAGES</p>]]></pageFooter>
      <text><![CDATA[<h2 align="center">DANH SÁCH PHIẾU LƯƠNG</h2>]]></text>
      <band datasource="d">
        <column title="STT" width="8" align="center">$ROW</column>
        <column title="Họ và tên" width="52">$F{TEN}</column>
        <column title="Số tiền" width="40" align="right" footer="$SUM{d.TIEN|n}">$F{TIEN|n}</column>
      </band></report>)";
    auto *model = new QStandardItemModel(2000, 2);
    model->setHorizontalHeaderLabels({QStringLiteral("TEN"), QStringLiteral("TIEN")});
    for (int r = 0; r < model->rowCount(); ++r) {
        model->setData(model->index(r, 0), QStringLiteral("Trần Thị Phương %1").arg(r + 1));
        model->setData(model->index(r, 1), qlonglong(r + 1) * 123456);
    }
    LimeReport::ReportEngine engine;
    engine.loadFromString(QString::fromUtf8(templ));
    engine.dataManager()->addModel(QStringLiteral("d"), model, true);
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    QElapsedTimer t;
    t.start();
    if (!engine.printToPDF(pdf)) {
        std::printf("report failed: %s\n", qPrintable(engine.lastError()));
        return 1;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("report pages: %d, PDF %.1f MiB\n", engine.renderedPageCount(), QFileInfo(pdf).size() / 1048576.0);
    report("render report to PDF", ms);
    return 0;
}
