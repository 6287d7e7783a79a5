// Saves, loads and updates N records of a small record class through the
// record layer and does the same work with hand-written prepared QSqlQuery
// statements on the same server. Runs ROUNDS paired rounds (the side that
// goes first alternates from round to round), prints each round's times and
// the ratio layer / hand-written, then the median of the per-round ratios.
// Reads the server from TORVO_DB_HOST/PORT/USER/PASS/NAME (scripts/db.sh
// writes them). Usage: orm_bench [N [ROUNDS]]   (default 10000 5)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dq.h"
#include "dqreconnect.h"

// Times the record layer against hand-written prepared QSqlQuery statements that do the same save,
// load and update of n records, with each phase run in one transaction. Before each side, the
// table is emptied, and the two sides alternate which goes first from round to round. Each round's
// ratio of totals (layer over hand-written) is collected, and the median is printed once every
// round has succeeded. Both sides, and run(), work through the default connection added in main.
// main must open that connection, open the layer on it and create ORM_BENCH before any round.
class BenchRecord : public DQModel
{
    DQ_MODEL(BenchRecord, "ORM_BENCH")
public:
    // Gives the inherited id field the name MA, the column the table declares as its primary key.
    BenchRecord() { id.setName(QStringLiteral("MA")); }

    // These five fields mirror the columns created in main. The hand-written statements bind the
    // same names.
    DQField<QString> MA;
    DQField<QString> TEN;
    DQField<int> SO;
    DQField<long long> GIA;
    DQField<QDate> NGAY;
};

QList<DQFieldInfo> BenchRecord::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // MA is flagged Unique and NotNull, like the table's NOT NULL PRIMARY KEY. The list ends in
    // nullptr and is appended after the entries of DQModel::fieldList().
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MA"), &BenchRecord::MA, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &BenchRecord::TEN),
        new DQFieldInfo(QStringLiteral("SO"), &BenchRecord::SO),
        new DQFieldInfo(QStringLiteral("GIA"), &BenchRecord::GIA),
        new DQFieldInfo(QStringLiteral("NGAY"), &BenchRecord::NGAY),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

