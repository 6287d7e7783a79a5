// Documents of many lines, as a clerk fills and saves them, at 60, 500 and
// 2,000 lines: the time per line should be the same at every size.
//
// "add": the time per added line in the windows themselves (shown, every
// event processed after each line, as on screen): the "+" of the grid, then
// the quantity and the part typed into the new line, as the clerk does. On
// the parts sale, the stock receipt and the repair order's parts tab (its
// repair code typed too). Printed: the time a line of the last lines added
// (a line added to a document of about that size) and over the whole filling.
//
// "save": the first save of a new parts sale and of a new stock receipt of
// that many lines (the button, as the clerk presses it), against a floor of
// the same statements: one transaction of the header's INSERT and each line's
// INSERT (the very statement and values the table model writes, prepared
// once) through QSqlQuery, then the lines read back as the window reads its
// grid again. Each round fills a new window, then runs the floor and the save
// (in turn first), and the printed ratio is the median of the rounds'.
//
// Needs a database: the TORVO_DB_* variables of scripts/db.sh
// ("scripts/db.sh start DIR && . DIR/env"; "scripts/db.sh stop DIR" after).
// Works in a database of its own, made afresh from db/schema.sql
// (TORVO_SCHEMA overrides the file). Build it Release for figures:
//   BUILD_TYPE=Release BUILD_DIR=build-rel scripts/build.sh lines_bench
//   build-rel/bench/lines_bench [add] [save] [--rounds N] [--lines 60,500,2000]
#include "dv_phieubanvt.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "loginstate.h"
#include "notifier.h"
#include "benchstart.h"
#include "ratio.h"
#include "recordfixture.h"
#include "testdb.h"
#include "thamso.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);
int rounds = 3;
const int kParts = 2100;

bool run(const QString &sql)
{
    return bench::run(out, sql);
}

QString part(int i)
{
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

bool catalogue()
{
    for (const char *t : {"DC_DANH_MUC_VTPT", "TON_KHO", "KHO", "DC_NGHIEP_VU", "MA_SC", "TAI_KHOAN"})
        if (!run(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    QStringList parts, stock;
    for (int i = 0; i < kParts; ++i) {
        parts << QStringLiteral("('%1', 'Phụ tùng số %2', 'Cái', %3, %4)")
                     .arg(part(i))
                     .arg(i)
                     .arg(10000 + (i % 97) * 1000)
                     .arg(8000 + (i % 97) * 800);
        stock << QStringLiteral("('%1', '1', 1000, 'K%2')").arg(part(i)).arg(i % 40);
    }
    return run(QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, DON_GIA_DL) "
                              "VALUES ")
               + parts.join(QLatin1Char(',')))
           && run(QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES ")
                  + stock.join(QLatin1Char(',')))
           && run(QStringLiteral("INSERT INTO KHO (KHOID, TEN, VI_TRI) VALUES ('1', 'Kho phụ tùng', 'Gia Lâm')"))
           && run(QStringLiteral("INSERT INTO DC_NGHIEP_VU (NGHIEPVUID, TEN_NGHIEP_VU) VALUES ('NV01', 'Nhập mua')"))
           && run(QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN, HE_SO_TINH_GIA_VT, THEO_GIA_BAN, "
                                 "HE_SO_TINH_GIA_CLD, MAP_TINH_GIA_CLD, TINH_TRANG) VALUES "
                                 "('SC01', 'Khách lẻ', 1, 1, 1, 0, 1)"))
           && run(QStringLiteral("INSERT INTO TAI_KHOAN (USERNAME, TEN_NV, TEL) VALUES ('bench', 'Người Đo', '0900')"));
}

