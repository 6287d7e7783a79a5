// The line table model over a real table: its row count, the sums and the
// rows of each code it keeps follow every change of its rows (lines added
// anywhere, edited, removed, marked for removal, reverted, read again)
// exactly as a loop over the rows reads them.
#include "lineamounts.h"
#include "linetablemodel.h"
#include "pendingwrite.h"
#include "testdb.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Column positions in HLP_LINES, in the order the CREATE TABLE in initTestCase gives them: 0
// LINEID, 1 DOC, 2 CODE, 3 AMOUNT, 4 COST.
const int kCode = 2;
const int kAmount = 3;
const int kCost = 4;
// The codes rows take. The empty first entry makes lines without a code a key of their own, which
// rowsWithKey and otherRowWithKey must count like any other.
const QStringList kCodes{QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                         QStringLiteral("D")};

// Reads an amount cell as a whole number. A null or non-numeric cell adds 0 to the sum.
qint64 whole(const QVariant &cell)
{
    return cell.toLongLong();
}

// Reads a DOUBLE cost cell and rounds it with roundDong before it is summed, so both sides compare
// whole units rather than fractions.
qint64 dong(const QVariant &cell)
{
    return roundDong(cell.toDouble());
}

} // namespace

class TstLineTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skips the whole test case when no test database is configured.
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        // TestDb::exec returns the error text of the first failing statement, or an empty string
        // when all of them ran.
        const QString loi = TestDb::exec({
            QStringLiteral("DROP TABLE IF EXISTS HLP_LINES"),
            QStringLiteral("CREATE TABLE HLP_LINES (LINEID VARCHAR(20) NOT NULL PRIMARY KEY, DOC VARCHAR(20), "
                           "CODE VARCHAR(20), AMOUNT BIGINT, COST DOUBLE)"),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // A long run of random edits; after each, what the model keeps equals
    // what reading every row gives.
    void keepsWhatTheRowsHold()
    {
        // loi carries the first error, and each later step runs only while it is still empty.
        QString loi = TestDb::exec({QStringLiteral("DELETE FROM HLP_LINES")});
        QStringList stored;
        // Eight stored lines S0..S7. Codes cycle through kCodes, so S5 gets the empty code.
        // Amounts run 1000..8000 and costs are 10.5*i, for example S3 costs 31.5.
        for (int i = 0; i < 8; ++i)
            stored << QStringLiteral("('S%1', 'D1', '%2', %3, %4)")
                          .arg(i)
                          .arg(kCodes.at(i % kCodes.size()))
                          .arg(1000 * (i + 1))
                          .arg(10.5 * i);
        if (loi.isEmpty())
            loi = TestDb::exec({QStringLiteral("INSERT INTO HLP_LINES VALUES ") + stored.join(QLatin1Char(','))});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));

        LineTableModel m;
        m.setTable(QStringLiteral("HLP_LINES"));
        // With manual submit every insert, edit and removal stays pending in the model. A removed
        // stored row stays a row that isRowRemoved reports, until select or a revert.
        m.setEditStrategy(QSqlTableModel::OnManualSubmit);
        m.setFilter(QStringLiteral("DOC = 'D1'"));
        QVERIFY(m.select());
        // keepSum returns a handle that sum() later takes. The cell function converts each cell
        // before it is added.
        const int amount = m.keepSum(kAmount, whole);
        const int cost = m.keepSum(kCost, dong);
        m.keepKeys(kCode);
        QVERIFY(same(m, amount, cost));
        // What a view or a new row's defaults ask while rows come and go.
        int wrongCounts = 0;
        // Checked while the signals fire, in the middle of a change, when the model's own count
        // must already agree with the base class's.
        auto counted = [&] {
            if (m.rowCount() != m.QSqlTableModel::rowCount())
                ++wrongCounts;
        };
        connect(&m, &QSqlTableModel::primeInsert, counted);
        connect(&m, &QAbstractItemModel::rowsAboutToBeInserted, counted);
        connect(&m, &QAbstractItemModel::rowsAboutToBeRemoved, counted);

        // A fixed seed replays the same 600 steps on every run, so a failing step number can be
        // reproduced.
        QRandomGenerator random(84);
        int made = 0;
        for (int step = 0; step < 600; ++step) {
            const int n = m.rowCount();
            // On an empty model row is 0, and each case that uses it checks n first.
            const int row = n > 0 ? random.bounded(n) : 0;
            // Weights out of ten: insert 2, amount 2, cost 1, code 1, remove 2, revert one row 1,
            // and re-select or revert all 1.
            switch (random.bounded(10)) {
            case 0:
            case 1: {
                // One or a few lines, at the end or between others.
                const int at = random.bounded(n + 1);
                const int count = 1 + random.bounded(3);
                QVERIFY(m.insertRows(at, count));
                for (int k = 0; k < count; ++k) {
                    // Unique ids N0, N1, … and DOC 'D1', matching the model's filter.
                    m.setData(m.index(at + k, 0), QStringLiteral("N%1").arg(made++));
                    m.setData(m.index(at + k, 1), QStringLiteral("D1"));
                    m.setData(m.index(at + k, kAmount), qint64(random.bounded(1000000)));
                }
                break;
            }
            case 2:
            case 3:
                // Subtracting 1000 lets amounts go negative, giving a range of -1000..998999.
                m.setData(m.index(row, kAmount), qint64(random.bounded(1000000)) - 1000);
                break;
            case 4:
                // A cost with a fraction, so roundDong's rounding takes part in the sum.
                m.setData(m.index(row, kCost), random.bounded(100000) / 7.0);
                break;
            case 5:
                m.setData(m.index(row, kCode), kCodes.at(random.bounded(kCodes.size())));
                break;
            case 6:
            case 7:
                // A new line goes; a stored one is marked for removal.
                if (n > 0)
                    m.removeRows(row, qMin(n - row, 1 + random.bounded(2)));
                break;
            case 8:
                // Only rows with a pending change are reverted.
                if (n > 0 && rowChange(&m, row) != RowChange::None)
                    m.revertRow(row);
                break;
            default:
                // One time in six the model re-reads everything and drops all pending changes. Of
                // the rest, one in six reverts all. Otherwise nothing happens.
                if (random.bounded(6) == 0)
                    QVERIFY(m.select());
                else if (random.bounded(6) == 0)
                    m.revertAll();
                break;
            }
            QVERIFY2(same(m, amount, cost), qPrintable(QStringLiteral("step %1").arg(step)));
        }
        // Any mismatch seen inside a signal during the 600 steps fails here.
        QCOMPARE(wrongCounts, 0);
    }

