// Workbook and report benchmark: writes and reads back a 10,000 x 20
// workbook, then renders a list report of 2,000, 10,000 and 100,000 rows to
// PDF (the last beyond the bound on a document's rows, lifted for it), so
// that the time per page can be compared as the pages grow, and offers one
// of 1,000,000 rows under the bounds as shipped, which is refused. Prints
// the times and the process's memory. Needs no database. With a folder as
// argument the workbooks and the PDFs are kept there for a look; with
// "--reports" only the reports run.
//   QT_QPA_PLATFORM=offscreen build/bench/platform_bench [FOLDER] [--reports]
//
// Where a peer is at hand the same work is timed against it, the two sides
// in alternation (A B A B ...), and the median of the per-round ratios is
// printed: libxlsxwriter (C, default mode) writing the same workbook when
// the bench was built with it, and openpyxl (read-only mode, in a python3
// process that times itself) reading our file when python3 has it.

#include "cputime.h"
#include "lrlimits.h"
#include "lrreportengine.h"
#include "ratio.h"
#include "xlsxdocument.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

// A list of `rows` rows made as they are asked for: an amount and, unless
// `amountsOnly`, a name before it.
class BenchRows : public QAbstractTableModel
{
public:
    BenchRows(int rows, bool amountsOnly) : m_rows(rows), m_names(!amountsOnly) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_names ? 2 : 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        if (m_names && index.column() == 0)
            return QStringLiteral("Trần Thị Phương %1").arg(index.row() + 1);
        return qlonglong(index.row() + 1) * 123456;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        return m_names && section == 0 ? QStringLiteral("TEN") : QStringLiteral("TIEN");
    }

private:
    int m_rows;
    bool m_names;
};

const char *const kListTemplate = R"(<report title="Bench" fontSize="10">
  <datasource name="d"/>
  <pageFooter><![CDATA[<p align="center">Trang $PAGE/$PAGES</p>]]></pageFooter>
  <text><![CDATA[<h2 align="center">DANH SÁCH PHIẾU LƯƠNG</h2>]]></text>
  <band datasource="d">
    <column title="STT" width="8" align="center">$ROW</column>
    <column title="Họ và tên" width="52">$F{TEN}</column>
    <column title="Số tiền" width="40" align="right" footer="$SUM{d.TIEN|n}">$F{TIEN|n}</column>
  </band></report>)";

struct Rendered {
    bool printed = false;
    int pages = 0;
    double ms = 0;    // on the clock
    double cpuMs = 0; // processor time (cputime.h)
    QString error;
};

// Renders the list of `rows` rows to `pdf`.
Rendered renderList(int rows, bool amountsOnly, const QString &pdf)
{
    LimeReport::ReportEngine engine;
    engine.loadFromString(QString::fromUtf8(kListTemplate));
    engine.dataManager()->addModel(QStringLiteral("d"), new BenchRows(rows, amountsOnly), true);
    Rendered r;
    QElapsedTimer t;
    t.start();
    r.cpuMs = CpuTime::of([&] { r.printed = engine.printToPDF(pdf); });
    r.ms = t.nsecsElapsed() / 1e6;
    r.pages = engine.renderedPageCount();
    r.error = engine.lastError();
    return r;
}

// The lists and the million rows; false when a list fails to print or the
// million rows are not refused.
bool renderReports(const QDir &dir)
{
    struct Size {
        int rows;
        bool beyondBound;
    };
    double cpuPerPage10k = 0;
    for (const Size &size : {Size{2000, false}, Size{10000, false}, Size{100000, true}}) {
        if (size.beyondBound)
            LimeReport::Limits::setLayoutBounds({size.rows, 100000});
        const QString pdf = dir.filePath(QStringLiteral("bench_%1.pdf").arg(size.rows));
        const Rendered r = renderList(size.rows, false, pdf);
        LimeReport::Limits::setLayoutBounds(LimeReport::Limits::LayoutBounds());
        if (!r.printed) {
            std::printf("report of %d rows failed: %s\n", size.rows, qPrintable(r.error));
            return false;
        }
        const double cpuPerPage = r.cpuMs / qMax(1, r.pages);
        if (size.rows == 10000)
            cpuPerPage10k = cpuPerPage;
        std::printf("report of %d rows%s: %d pages, %.1f ms a page on the clock, %.1f ms of processor%s, PDF %.1f MiB\n",
                    size.rows, size.beyondBound ? " (bound lifted)" : "", r.pages, r.ms / qMax(1, r.pages), cpuPerPage,
                    size.rows > 10000 && cpuPerPage10k > 0
                        ? qPrintable(QStringLiteral(" (%1 times the page at 10,000)").arg(cpuPerPage / cpuPerPage10k, 0, 'f', 2))
                        : "",
                    QFileInfo(pdf).size() / 1048576.0);
        report(qPrintable(QStringLiteral("render %1 rows to PDF").arg(size.rows)), r.ms);
    }
    // A million rows of one amount (48 MiB as the read counts it, within its
    // bound) under the bounds as shipped: refused before the layout.
    const Rendered r = renderList(1000000, true, dir.filePath(QStringLiteral("bench_1000000.pdf")));
    std::printf("report of 1,000,000 rows: %s\n", r.printed ? "printed" : qPrintable(r.error));
    report("offer 1,000,000 rows", r.ms);
    return !r.printed;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    QStringList args = app.arguments().mid(1);
    const bool reportsOnly = args.removeAll(QStringLiteral("--reports")) > 0;
    const QDir dir(!args.isEmpty() ? args.first() : tmp.path());
    if (reportsOnly)
        return renderReports(dir) ? 0 : 1;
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

    return renderReports(dir) ? 0 : 1;
}