bool clearDocuments()
{
    for (const char *t : {"PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET",
                          "PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC"})
        if (!run(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    return true;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QSqlTableModel *grid(QDialog *dlg, const char *view)
{
    auto *v = dlg->findChild<QTableView *>(QLatin1String(view));
    return v ? qobject_cast<QSqlTableModel *>(v->model()) : nullptr;
}

void press(QDialog *dlg, const char *slot)
{
    if (!QMetaObject::invokeMethod(dlg, slot))
        out << "no slot " << slot << Qt::endl;
}

// One kind of document: how its window opens, takes line i, and saves.
struct Document
{
    QString name;
    const char *view;
    std::function<QDialog *()> open;
    std::function<void(QDialog *, QSqlTableModel *, int)> addLine;
    // For the save: its lines' table, the document key column of a line,
    // the header's floor INSERT and the read of the lines back.
    QString table;
    QString keyColumn;
    QString headerInsert;
    QString readBack;
    std::function<QString(QDialog *, QSqlTableModel *)> key;
};

std::vector<Document> documents()
{
    std::vector<Document> d;
    d.push_back(Document{
        QStringLiteral("parts sale"), "tableViewVTPTGC", [] { return new DV_PhieuBanVT(QString()); },
        [](QDialog *dlg, QSqlTableModel *m, int i) {
            press(dlg, "on_toolButtonInsert_clicked");
            const int r = m->rowCount() - 1;
            m->setData(m->index(r, 4), 1 + i % 3);
            m->setData(m->index(r, 1), part(i));
        },
        QStringLiteral("PHIEU_BAN_VT_CHI_TIET"), QStringLiteral("PHIEUBANVTID"),
        QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, USERNAME, TONG_TIEN) VALUES (?, ?, ?, ?)"),
        QStringLiteral("SELECT * FROM PHIEU_BAN_VT_CHI_TIET WHERE PHIEUBANVTID = ? and IS_VT_PHU_TUNG = true"),
        [](QDialog *dlg, QSqlTableModel *) { return static_cast<DV_PhieuBanVT *>(dlg)->maPhieu(); }});
    d.push_back(Document{
        QStringLiteral("stock receipt"), "tableView", [] { return new DV_PhieuNhap(QString()); },
        [](QDialog *dlg, QSqlTableModel *m, int i) {
            press(dlg, "on_toolButtonThemVtpt_clicked");
            const int r = m->rowCount() - 1;
            m->setData(m->index(r, 6), 1 + i % 3);
            m->setData(m->index(r, 3), part(i));
        },
        QStringLiteral("PHK_NHAP_XUAT_CHI_TIET"), QStringLiteral("PHIEUNXID"),
        QStringLiteral("INSERT INTO PHK_NHAP_XUAT (PHIEUNXID, SOPHIEUID, USERNAME, TONG_TIEN) VALUES (?, ?, ?, ?)"),
        QStringLiteral("SELECT * FROM PHK_NHAP_XUAT_CHI_TIET WHERE PHIEUNXID = ?"),
        [](QDialog *, QSqlTableModel *m) { return m->index(0, 10).data().toString(); }});
    d.push_back(Document{QStringLiteral("repair order, parts tab"), "tableViewVTPTGC",
                         [] { return new DV_PhieuSC(QString()); },
                         [](QDialog *dlg, QSqlTableModel *m, int i) {
                             press(dlg, "on_toolButtonInsert_clicked");
                             const int r = m->rowCount() - 1;
                             m->setData(m->index(r, 2), QStringLiteral("SC01"));
                             m->setData(m->index(r, 6), 1 + i % 3);
                             m->setData(m->index(r, 3), part(i));
                         },
                         QString(), QString(), QString(), QString(), {}});
    return d;
}

// The floor of a first save: the header's INSERT and the lines' INSERTs as
// the model writes them (the generated cells of each pending row, the
// statement prepared once), in one transaction, then the lines read back.
// The pending rows as the model would write them, under another document.
QVector<QSqlRecord> pendingLines(const Document &doc, QSqlTableModel *m, const QString &key)
{
    QVector<QSqlRecord> lines;
    const int keyField = m->record().indexOf(doc.keyColumn);
    for (int r = 0; r < m->rowCount(); ++r) {
        QSqlRecord rec = m->record(r);
        rec.setValue(keyField, key);
        lines << rec;
    }
    return lines;
}

double floorSave(const Document &doc, const QVector<QSqlRecord> &lines, const QString &key, int round)
{
    QSqlDatabase db = QSqlDatabase::database();
    QElapsedTimer t;
    t.start();
    db.transaction();
    QSqlQuery header(db);
    header.prepare(doc.headerInsert);
    header.addBindValue(key);
    header.addBindValue(QStringLiteral("NEN-%1-%2").arg(round).arg(lines.size()));
    header.addBindValue(QStringLiteral("bench"));
    header.addBindValue(0);
    if (!header.exec())
        out << "floor header: " << header.lastError().text() << Qt::endl;
    QSqlQuery insert(db);
    QString prepared;
    for (const QSqlRecord &rec : lines) {
        const QString sql = db.driver()->sqlStatement(QSqlDriver::InsertStatement, doc.table, rec, true);
        if (sql != prepared) {
            insert.prepare(sql);
            prepared = sql;
        }
        int k = 0;
        for (int i = 0; i < rec.count(); ++i)
            if (rec.isGenerated(i))
                insert.bindValue(k++, rec.value(i));
        if (!insert.exec()) {
            out << "floor line: " << insert.lastError().text() << Qt::endl;
            break;
        }
    }
    db.commit();
    QSqlQuery read(db);
    read.prepare(doc.readBack);
    read.addBindValue(key);
    read.exec();
    return t.nsecsElapsed() / 1e6;
}

int storedLines(const Document &doc, const QString &key)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(doc.table, doc.keyColumn));
    q.addBindValue(key);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

struct Figures
{
    std::vector<double> lastLine, fill, floorMs, saveMs, ratio;
};

// One round at n lines: a new window filled line by line, then (when asked
// and the document saves) the floor and the save, in turn first.
void round(const Document &doc, int n, int r, bool save, Figures &f)
{
    std::unique_ptr<QDialog> dlg(doc.open());
    dlg->resize(1200, 800);
    dlg->show();
    settle();
    QSqlTableModel *m = grid(dlg.get(), doc.view);
    if (!m) {
        out << "no grid" << Qt::endl;
        return;
    }
    const int last = qMin(20, qMax(1, n / 3));
    QElapsedTimer t;
    t.start();
    double lastStart = 0;
    for (int i = 0; i < n; ++i) {
        if (i == n - last)
            lastStart = t.nsecsElapsed() / 1e6;
        doc.addLine(dlg.get(), m, i);
        settle();
    }
    const double all = t.nsecsElapsed() / 1e6;
    f.fill.push_back(all / n);
    f.lastLine.push_back((all - lastStart) / last);
    if (m->rowCount() != n)
        out << "  (" << m->rowCount() << " lines in the grid, not " << n << ")" << Qt::endl;
    if (save && !doc.table.isEmpty()) {
        const QString key = doc.key(dlg.get(), m);
        const QString floorKey = QStringLiteral("nen-%1-%2").arg(r).arg(n);
        double floorMs = 0, saveMs = 0;
        // Taken before the save reads the grid again.
        const QVector<QSqlRecord> lines = pendingLines(doc, m, floorKey);
        auto floor = [&] { floorMs = floorSave(doc, lines, floorKey, r); };
        auto ours = [&] { saveMs = bench::timeMs([&] { press(dlg.get(), "on_pushButtonUpdate_clicked"); }); };
        if (r % 2) {
            ours();
            floor();
        } else {
            floor();
            ours();
        }
        settle();
        const int stored = storedLines(doc, key);
        if (stored != n || storedLines(doc, floorKey) != n)
            out << "  (stored " << stored << " lines, floor " << storedLines(doc, floorKey) << ", not " << n << ")"
                << Qt::endl;
        f.floorMs.push_back(floorMs);
        f.saveMs.push_back(saveMs);
        f.ratio.push_back(saveMs / floorMs);
    }
    dlg->close();
    dlg.reset();
    settle();
    clearDocuments();
}

QString ms(double v)
{
    return QString::number(v, 'f', v < 10 ? 3 : 1);
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QApplication app(argc, argv);
    if (!bench::databaseNamed(out))
        return 2;
    if (!TestFixture::moCsdl())
        return 1;

    QStringList parts;
    QList<int> sizes{60, 500, 2000};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--rounds") && i + 1 < argc) {
            rounds = QString::fromLocal8Bit(argv[++i]).toInt();
        } else if (a == QLatin1String("--lines") && i + 1 < argc) {
            sizes.clear();
            for (const QString &s : QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(',')))
                sizes << s.toInt();
        } else {
            parts << a;
        }
    }
    if (parts.isEmpty())
        parts = QStringList{"add", "save"};
    const bool save = parts.contains(QLatin1String("save"));
    const bool add = parts.contains(QLatin1String("add"));

    // Every notice is printed, none waits.
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        out << "notice: " << n.title << " | " << n.text.left(300) << Qt::endl;
        return int(QMessageBox::Ok);
    });
    TestFixture::dangNhap(QStringLiteral("bench"), QStringLiteral("Người Đo"), false);
    thamSo.reset(new ThamSo);
    thamSo->khoHienTai = QStringLiteral("1");
    thamSo->VAT = 10;
    if (!catalogue() || !clearDocuments())
        return 1;

    out << "medians of " << rounds << " rounds; a new window each round\n";
    struct Row
    {
        QString what;
        QList<double> perLine;
    };
    QList<Row> summary;
    for (const Document &doc : documents()) {
        if (!add && (doc.table.isEmpty() || !save))
            continue;
        Row adding{doc.name + QStringLiteral(": adding a line"), {}};
        Row saving{doc.name + QStringLiteral(": first save, a line"), {}};
        Row flooring{doc.name + QStringLiteral(": its floor, a line"), {}};
        for (int n : sizes) {
            Figures f;
            for (int r = 0; r < rounds; ++r)
                round(doc, n, r, save, f);
            out << doc.name << ", " << n << " lines" << Qt::endl;
            const double lastLine = bench::median(f.lastLine);
            out << "  adding a line: " << ms(lastLine) << " ms (the last lines), " << ms(bench::median(f.fill))
                << " ms over the filling" << Qt::endl;
            adding.perLine << lastLine;
            if (!f.ratio.empty()) {
                const double floorMs = bench::median(f.floorMs), saveMs = bench::median(f.saveMs);
                out << "  first save: floor " << ms(floorMs) << " ms (" << ms(floorMs / n) << " a line), ours "
                    << ms(saveMs) << " ms (" << ms(saveMs / n) << " a line), ratio "
                    << QString::number(bench::median(f.ratio), 'f', 2) << " (rounds "
                    << QString::number(*std::min_element(f.ratio.begin(), f.ratio.end()), 'f', 2) << " .. "
                    << QString::number(*std::max_element(f.ratio.begin(), f.ratio.end()), 'f', 2) << ")"
                    << Qt::endl;
                saving.perLine << saveMs / n;
                flooring.perLine << floorMs / n;
            }
            out.flush();
        }
        for (const Row &row : {adding, saving, flooring}) {
            if (row.perLine.size() == sizes.size() && (add || row.what != adding.what))
                summary << row;
        }
    }
    out << "\nms a line at";
    for (int n : sizes)
        out << " " << n;
    out << " lines (and the largest size against the smallest)" << Qt::endl;
    for (const Row &row : summary) {
        out << "  " << QString(row.what).leftJustified(42);
        for (double v : row.perLine)
            out << " " << ms(v).rightJustified(8);
        out << "   x" << QString::number(row.perLine.last() / row.perLine.first(), 'f', 2) << Qt::endl;
    }
    return 0;
}
