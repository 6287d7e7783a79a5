// The list of employees hired in a recruitment period against the real
// database.
#include "formnhanvienduoctuyen.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QAction>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTreeView>
#include <QtTest>

namespace {

// Collects the column 0 text of every row and sorts it, so the checks do not depend on the order
// in which the query returns rows.
QStringList cot0DaTuyen(const QAbstractItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    std::sort(out.begin(), out.end());
    return out;
}

// Finds the child action whose text is exactly "Xoa". qFatal ends the whole test run if there is
// none, so the return after it only satisfies the signature.
QAction *xoa(QWidget *w)
{
    for (QAction *a : w->findChildren<QAction *>())
        if (a->text() == QLatin1String("Xoa"))
            return a;
    qFatal("missing action");
    return nullptr;
}

} // namespace

class TestHired : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the same rows. HOC_THU_VIEC is cleared before NHAN_VIEN because its
    // row for E1 refers to an employee. E1 and E2 are in period 5, E3 is in period 6, E4 has no
    // period, and only E1 has a probation agreement ('TV').
    void init()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        QCOMPARE(TestDb::clear({"HOC_THU_VIEC", "NHAN_VIEN"}), QString());
        QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, KYTUYENNVID) values "
                               "('E1', 'Một', 5), ('E2', 'Hai', 5), ('E3', 'Ba', 6), ('E4', 'Bốn', NULL)",
                               "insert into HOC_THU_VIEC (HOCTHUVIECID, NHANVIENID) values ('TV', 'E1')"}),
                 QString());
    }

    void listAndDelete()
    {
        NoticeRecorder hop;
        // Period "5" lists only E1 and E2. E3 belongs to period 6, and E4, with a NULL period,
        // matches no period.
        FormNhanVienDuocTuyen f(QStringLiteral("5"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Danh sach nhan vien duoc tuyen trong ky"));
        auto *tv = f.findChild<QTreeView *>(QStringLiteral("treeViewDctuyen"));
        QAbstractItemModel *m = tv->model();
        QCOMPARE(cot0DaTuyen(m), QStringList({"E1", "E2"}));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("NGAY_TAO"));

        // No current row: an empty key removes nothing and reloads.
        xoa(&f)->trigger();
        QCOMPARE(hop.count(), 0);
        QCOMPARE(cot0DaTuyen(m), QStringList({"E1", "E2"}));

        // An employee with an agreement is refused by the references.
        const auto hang = [&](const QString &id) {
            // Returns the first row whose column 0 shows exactly this id. first() expects the id
            // to be listed.
            return m->match(m->index(0, 0), Qt::DisplayRole, id, 1, Qt::MatchExactly).first();
        };
        tv->setCurrentIndex(hang("E1"));
        xoa(&f)->trigger();
        // Deleting E1 is refused because the HOC_THU_VIEC row 'TV' refers to it. This shows
        // exactly one message, with this title, and the list stays as it was.
        QCOMPARE(hop.count(), 1);
        QCOMPARE(hop.lastTitle(), QStringLiteral("Loi trong khi xoa thong tin"));
        QCOMPARE(cot0DaTuyen(m), QStringList({"E1", "E2"}));

        tv->setCurrentIndex(hang("E2"));
        xoa(&f)->trigger();
        // E2 has no agreement, so it is deleted with no new message. The list drops it, and
        // NHAN_VIEN keeps 3 of its 4 rows.
        QCOMPARE(hop.count(), 1);
        QCOMPARE(cot0DaTuyen(m), QStringList({"E1"}));
        QSqlQuery q(QStringLiteral("select count(*) from NHAN_VIEN"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
    }

    void emptyPeriodListsNothing()
    {
        // An empty period and a non-numeric one both give a model with no rows, and the model
        // reports no SQL error for either.
        for (const char *ky : {"", "abc"}) {
            FormNhanVienDuocTuyen f(QString::fromLatin1(ky));
            auto *m = qobject_cast<QSqlQueryModel *>(f.findChild<QTreeView *>(QStringLiteral("treeViewDctuyen"))->model());
            QCOMPARE(m->rowCount(), 0);
            QVERIFY2(!m->lastError().isValid(), qPrintable(m->lastError().text()));
        }
    }
};

QTEST_MAIN(TestHired)
#include "tst_hired.moc"