namespace {

QTextStream out(stdout);

QString key(int i)
{
    // Pads to six digits, so i = 42 gives "B000042". Values above 999999 just get longer keys,
    // which are still distinct and well within VARCHAR(20).
    return QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'));
}

bool run(const QString &sql)
{
    // Built without a connection argument, so it runs on the default connection.
    QSqlQuery q;
    if (q.exec(sql))
        return true;
    out << "failed: " << sql << ": " << q.lastError().text() << Qt::endl;
    return false;
}

struct Times
{
    qint64 save = 0;
    qint64 load = 0;
    qint64 update = 0;
    qint64 total() const { return save + load + update; }
};

// Runs one phase in a transaction and returns its time in milliseconds, or -1.
template <typename Phase>
qint64 timed(Phase phase)
{
    // The elapsed time includes the commit. The commit is also issued when the phase fails, and
    // only the return value reports the failure as -1.
    QSqlDatabase db = QSqlDatabase::database();
    QElapsedTimer timer;
    timer.start();
    db.transaction();
    const bool ok = phase();
    db.commit();
    return ok ? timer.elapsed() : -1;
}

Times throughLayer(int n)
{
    // NGAY cycles through a year from this day: i = 400 gives 400 % 365 = 35 days, which is
    // 2024-02-19.
    const QDate day(2024, 1, 15);
    Times t;
    t.save = timed([&] {
        for (int i = 0; i < n; ++i) {
            BenchRecord r;
            r.MA = key(i);
            r.TEN = QStringLiteral("Bản ghi %1").arg(i);
            r.SO = i;
            r.GIA = 1000000000LL + i;
            r.NGAY = day.addDays(i % 365);
            if (!r.save()) {
                out << "save failed: " << r.error << Qt::endl;
                return false;
            }
        }
        return true;
    });
    t.load = timed([&] {
        for (int i = 0; i < n; ++i) {
            BenchRecord r;
            r.MA = key(i);
            // The SO check confirms that the loaded row is the one saved under this key, not
            // merely that a row came back.
            if (!r.load() || r.SO.get(false).toInt() != i) {
                out << "load failed: " << r.error << Qt::endl;
                return false;
            }
        }
        return true;
    });
    t.update = timed([&] {
        for (int i = 0; i < n; ++i) {
            // A fresh record sets only TEN and SO, with SO becoming i + 1. The key is passed to
            // update() rather than set on the record.
            BenchRecord r;
            r.TEN = QStringLiteral("Đã sửa %1").arg(i);
            r.SO = i + 1;
            if (!r.update(key(i))) {
                out << "update failed: " << r.error << Qt::endl;
                return false;
            }
        }
        return true;
    });
    return t;
}

Times byHand(int n)
{
    const QDate day(2024, 1, 15);
    Times t;
    t.save = timed([&] {
        QSqlQuery q;
        // Binds the same values as throughLayer, so both sides insert identical rows.
        q.prepare(QStringLiteral("INSERT INTO ORM_BENCH (GIA,MA,NGAY,SO,TEN) VALUES (:GIA,:MA,:NGAY,:SO,:TEN)"));
        for (int i = 0; i < n; ++i) {
            q.bindValue(QStringLiteral(":GIA"), 1000000000LL + i);
            q.bindValue(QStringLiteral(":MA"), key(i));
            q.bindValue(QStringLiteral(":NGAY"), day.addDays(i % 365));
            q.bindValue(QStringLiteral(":SO"), i);
            q.bindValue(QStringLiteral(":TEN"), QStringLiteral("Bản ghi %1").arg(i));
            if (!q.exec()) {
                out << "insert failed: " << q.lastError().text() << Qt::endl;
                return false;
            }
        }
        return true;
    });
    t.load = timed([&] {
        QSqlQuery q;
        q.prepare(QStringLiteral("SELECT MA, TEN, SO, GIA, NGAY FROM ORM_BENCH WHERE MA = :MA LIMIT 1"));
        for (int i = 0; i < n; ++i) {
            q.bindValue(QStringLiteral(":MA"), key(i));
            // Index 2 is SO in the SELECT's column order. A missing row fails through next()
            // before value() is read.
            if (!q.exec() || !q.next() || q.value(2).toInt() != i) {
                out << "select failed: " << q.lastError().text() << Qt::endl;
                return false;
            }
            // The other columns are converted too, so each loop iteration fetches and converts a
            // whole row. The values themselves are discarded.
            const QString ten = q.value(1).toString();
            const qlonglong gia = q.value(3).toLongLong();
            const QDate ngay = q.value(4).toDate();
            Q_UNUSED(ten)
            Q_UNUSED(gia)
            Q_UNUSED(ngay)
        }
        return true;
    });
    t.update = timed([&] {
        QSqlQuery q;
        // Sets the same two columns, to the same values, as the layer's update phase.
        q.prepare(QStringLiteral("UPDATE ORM_BENCH SET SO=:SO,TEN=:TEN WHERE MA=:MA"));
        for (int i = 0; i < n; ++i) {
            q.bindValue(QStringLiteral(":SO"), i + 1);
            q.bindValue(QStringLiteral(":TEN"), QStringLiteral("Đã sửa %1").arg(i));
            q.bindValue(QStringLiteral(":MA"), key(i));
            if (!q.exec()) {
                out << "update failed: " << q.lastError().text() << Qt::endl;
                return false;
            }
        }
        return true;
    });
    return t;
}

void print(const char *label, const Times &t)
{
    out << label << ": " << t.total() << " ms (save " << t.save << " ms, load " << t.load << " ms, update "
        << t.update << " ms)" << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("TORVO_DB_PORT")) {
        out << "Set TORVO_DB_HOST/PORT/USER/PASS/NAME (scripts/db.sh start DIR; . DIR/env)" << Qt::endl;
        return 2;
    }
    // A non-numeric argument converts to 0, which the next check rejects.
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    if (n <= 0 || rounds <= 0) {
        out << "usage: orm_bench [N [ROUNDS]]" << Qt::endl;
        return 2;
    }

