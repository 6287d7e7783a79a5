// Cost of the shared display proxy and the relational table model against
// Qt's plain models on the same 100,000 rows. The two sides of each pair run
// in alternation and the printed ratio is the median of the per-round ratios.
//
// Needs a database: the TORVO_DB_* variables of scripts/db.sh
// ("scripts/db.sh start DIR && . DIR/env"). Creates and drops its own tables.
#include "customproxymodel.h"
#include "ratio.h"
#include "sqlrelationaltablemodel.h"

#include <dqreconnect.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRelationalTableModel>
#include <QStringList>
#include <QTextStream>

namespace {

// Row count of the data table. Row i goes to group i % kGroups + 1, so each of the 50 groups gets
// exactly 2,000 rows and every row of the left join finds its group.
const int kRows = 100000;
const int kGroups = 50;
const int kRounds = 7;

QTextStream out(stdout);

// Like bench::run, but cuts the statement at 80 characters; a failure is reported and returned,
// and each caller decides whether to stop.
bool run(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql)) {
        out << "failed: " << sql.left(80) << ": " << q.lastError().text() << "\n";
        return false;
    }
    return true;
}

// Drops first, so tables left by a run that stopped early never clash. The rows go in 20 multi-row
// INSERTs of 5,000 rather than one statement per row. Row 7, for example, becomes (7, 'VT000007',
// 'Vật tư số 7', 7.5, 8750, 8): 7 % 97 + 0.5, 7 × 1250 and 7 % 50 + 1.
bool createData()
{
    if (!run("DROP TABLE IF EXISTS BENCH_HLP_ROWS, BENCH_HLP_NHOM")
        || !run("CREATE TABLE BENCH_HLP_NHOM (NHOMID INT NOT NULL PRIMARY KEY, TEN VARCHAR(40) NOT NULL)")
        || !run("CREATE TABLE BENCH_HLP_ROWS (ID INT NOT NULL PRIMARY KEY, MA VARCHAR(20) NOT NULL, "
                "TEN VARCHAR(60) NOT NULL, SO_LUONG DOUBLE NULL, DON_GIA BIGINT NULL, NHOMID INT NULL)"))
        return false;
    QStringList groups;
    for (int g = 1; g <= kGroups; ++g)
        groups << QStringLiteral("(%1, 'Nhóm %1')").arg(g);
    if (!run("INSERT INTO BENCH_HLP_NHOM VALUES " + groups.join(',')))
        return false;
    const int batch = 5000;
    for (int start = 1; start <= kRows; start += batch) {
        QStringList values;
        // The bound i <= kRows stops the last block at kRows even when kRows is not a multiple of
        // batch.
        for (int i = start; i < start + batch && i <= kRows; ++i)
            values << QStringLiteral("(%1, 'VT%2', 'Vật tư số %1', %3, %4, %5)")
                          .arg(i)
                          .arg(i, 6, 10, QLatin1Char('0'))
                          .arg(i % 97 + 0.5)
                          .arg(qint64(i) * 1250)
                          .arg(i % kGroups + 1);
        if (!run("INSERT INTO BENCH_HLP_ROWS VALUES " + values.join(',')))
            return false;
    }
    return true;
}

// Reads what a table view asks of every cell: text, alignment, background.
qint64 readAll(const QAbstractItemModel &m)
{
    // The sum is a checksum that main prints, so each side's reads produce a value that is used.
    // For the background only whether a value exists is counted.
    qint64 sum = 0;
    const int rows = m.rowCount();
    const int cols = m.columnCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QModelIndex i = m.index(r, c);
            sum += i.data(Qt::DisplayRole).toString().size();
            sum += i.data(Qt::TextAlignmentRole).toInt();
            sum += i.data(Qt::BackgroundRole).isValid() ? 1 : 0;
        }
    }
    return sum;
}

void fetchAll(QSqlQueryModel &m)
{
    // QSqlQueryModel fetches in chunks. Looping until canFetchMore is false loads all rows, so
    // rowCount covers the full table rather than the first chunk.
    while (m.canFetchMore())
        m.fetchMore();
}

