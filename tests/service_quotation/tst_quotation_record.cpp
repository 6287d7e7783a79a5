// The service quotation record over the real database: the defaults each
// add-line operation writes, and the six tabs' filters.

#include "recordfixture.h"
#include "loginstate.h"
#include "phieubaogia.h"
#include "tabclddongmodelbg.h"
#include "tabcldmodelbg.h"
#include "tabvtdsmodel.h"
#include "tabvtptgcmodel.h"
#include "testdb.h"
#include "thamso.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QtTest>

#include <functional>

namespace {

// The quote inside the key checks that the tab filters quote it rather than break or cut the SQL.
const QString kPhieu = QStringLiteral("Q'1");

} // namespace

class TestQuotationRecord : public QObject
{
    Q_OBJECT

private slots:
    // Parameters are set once for every case. The 10.0 expected in several default rows below
    // equals this VAT.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        thamSo.reset(new ThamSo);
        thamSo->khoHienTai = QStringLiteral("1");
        thamSo->VAT = 10;
    }

    void addLineDefaults_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("cotKhoa");
        QTest::addColumn<QList<int>>("cot");
        QTest::addColumn<QVariantList>("gia");
        // Column 1 (or 0): the quotation key; then the defaults a new line of
        // that tab starts with.
        QTest::newRow("parts") << 0 << 0 << QList<int>{1, 12, 6, 15, 16, 17, 18}
                               << QVariantList{kPhieu, 10.0, 1.0, false, true, false, false};
        // In the labour table the line key is column 0 and the quotation key is column 1. Column 8
        // starts NULL.
        QTest::newRow("labour: quotation key first, no VAT") << 1 << 1 << QList<int>{0, 7, 10, 8}
                                                             << QVariantList{kPhieu, 1.0, 0.0, QVariant()};
        QTest::newRow("body-work labour") << 2 << 0 << QList<int>{1, 17, 7, 10}
                                          << QVariantList{kPhieu, true, 1.0, 10.0};
        QTest::newRow("body-work materials") << 3 << 0 << QList<int>{1, 11, 6, 8}
                                             << QVariantList{kPhieu, true, 1.0, 10.0};
        QTest::newRow("paint labour") << 4 << 0 << QList<int>{1, 17, 7, 10} << QVariantList{kPhieu, false, 1.0, 10.0};
        QTest::newRow("paint materials") << 5 << 0 << QList<int>{1, 11, 6, 8}
                                         << QVariantList{kPhieu, false, 1.0, 10.0};
    }

    // Two lines are added so their keys can be compared. The five other tabs must stay empty,
    // which shows each add function writes only to its own model.
    void addLineDefaults()
    {
        QFETCH(int, tab);
        QFETCH(int, cotKhoa);
        QFETCH(QList<int>, cot);
        QFETCH(QVariantList, gia);
        PhieuBaoGia p;
        p.PHIEUBAOGIAID = kPhieu;
        const std::function<void()> them[6] = {[&] { p.themVtpt(); }, [&] { p.themCld(); },
                                               [&] { p.themCldDong(); }, [&] { p.themVtd(); },
                                               [&] { p.themCldSon(); }, [&] { p.themVts(); }};
        them[tab]();
        them[tab]();
        QSqlTableModel *m = p.cacTab().at(tab);
        for (int t = 0; t < 6; ++t)
            QCOMPARE(p.cacTab().at(t)->rowCount(), t == tab ? 2 : 0);
        for (int i = 0; i < cot.size(); ++i) {
            // The edit-role value is read so that stored defaults are compared, not display text.
            const QVariant got = m->data(m->index(0, cot.at(i)), Qt::EditRole);
            const QVariant want = gia.at(i);
            if (want.isNull())
                QVERIFY2(got.isNull(), qPrintable(QString::number(cot.at(i))));
            else if (want.type() == QVariant::String)
                QCOMPARE(got.toString(), want.toString());
            else
                QVERIFY2(got.toDouble() == want.toDouble(),
                         qPrintable(QStringLiteral("column %1: %2").arg(cot.at(i)).arg(got.toString())));
        }
        // Each new line gets its own 36-character UUID with no braces.
        const QString khoa1 = m->data(m->index(0, cotKhoa)).toString();
        const QString khoa2 = m->data(m->index(1, cotKhoa)).toString();
        QCOMPARE(khoa1.size(), 36);
        QVERIFY(!khoa1.contains(QLatin1Char('{')));
        QVERIFY(khoa1 != khoa2);
    }

    // Each tab lists its own rows of this quotation only; a row whose
    // body-work or paint flag is NULL is in neither of the two tabs, and a
    // key with a quote or "%1" is quoted once, not cut or filled in.
    void tabsFilterTheirRows_data()
    {
        QTest::addColumn<QString>("phieu");
        QTest::newRow("quote") << kPhieu;
        QTest::newRow("percent one") << QStringLiteral("Q%1'2");
    }
    void tabsFilterTheirRows()
    {
        QFETCH(QString, phieu);
        // Clears the line tables for this case. The record test does not use init, and each data
        // row inserts a full set.
        QString loi = TestDb::exec({
            QStringLiteral("DELETE FROM PHIEU_BAO_GIA_VTPT_GC"), QStringLiteral("DELETE FROM PHIEU_BAO_GIA_CONG_LD"),
            QStringLiteral("DELETE FROM PHIEU_BAO_GIA_CLD_DONG_SON"), QStringLiteral("DELETE FROM PHIEU_BAO_GIA_VT_DS")});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // (table, key column, flag column, rows as key + flag; "Q2" stands for another quotation)
        const QList<QPair<QStringList, QList<QPair<QString, QVariant>>>> bang = {
            {{"PHIEU_BAO_GIA_VTPT_GC", "PHIEUBAOGIAVTPTGCID", "IS_VT_PHU_TUNG"},
             {{"p1", 1}, {"p2", 0}, {"p3", 1}}},
            {{"PHIEU_BAO_GIA_CONG_LD", "PHIEUBAOGIACONGLDID", ""}, {{"c1", 0}, {"c2", 0}, {"c3", 0}}},
            {{"PHIEU_BAO_GIA_CLD_DONG_SON", "PHIEUBAOGIACLDDONGSONID", "IS_DONG"},
             {{"d1", 1}, {"d2", 0}, {"d3", 0}, {"d4", QVariant()}, {"d5", 1}}},
            {{"PHIEU_BAO_GIA_VT_DS", "PHIEUBAOGIAVTDSID", "IS_VT_DONG"},
             {{"v1", 1}, {"v2", 1}, {"v3", 0}, {"v4", QVariant()}}}};
        // These rows belong to quotation Q2 and must appear in no tab.
        const QStringList khac = {"p3", "c3", "d5"};
        for (const auto &b : bang) {
            QSqlQuery q;
            const bool coCo = !b.first.at(2).isEmpty();
            // Values are bound, not formatted, so a key containing a quote or "%1" is stored
            // exactly. The labour table has no flag column, so its insert has only two
            // placeholders: INSERT INTO PHIEU_BAO_GIA_CONG_LD (PHIEUBAOGIACONGLDID, PHIEUBAOGIAID)
            // VALUES (?, ?).
            q.prepare(QStringLiteral("INSERT INTO %1 (%2, PHIEUBAOGIAID%3) VALUES (?, ?%4)")
                          .arg(b.first.at(0), b.first.at(1), coCo ? ", " + b.first.at(2) : QString(),
                               coCo ? QStringLiteral(", ?") : QString()));
            for (const auto &r : b.second) {
                q.addBindValue(r.first);
                q.addBindValue(khac.contains(r.first) ? QStringLiteral("Q2") : phieu);
                if (coCo)
                    q.addBindValue(r.second.isNull() ? QVariant(QVariant::Int) : r.second);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        PhieuBaoGia p;
        p.PHIEUBAOGIAID = phieu;
        p.locTheoPhieu(true);
        // parts, labour, body-work labour, body-work materials, paint labour, paint materials
        const int dem[6] = {1, 2, 1, 2, 2, 1};
        for (int t = 0; t < 6; ++t) {
            // The model error is checked before the count, so broken filter SQL fails with its
            // message instead of showing up as a zero count.
            QVERIFY2(!p.cacTab().at(t)->lastError().isValid(), qPrintable(p.cacTab().at(t)->lastError().text()));
            QCOMPARE(p.cacTab().at(t)->rowCount(), dem[t]);
        }
        QCOMPARE(p.modelVtpt->data(p.modelVtpt->index(0, 0)).toString(), QStringLiteral("p1"));
    }
};

// Creates the application object and runs every private slot, including each data row, as a test.
QTEST_MAIN(TestQuotationRecord)
#include "tst_quotation_record.moc"