    // Registered as the default connection, the one that QSqlQuery, run() and timed() pick up.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    db.setHostName(qEnvironmentVariable("TORVO_DB_HOST", QStringLiteral("127.0.0.1")));
    db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
    // The tooling account of scripts/db.sh: the bench makes its own tables,
    // which the program's account may not.
    const bool tooling = qEnvironmentVariableIsSet("TORVO_DB_ADMIN_USER");
    db.setUserName(qEnvironmentVariable(tooling ? "TORVO_DB_ADMIN_USER" : "TORVO_DB_USER"));
    db.setPassword(qEnvironmentVariable(tooling ? "TORVO_DB_ADMIN_PASS" : "TORVO_DB_PASS"));
    db.setDatabaseName(qEnvironmentVariable("TORVO_DB_NAME"));
    if (!DQReconnect::open(db)) {
        out << "cannot open the database: " << db.lastError().text() << Qt::endl;
        return 1;
    }
    DQConnection layer;
    if (!layer.open(db))
        return 1;

    // IF NOT EXISTS leaves an existing ORM_BENCH as it is. Its rows are cleared before each side
    // anyway.
    if (!run(QStringLiteral("CREATE TABLE IF NOT EXISTS ORM_BENCH (MA VARCHAR(20) NOT NULL PRIMARY KEY,"
                            " TEN VARCHAR(100) NULL, SO INT NULL, GIA BIGINT NULL, NGAY DATE NULL)"
                            " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4")))
        return 1;

    out << "N = " << n << " records, each phase in one transaction, " << rounds << " paired rounds" << Qt::endl;
    std::vector<double> ratios;
    bool failed = false;
    for (int round = 0; round < rounds && !failed; ++round) {
        Times viaLayer;
        Times viaHand;
        // Even rounds start with the layer, odd rounds with the hand-written side.
        for (int side = 0; side < 2; ++side) {
            // Both sides insert the same keys B000000 onward, so without this delete the second
            // side's inserts would hit the primary key.
            if (!run(QStringLiteral("DELETE FROM ORM_BENCH"))) {
                failed = true;
                break;
            }
            // In round 0, side 0 gives true == true, so the layer runs first. In round 1, side 0
            // gives true == false, so the hand-written side runs first.
            if ((side == 0) == (round % 2 == 0))
                viaLayer = throughLayer(n);
            else
                viaHand = byHand(n);
        }
        // A failed delete or any phase returning -1 ends every remaining round. That round's times
        // are not printed.
        if (failed || viaLayer.save < 0 || viaLayer.load < 0 || viaLayer.update < 0 || viaHand.save < 0
            || viaHand.load < 0 || viaHand.update < 0) {
            failed = true;
            break;
        }
        out << "round " << round + 1 << (round % 2 == 0 ? " (layer first)" : " (hand-written first)") << Qt::endl;
        print("  record layer", viaLayer);
        print("  hand-written QSqlQuery", viaHand);
        // A hand-written total of 0 ms gives ratio 0, and that 0 still enters the median.
        const double ratio = viaHand.total() > 0 ? double(viaLayer.total()) / double(viaHand.total()) : 0.0;
        out << "  ratio layer / hand-written: " << QString::number(ratio, 'f', 2) << Qt::endl;
        ratios.push_back(ratio);
    }
    // Runs after a failure as well. The result of the drop is not checked.
    run(QStringLiteral("DROP TABLE ORM_BENCH"));
    layer.close();
    if (failed)
        return 1;

    // Reaching this line means all rounds succeeded and rounds >= 1, so ratios is never empty. For
    // 1.5, 1.1, 1.4, 1.2, sorting gives 1.1, 1.2, 1.4, 1.5; mid is 2, and the median is (1.2 +
    // 1.4) / 2 = 1.3.
    std::sort(ratios.begin(), ratios.end());
    const size_t mid = ratios.size() / 2;
    const double median = ratios.size() % 2 ? ratios[mid] : (ratios[mid - 1] + ratios[mid]) / 2.0;
    QStringList sorted;
    for (double r : ratios)
        sorted << QString::number(r, 'f', 2);
    out << "per-round ratios (sorted): " << sorted.join(QStringLiteral(", ")) << Qt::endl;
    out << "median ratio layer / hand-written: " << QString::number(median, 'f', 2) << Qt::endl;
    return 0;
}
