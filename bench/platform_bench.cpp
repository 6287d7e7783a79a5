// Workbook and report benchmark: writes and reads back a 10,000 x 20
// workbook, then renders a report of about 50 pages to PDF. Prints the
// times and the process's memory. Needs no database. With a folder as
// argument the workbook and the PDF are kept there for a look.
//   QT_QPA_PLATFORM=offscreen build/bench/platform_bench [FOLDER]

#include "lrreportengine.h"
#include "xlsxdocument.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <cstdio>

namespace {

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

void report(const char *what, qint64 ms)
{
    const auto mem = memoryMiB();
    std::printf("%-42s %8lld ms   RSS %7.1f MiB   peak %7.1f MiB\n", what, static_cast<long long>(ms), mem.first,
                mem.second);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path());
    const QString xlsx = dir.filePath(QStringLiteral("bench.xlsx"));
    const int rows = 10000;
    const int columns = 20;
    QElapsedTimer t;

    report("start", 0);
    {
        QXlsx::Format grid;
        grid.setBorderStyle(QXlsx::Format::BorderThin);
        QXlsx::Format money = grid;
        money.setNumberFormat(QStringLiteral("#,###"));
        t.start();
        QXlsx::Document doc;
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                if (c == 1)
                    doc.write(r, c, QStringLiteral("NV%1").arg(r, 5, 10, QLatin1Char('0')), grid);
                else if (c == 2)
                    doc.write(r, c, QStringLiteral("Nguyễn Văn Hùng %1").arg(r), grid);
                else if (c == 3)
                    doc.write(r, c, QDate(2017, 1, 1).addDays(r % 365), grid);
                else
                    doc.write(r, c, r * 1000 + c, money);
            }
        }
        report("write 10,000 x 20 cells", t.elapsed());
        t.start();
        if (!doc.saveAs(xlsx)) {
            std::printf("save failed: %s\n", qPrintable(doc.errorString()));
            return 1;
        }
        report("save workbook", t.elapsed());
        std::printf("workbook size: %.1f MiB\n", QFileInfo(xlsx).size() / 1048576.0);
    }
    {
        t.start();
        QXlsx::Document doc(xlsx);
        report("open workbook", t.elapsed());
        t.start();
        double sum = 0;
        int texts = 0;
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                const QVariant v = doc.read(r, c);
                if (v.type() == QVariant::String)
                    ++texts;
                else if (c > 3)
                    sum += v.toDouble();
            }
        }
        report("read back 10,000 x 20 cells", t.elapsed());
        std::printf("texts %d, sum %.0f\n", texts, sum);
    }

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
    t.start();
    if (!engine.printToPDF(pdf)) {
        std::printf("report failed: %s\n", qPrintable(engine.lastError()));
        return 1;
    }
    const qint64 ms = t.elapsed();
    std::printf("report pages: %d, PDF %.1f MiB\n", engine.renderedPageCount(), QFileInfo(pdf).size() / 1048576.0);
    report("render report to PDF", ms);
    return 0;
}