void print(const char *plainName, const char *ownName, const bench::Ratio &r)
{
    // medianA is the Qt model's time and medianB is the program's own. A field width of -28
    // left-aligns both names in 28 characters, so the two lines line up.
    out << QString("%1 %2 ms\n").arg(QLatin1String(plainName), -28).arg(r.medianA, 9, 'f', 1);
    out << QString("%1 %2 ms   ratio %3 (rounds %4 .. %5)\n")
               .arg(QLatin1String(ownName), -28)
               .arg(r.medianB, 9, 'f', 1)
               .arg(r.medianRatio, 0, 'f', 2)
               .arg(r.minRatio, 0, 'f', 2)
               .arg(r.maxRatio, 0, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Only the port is checked as the sign that scripts/db.sh's environment was sourced; the host
    // falls back to 127.0.0.1.
    if (!qEnvironmentVariableIsSet("TORVO_DB_PORT")) {
        out << "TORVO_DB_* not set: start a database with scripts/db.sh and source its env\n";
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL");
    db.setHostName(qEnvironmentVariable("TORVO_DB_HOST", "127.0.0.1"));
    db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
    // The tooling account of scripts/db.sh: the bench makes its own tables,
    // which the program's account may not.
    const bool tooling = qEnvironmentVariableIsSet("TORVO_DB_ADMIN_USER");
    db.setUserName(qEnvironmentVariable(tooling ? "TORVO_DB_ADMIN_USER" : "TORVO_DB_USER"));
    db.setPassword(qEnvironmentVariable(tooling ? "TORVO_DB_ADMIN_PASS" : "TORVO_DB_PASS"));
    db.setDatabaseName(qEnvironmentVariable("TORVO_DB_NAME"));
    if (!DQReconnect::open(db)) {
        out << "cannot open the database: " << db.lastError().text() << "\n";
        return 1;
    }
    if (!createData())
        return 1;
    out << "rows: " << kRows << ", medians of " << kRounds << " alternating rounds\n";

    // 1. Display proxy over a query model.
    QSqlQueryModel plain;
    plain.setQuery("SELECT ID, MA, TEN, SO_LUONG, DON_GIA, NHOMID FROM BENCH_HLP_ROWS ORDER BY ID");
    // Fetched in full before timing, so every round of the pair reads the same loaded model and
    // only the cell reads are timed.
    fetchAll(plain);
    CustomProxyModel proxy;
    // Column 1 is entered in rawColumns, and columns 3 and 4 get an alignment value, so the
    // proxy's per-column lookups run during the read.
    proxy.rawColumns->insert(1, true);
    proxy.columnAlignment->insert(3, 0x82);
    proxy.columnAlignment->insert(4, 0x82);
    proxy.setSourceModel(&plain);
    // The checksums live outside the lambdas, so each round's result is kept and printed at the
    // end.
    qint64 c1 = 0, c2 = 0;
    print("QSqlQueryModel read", "CustomProxyModel read",
          bench::alternate([&] { c1 = readAll(plain); }, [&] { c2 = readAll(proxy); }, kRounds));

    // 2. Relational models: select, fetch every row, read every cell.
    auto qtRelational = [&] {
        // A fresh model on each call, so every round pays for the select, the join and the full
        // fetch, not only cached cell reads.
        QSqlRelationalTableModel m;
        m.setTable("BENCH_HLP_ROWS");
        // A left join keeps any row whose NHOMID has no group; the program's model gets
        // SqlRelation::LEFT so both sides join alike.
        m.setJoinMode(QSqlRelationalTableModel::LeftJoin);
        m.setRelation(5, QSqlRelation("BENCH_HLP_NHOM", "NHOMID", "TEN"));
        m.setSort(0, Qt::AscendingOrder);
        if (!m.select())
            out << "select failed: " << m.lastError().text() << "\n";
        fetchAll(m);
        // Adding rowCount changes the checksum if one side returned fewer rows.
        return readAll(m) + m.rowCount();
    };
    auto ownRelational = [&] {
        SqlRelationalTableModel m;
        m.setTable("BENCH_HLP_ROWS");
        m.setRelation(5, SqlRelation("BENCH_HLP_NHOM", "NHOMID", "TEN", SqlRelation::LEFT));
        m.setSort(0, Qt::AscendingOrder);
        if (!m.select())
            out << "select failed: " << m.lastError().text() << "\n";
        fetchAll(m);
        return readAll(m) + m.rowCount();
    };
    qint64 c3 = 0, c4 = 0;
    print("QSqlRelationalTableModel", "SqlRelationalTableModel",
          bench::alternate([&] { c3 = qtRelational(); }, [&] { c4 = ownRelational(); }, kRounds));
    out << "(checksums " << c1 << " " << c2 << " " << c3 << " " << c4 << ")\n";

    // createData drops these tables before creating them, so a run that returns before this line
    // leaves nothing in the next run's way.
    run("DROP TABLE IF EXISTS BENCH_HLP_ROWS, BENCH_HLP_NHOM");
    return 0;
}
