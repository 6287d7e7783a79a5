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

#include <QSqlTableModel>
#include <QtTest>

#include <functional>

namespace {

const QString kPhieu = QStringLiteral("Q'1");

} // namespace

class TestQuotationRecord : public QObject
{
    Q_OBJECT

private slots:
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
        const QString khoa1 = m->data(m->index(0, cotKhoa)).toString();
        const QString khoa2 = m->data(m->index(1, cotKhoa)).toString();
        QCOMPARE(khoa1.size(), 36);
        QVERIFY(!khoa1.contains(QLatin1Char('{')));
        QVERIFY(khoa1 != khoa2);
    }

    // Each tab lists its own rows of this quotation only; a row whose
    // body-work or paint flag is NULL is in neither of the two tabs, and a
    // key with a quote is quoted, not cut.
    void tabsFilterTheirRows()
    {
        const QString loi = TestDb::exec({
            QStringLiteral("DELETE FROM PHIEU_BAO_GIA_VTPT_GC"), QStringLiteral("DELETE FROM PHIEU_BAO_GIA_CONG_LD"),
            QStringLiteral("DELETE FROM PHIEU_BAO_GIA_CLD_DONG_SON"), QStringLiteral("DELETE FROM PHIEU_BAO_GIA_VT_DS"),
            QStringLiteral("INSERT INTO PHIEU_BAO_GIA_VTPT_GC (PHIEUBAOGIAVTPTGCID, PHIEUBAOGIAID, IS_VT_PHU_TUNG) VALUES "
                           "('p1', 'Q''1', 1), ('p2', 'Q''1', 0), ('p3', 'Q2', 1)"),
            QStringLiteral("INSERT INTO PHIEU_BAO_GIA_CONG_LD (PHIEUBAOGIACONGLDID, PHIEUBAOGIAID) VALUES "
                           "('c1', 'Q''1'), ('c2', 'Q''1'), ('c3', 'Q2')"),
            QStringLiteral("INSERT INTO PHIEU_BAO_GIA_CLD_DONG_SON (PHIEUBAOGIACLDDONGSONID, PHIEUBAOGIAID, IS_DONG) "
                           "VALUES ('d1', 'Q''1', 1), ('d2', 'Q''1', 0), ('d3', 'Q''1', 0), ('d4', 'Q''1', NULL), "
                           "('d5', 'Q2', 1)"),
            QStringLiteral("INSERT INTO PHIEU_BAO_GIA_VT_DS (PHIEUBAOGIAVTDSID, PHIEUBAOGIAID, IS_VT_DONG) VALUES "
                           "('v1', 'Q''1', 1), ('v2', 'Q''1', 1), ('v3', 'Q''1', 0), ('v4', 'Q''1', NULL)"),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        PhieuBaoGia p;
        p.PHIEUBAOGIAID = kPhieu;
        p.locTheoPhieu(true);
        // parts, labour, body-work labour, body-work materials, paint labour, paint materials
        const int dem[6] = {1, 2, 1, 2, 2, 1};
        for (int t = 0; t < 6; ++t)
            QCOMPARE(p.cacTab().at(t)->rowCount(), dem[t]);
        QCOMPARE(p.modelVtpt->data(p.modelVtpt->index(0, 0)).toString(), QStringLiteral("p1"));
    }
};

QTEST_MAIN(TestQuotationRecord)
#include "tst_quotation_record.moc"
