// Cost of the shared display proxy and the relational table model against
// Qt's plain models on the same 100,000 rows.
//
// Needs a database: the TORVO_DB_* variables of scripts/db.sh
// ("scripts/db.sh start DIR && . DIR/env"). Creates and drops its own tables.
#include "customproxymodel.h"
#include "sqlrelationaltablemodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRelationalTableModel>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

const int kRows = 100000;
const int kGroups = 50;
const int kRuns = 3;

QTextStream out(stdout);

bool run(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql)) {
        out << "failed: " << sql.left(80) << ": " << q.lastError().text() << "\n";
        return false;
    }
    return true;
}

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
    while (m.canFetchMore())
        m.fetchMore();
}

// Best of kRuns, in milliseconds.
double best(const std::function<qint64()> &body, qint64 *check)
{
    double bestMs = 1e30;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        *check = body();
        bestMs = std::min(bestMs, t.nsecsElapsed() / 1e6);
    }
    return bestMs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("TORVO_DB_PORT")) {
        out << "TORVO_DB_* not set: start a database with scripts/db.sh and source its env\n";
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL");
    db.setHostName(qEnvironmentVariable("TORVO_DB_HOST", "127.0.0.1"));
    db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
    db.setUserName(qEnvironmentVariable("TORVO_DB_USER"));
    db.setPassword(qEnvironmentVariable("TORVO_DB_PASS"));
    db.setDatabaseName(qEnvironmentVariable("TORVO_DB_NAME"));
    if (!db.open()) {
        out << "cannot open the database: " << db.lastError().text() << "\n";
        return 1;
    }
    if (!createData())
        return 1;
    out << "rows: " << kRows << ", best of " << kRuns << " runs\n";

    // 1. Display proxy over a query model.
    QSqlQueryModel plain;
    plain.setQuery("SELECT ID, MA, TEN, SO_LUONG, DON_GIA, NHOMID FROM BENCH_HLP_ROWS ORDER BY ID");
    fetchAll(plain);
    CustomProxyModel proxy;
    proxy.rawColumns->insert(1, true);
    proxy.columnAlignment->insert(3, 0x82);
    proxy.columnAlignment->insert(4, 0x82);
    proxy.setSourceModel(&plain);
    qint64 c1 = 0, c2 = 0;
    const double plainMs = best([&] { return readAll(plain); }, &c1);
    const double proxyMs = best([&] { return readAll(proxy); }, &c2);
    out << QString("QSqlQueryModel read         %1 ms\n").arg(plainMs, 9, 'f', 1);
    out << QString("CustomProxyModel read       %1 ms   ratio %2\n")
               .arg(proxyMs, 9, 'f', 1).arg(proxyMs / plainMs, 0, 'f', 2);

    // 2. Relational models: select, fetch every row, read every cell.
    auto qtRelational = [&] {
        QSqlRelationalTableModel m;
        m.setTable("BENCH_HLP_ROWS");
        m.setJoinMode(QSqlRelationalTableModel::LeftJoin);
        m.setRelation(5, QSqlRelation("BENCH_HLP_NHOM", "NHOMID", "TEN"));
        m.setSort(0, Qt::AscendingOrder);
        if (!m.select())
            out << "select failed: " << m.lastError().text() << "\n";
        fetchAll(m);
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
    const double qtMs = best(qtRelational, &c3);
    const double ownMs = best(ownRelational, &c4);
    out << QString("QSqlRelationalTableModel    %1 ms\n").arg(qtMs, 9, 'f', 1);
    out << QString("SqlRelationalTableModel     %1 ms   ratio %2\n")
               .arg(ownMs, 9, 'f', 1).arg(ownMs / qtMs, 0, 'f', 2);
    out << "(checksums " << c1 << " " << c2 << " " << c3 << " " << c4 << ")\n";

    run("DROP TABLE IF EXISTS BENCH_HLP_ROWS, BENCH_HLP_NHOM");
    return 0;
}
