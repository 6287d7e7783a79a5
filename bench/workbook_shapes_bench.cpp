// Reading workbooks of the shapes that take a careless reader gigabytes or
// minutes (tests/support/workbookshapes.h): each is opened in a process of
// its own, which may take 2 GiB of address space and 2 minutes, the median
// of three openings timed (with every cell read, for the shapes whose cost
// lies in reading the cells), with the peak memory of the process; the shapes
// whose reading once compared each element with those before it are also
// opened at a quarter of the size, and the growth from there printed (about
// 4 when reading grows in step with the size, 16 when it grows like its
// square). Needs no database.
//   build/bench/workbook_shapes_bench [FOLDER]

#include "ownprocess.h"
#include "ratio.h"
#include "workbookshapes.h"
#include "xlsxdocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <functional>

namespace {

using namespace WorkbookShapes;

struct Opening {
    bool ok = false;     // the process ended by itself
    QString result;      // "read ..." or the refusal
    double ms = 0;       // of the opening, inside the process
    double peakMiB = 0;  // of the process
};

// This program run with --open (or --read) on the file: opens it (and
// reads every cell) and prints the time and what came of it.
Opening openInOwnProcess(const QByteArray &self, const QString &file, bool readCells)
{
    Opening result;
    QElapsedTimer wall;
    wall.start();
    const OwnProcess::Run run = OwnProcess::run({self, readCells ? "--read" : "--open", QFile::encodeName(file)},
                                                quint64(2) << 30, 120);
    if (!run.started)
        return result;
    result.ok = run.exited && run.exitCode == 0;
    result.peakMiB = run.peakMiB;
    if (run.signal)
        result.result = run.signal == SIGALRM ? QStringLiteral("still reading after 2 minutes")
                                              : QStringLiteral("aborted (signal %1)").arg(run.signal);
    if (!result.ok) {
        result.ms = wall.nsecsElapsed() / 1e6;
        return result;
    }
    const int space = run.output.indexOf(' ');
    result.ms = run.output.left(space).toDouble();
    result.result = QString::fromUtf8(run.output.mid(space + 1)).trimmed();
    return result;
}

int openHere(const QString &file, bool readCells)
{
    QElapsedTimer t;
    t.start();
    const QXlsx::Document doc(file);
    qint64 cells = 0;
    if (readCells)
        doc.readCells(doc.dimension(), [&cells](int, int, const QVariant &v) {
            cells += v.isValid();
            return true;
        });
    const double ms = t.nsecsElapsed() / 1e6;
    QString what = doc.isLoadPackage() ? QStringLiteral("read %1").arg(doc.dimension().toString())
                                       : doc.errorString();
    if (readCells && doc.isLoadPackage())
        what += QStringLiteral(", %1 cells").arg(cells);
    std::printf("%.1f %s\n", ms, what.toUtf8().constData());
    return 0;
}

// The median time of three openings, the largest peak; one opening that
// does not end by itself is enough.
Opening measure(const QByteArray &self, const QString &file, bool readCells = false)
{
    std::vector<double> times;
    Opening last;
    double peak = 0;
    for (int i = 0; i < 3; ++i) {
        last = openInOwnProcess(self, file, readCells);
        if (!last.ok)
            return last;
        times.push_back(last.ms);
        peak = qMax(peak, last.peakMiB);
    }
    last.ms = bench::median(times);
    last.peakMiB = peak;
    return last;
}

void print(const char *shape, const QString &file, const Opening &o)
{
    // The refusal without the file's name.
    QString result = o.result;
    const int colon = result.indexOf(QLatin1String(".xlsx: "));
    if (colon >= 0)
        result = QStringLiteral("refused: ") + result.mid(colon + 7);
    std::printf("%-58s %7.1f MiB %9.1f ms %7.0f MiB  %s\n", shape, QFileInfo(file).size() / 1048576.0, o.ms,
                o.peakMiB, qPrintable(result.left(90)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && (qstrcmp(argv[1], "--open") == 0 || qstrcmp(argv[1], "--read") == 0))
        return openHere(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[1], "--read") == 0);
    QCoreApplication app(argc, argv);
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    QTemporaryDir tmp;
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path());
    std::printf("%-58s %11s %12s %11s\n", "shape", "packed", "opening", "peak");

    const QByteArray types = kNs + "officeDocument/2006/relationships";
    const QByteArray long23k = varied("Trang so ", "Trang so#", 2556).left(23000);
    struct Fixed {
        const char *shape;
        std::function<bool(const QString &)> write;
        bool readCells = false;
    };
    const QVector<Fixed> fixed = {
        {"10,000 sheets naming one small part", [&](const QString &f) { return manySheets(f, 10000, "Trang", types, true); }},
        {"10,000 sheet names and relationship types of 23,000 chars",
         [&](const QString &f) { return manySheets(f, 10000, long23k, types + '/' + long23k, false); }},
        {"both", [&](const QString &f) { return manySheets(f, 10000, long23k, types + '/' + long23k, true); }},
        {"1,500,000 differently named children of a font",
         [](const QString &f) { return namedStyleElements(f, true, 1500000); }},
        {"1,500,000 differently named style sections",
         [](const QString &f) { return namedStyleElements(f, false, 1500000); }},
        {"all 1,048,576 rows, 5 number columns", [](const QString &f) { return fullHeight(f, 5); }},
        {"all 1,048,576 rows, 10 number columns", [](const QString &f) { return fullHeight(f, 10); }},
        {"1,000,000-char format named by 700,000 styles, cells read",
         [](const QString &f) { return longNumberFormat(f, 1000000, 700000); }, true},
    };
    for (const Fixed &s : fixed) {
        const QString file = dir.filePath(QStringLiteral("shape.xlsx"));
        if (!s.write(file))
            return 1;
        print(s.shape, file, measure(self, file, s.readCells));
    }

    std::printf("\ngrowth from n to 4n:\n");
    struct Growing {
        const char *shape; // %1: the size
        int n;
        std::function<bool(const QString &, int)> write;
        bool readCells = false;
    };
    const QVector<Growing> growing = {
        {"a font with %1 differently named children", 50000,
         [](const QString &f, int n) { return namedStyleElements(f, true, n); }},
        {"%1 differently named style sections", 50000,
         [](const QString &f, int n) { return namedStyleElements(f, false, n); }},
        {"%1 sheets and 4.5 times as many other entries", 2500,
         [](const QString &f, int n) { return manyEntries(f, n, n * 9 / 2); }},
        {"%1-char format named by as many styles, cells read", 150000,
         [](const QString &f, int n) { return longNumberFormat(f, n, n); }, true},
    };
    for (const Growing &s : growing) {
        double ms[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const int size = k == 0 ? s.n : 4 * s.n;
            const QString file = dir.filePath(QStringLiteral("shape.xlsx"));
            if (!s.write(file, size))
                return 1;
            const Opening o = measure(self, file, s.readCells);
            ms[k] = o.ms;
            print(qPrintable(QString::fromLatin1(s.shape).arg(size)), file, o);
        }
        std::printf("%-58s %.1f times\n", "  growth", ms[1] / qMax(ms[0], 0.001));
    }
    return 0;
}