private:
    // What the model keeps against every row read by the base class.
    static bool same(const LineTableModel &m, int amount, int cost)
    {
        // The base class counts every row, inserted ones and rows marked for removal included.
        const int n = m.QSqlTableModel::rowCount();
        if (m.rowCount() != n) {
            qWarning() << "rows" << m.rowCount() << "read" << n;
            return false;
        }
        qint64 amounts = 0, costs = 0;
        QHash<QString, int> all, kept;
        QVector<QString> codes;
        QVector<bool> removed;
        // Mirrors what the model keeps. all counts every row per code. kept and both sums skip
        // rows marked for removal.
        for (int r = 0; r < n; ++r) {
            const QString code = m.data(m.index(r, kCode), Qt::EditRole).toString();
            codes << code;
            removed << isRowRemoved(&m, r);
            ++all[code];
            if (removed.last())
                continue;
            ++kept[code];
            amounts += whole(m.data(m.index(r, kAmount)));
            costs += dong(m.data(m.index(r, kCost)));
        }
        if (m.sum(amount) != amounts || m.sum(cost) != costs) {
            qWarning() << "sums" << m.sum(amount) << m.sum(cost) << "read" << amounts << costs;
            return false;
        }
        for (const QString &code : kCodes) {
            // With true, rowsWithKey counts rows marked for removal too. Without it, it counts
            // only kept rows.
            if (m.rowsWithKey(code, true) != all.value(code) || m.rowsWithKey(code) != kept.value(code)) {
                qWarning() << "code" << code << m.rowsWithKey(code, true) << m.rowsWithKey(code) << "read"
                           << all.value(code) << kept.value(code);
                return false;
            }
            // Rows -1 and n are out of range on purpose: otherRowWithKey must then give the first
            // kept row with the code.
            for (int row = -1; row <= n; ++row) {
                int other = -1;
                // The expected answer is the first kept row other than row that has the code, or
                // -1 when there is none.
                for (int r = 0; r < n && other < 0; ++r)
                    if (r != row && !removed.at(r) && codes.at(r) == code)
                        other = r;
                if (m.otherRowWithKey(row, code) != other) {
                    qWarning() << "other row of" << code << "than" << row << m.otherRowWithKey(row, code) << "read"
                               << other;
                    return false;
                }
            }
        }
        return true;
    }
};

QTEST_GUILESS_MAIN(TstLineTable)
#include "tst_line_table.moc"
