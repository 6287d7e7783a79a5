// Repair codes and parts with their warehouse stock against the test
// database: loads by code (bound values), the stock row a load creates, the
// current warehouse, and the storage-location writes.

#include "servicefixture.h"

#include "loginstate.h"
#include "masc.h"
#include "noticerecorder.h"
#include "thamso.h"
#include "vtpt.h"

#include <QtTest>

#include <functional>

using namespace ServiceFixture;

namespace {

// Reseeds the three tables before every test: two repair codes, four catalogue parts, and stock
// rows for VT0001 and VT0002 in warehouse '1' and for VT0003 in warehouse '2' only. VT0004
// therefore has a catalogue row but no stock row anywhere.
void napDanhMuc()
{
    // The DELETEs are listed before the INSERTs so that rows written by an earlier test, such as
    // the stock row a failing load inserts, are cleared before the seed goes in. An empty returned
    // text means success.
    const QString loi = TestDb::exec({
        QStringLiteral("DELETE FROM MA_SC"),
        QStringLiteral("DELETE FROM TON_KHO"),
        QStringLiteral("DELETE FROM DC_DANH_MUC_VTPT"),
        QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN, HE_SO_TINH_GIA_VT, THEO_GIA_BAN, HE_SO_TINH_GIA_CLD, "
                       "MAP_TINH_GIA_CLD, TINH_TRANG, TEN_DOI_TAC) VALUES "
                       "('SC01', 'Sửa chữa khách lẻ', 1.5, 1, 1.25, 0, 1, NULL), "
                       "('BH01', 'Bảo hành nhà máy', 0.75, 0, 0.5, 2, 0, 'Nhà máy')"),
        QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, NHOMDMPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, DON_GIA_DL, "
                       "VAT, SU_DUNG) VALUES "
                       "('VT0001', 'NH01', 'Lọc dầu', 'Cái', 450000, 380000, 10, 1), "
                       "('VT0002', 'NH01', 'Dầu 15W-40', 'Lít', 95000, 80000, 10, 1), "
                       "('VT0003', 'NH02', 'Sơn trắng', 'Lít', 320000, 270000, 10, 1), "
                       "('VT0004', 'NH01', 'Má phanh', 'Bộ', 1250000, 1100000, 10, 1)"),
        QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO, TONG_TIEN) VALUES "
                       "('VT0001', '1', 8, 'Kệ A1', 3040000), ('VT0002', '1', 40, 'Kệ B2', 3200000), "
                       "('VT0003', '2', 6, 'Kho sơn', 1620000)"),
    });
    // A failure here returns from this helper only. The calling test goes on, but QtTest has
    // already marked it failed.
    QVERIFY2(loi.isEmpty(), qPrintable(loi));
}

// Counts every TON_KHO row. The load tests compare this count before and after a call to see
// whether the call inserted a stock row.
int soDongTonKho()
{
    return giaTri(QStringLiteral("SELECT COUNT(*) FROM TON_KHO")).toInt();
}

} // namespace

// Every slot runs against the test database, and init reseeds it first, so rows one slot writes
// never reach the next.
class TestServiceRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        // thamSo is created once for the whole run. The Vtpt loads below read the warehouse from
        // its khoHienTai, which init and vtptLoadTheoMa set before each load.
        thamSo.reset(new ThamSo);
    }
    void init()
    {
        napDanhMuc();
        // Warehouse '1' is the default, which holds the seeded VT0001 and VT0002 rows, so tests
        // that do not set it load those.
        thamSo->khoHienTai = QStringLiteral("1");
    }

    void freshRecordsAreNull()
    {
        MaSC ma;
        Vtpt vt;
        for (const DQBaseField *f : std::initializer_list<const DQBaseField *>{&ma.MASCID, &ma.MA_SC_TEN, &ma.TEN_DOI_TAC,
                                     &ma.HE_SO_TINH_GIA_VT, &ma.HE_SO_TINH_GIA_CLD, &ma.THEO_GIA_BAN, &ma.TINH_TRANG,
                                     &ma.MAP_TINH_GIA_CLD, &vt.VTPTID, &vt.TEN_VTPT, &vt.DON_GIA_BAN, &vt.SU_DUNG})
            QVERIFY(f->get().isNull());
        // The stock accessors give 0 and empty strings rather than null, so a fresh Vtpt reads as
        // zero stock in no warehouse.
        QCOMPARE(vt.slTonHT(), 0.0f);
        QVERIFY(vt.viTriKho().isEmpty());
        QVERIFY(vt.khoID().isEmpty());
    }

    void maScLoadsSixMembers()
    {
        NoticeRecorder notices;
        MaSC ma;
        // These marker values differ from both seed rows (SC01 has TINH_TRANG 1 and no
        // TEN_DOI_TAC; BH01 has 0 and a name), so any write to these fields by the load would
        // show.
        ma.TINH_TRANG.set(QStringLiteral("giữ"));
        ma.TEN_DOI_TAC.set(QStringLiteral("đối tác cũ"));

        // SC01 is loaded first, then BH01 over it. The two rows differ in every loaded column, so
        // a column the second load skipped would keep SC01's value and fail.
        QVERIFY(ma.loadTheoMa(QStringLiteral("SC01")));
        QCOMPARE(ma.MASCID.get().toString(), QStringLiteral("SC01"));
        QCOMPARE(ma.MA_SC_TEN.get().toString(), QStringLiteral("Sửa chữa khách lẻ"));
        QCOMPARE(ma.HE_SO_TINH_GIA_VT.get().toDouble(), 1.5);
        QCOMPARE(ma.HE_SO_TINH_GIA_CLD.get().toDouble(), 1.25);
        QCOMPARE(ma.THEO_GIA_BAN.get().toInt(), 1);
        QCOMPARE(ma.MAP_TINH_GIA_CLD.get().toInt(), 0);

        QVERIFY(ma.loadTheoMa(QStringLiteral("BH01")));
        QCOMPARE(ma.MASCID.get().toString(), QStringLiteral("BH01"));
        QCOMPARE(ma.MA_SC_TEN.get().toString(), QStringLiteral("Bảo hành nhà máy"));
        QCOMPARE(ma.HE_SO_TINH_GIA_VT.get().toDouble(), 0.75);
        QCOMPARE(ma.HE_SO_TINH_GIA_CLD.get().toDouble(), 0.5);
        QCOMPARE(ma.THEO_GIA_BAN.get().toInt(), 0);
        QCOMPARE(ma.MAP_TINH_GIA_CLD.get().toInt(), 2);
        // Never touched by the load.
        QCOMPARE(ma.TINH_TRANG.get().toString(), QStringLiteral("giữ"));
        QCOMPARE(ma.TEN_DOI_TAC.get().toString(), QStringLiteral("đối tác cũ"));
        QVERIFY(ma.id.get().isNull());
        // A successful load raises no notice.
        QCOMPARE(notices.count(), 0);
    }

    // XX99 has no row. The empty code and the two quoted codes must also fail as not found rather
    // than match a row or cause a database error. The code "x' OR '1'='1" would match every row if
    // it were pasted into the SQL text instead of bound.
    void maScUnknownCodeKeepsMembers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown") << QStringLiteral("XX99");
        QTest::newRow("empty") << QString();
        QTest::newRow("quote injection") << QStringLiteral("x' OR '1'='1");
        QTest::newRow("quote") << QStringLiteral("SC'01");
    }
    void maScUnknownCodeKeepsMembers()
    {
        QFETCH(QString, code);
        NoticeRecorder notices;
        MaSC ma;
        QVERIFY(ma.loadTheoMa(QStringLiteral("BH01")));
        // The failing load comes after a good one so the test can see which members survive it.
        QVERIFY(!ma.loadTheoMa(code));
        // The notice is a fixed prefix with the code appended exactly as passed, quotes included.
        // For the empty row it is the prefix alone.
        QCOMPARE(notices.texts(), QStringList{QStringLiteral("Lỗi|Lỗi không tìm thấy ") + code});
        QCOMPARE(notices.notices.first().icon, QMessageBox::Warning);
        // A code that is not found is reported only through the notice; error stays empty.
        QVERIFY2(ma.error.isEmpty(), qPrintable(ma.error));
        QCOMPARE(ma.MASCID.get().toString(), QStringLiteral("BH01"));
        QCOMPARE(ma.MAP_TINH_GIA_CLD.get().toInt(), 2);
        QCOMPARE(ma.HE_SO_TINH_GIA_VT.get().toDouble(), 0.75);
    }

    // One case per way a part meets the stock of the current warehouse.
    void vtptLoadTheoMa()
    {
        // The first four fields pick the warehouse, the code and the branch. check then runs on
        // the record after the load that succeeds, whichever call that is.
        struct Case
        {
            const char *name;
            QString kho;
            QString code;
            // First call: true, or false with the error text and a new stock row.
            bool firstLoads;
            std::function<void(const Vtpt &)> check; // after the call that loads
        };
        const QString viTriRong;
        const QVector<Case> cases = {
            {"stocked", QStringLiteral("1"), QStringLiteral("VT0001"), true,
             [](const Vtpt &v) {
                 QCOMPARE(v.slTonHT(), 8.0f);
                 QCOMPARE(v.viTriKho(), QStringLiteral("Kệ A1"));
                 QCOMPARE(v.khoID(), QStringLiteral("1"));
                 QCOMPARE(v.tongTien(), qint64(3040000));
                 QCOMPARE(v.TEN_VTPT.get().toString(), QStringLiteral("Lọc dầu"));
                 QCOMPARE(v.DON_GIA_BAN.get().toDouble(), 450000.0);
                 QCOMPARE(v.NHOMDMPTID.get().toString(), QStringLiteral("NH01"));
             }},
            {"catalogued without stock row", QStringLiteral("1"), QStringLiteral("VT0004"), false,
             [](const Vtpt &v) {
                 QCOMPARE(v.slTonHT(), 0.0f);
                 QVERIFY(v.viTriKho().isEmpty());
                 QCOMPARE(v.khoID(), QStringLiteral("1"));
                 QCOMPARE(v.TEN_VTPT.get().toString(), QStringLiteral("Má phanh"));
             }},
            {"unknown to the catalogue", QStringLiteral("1"), QStringLiteral("ZZ99"), false,
             [](const Vtpt &v) {
                 QCOMPARE(v.VTPTID.get().toString(), QStringLiteral("ZZ99"));
                 for (const DQBaseField *f :
                      std::initializer_list<const DQBaseField *>{&v.NHOMDMPTID, &v.TEN_VTPT, &v.TEN_DVT, &v.GHI_CHU,
                       &v.NGUON_GOC, &v.TEN_NHOM_DM, &v.DON_GIA_BAN, &v.DON_GIA_DL, &v.SL_CAN_DH, &v.SL_TON_TT,
                       &v.VAT, &v.DVTID, &v.DANH_DAU, &v.SU_DUNG})
                     QVERIFY(f->get().isNull());
                 QCOMPARE(v.slTonHT(), 0.0f);
             }},
            {"stocked only in warehouse 2", QStringLiteral("1"), QStringLiteral("VT0003"), false,
             [](const Vtpt &v) {
                 QCOMPARE(v.khoID(), QStringLiteral("1"));
                 QCOMPARE(v.slTonHT(), 0.0f);
                 QVERIFY(v.viTriKho().isEmpty());
             }},
            {"warehouse 2 reads its own row", QStringLiteral("2"), QStringLiteral("VT0003"), true,
             [](const Vtpt &v) {
                 QCOMPARE(v.khoID(), QStringLiteral("2"));
                 QCOMPARE(v.slTonHT(), 6.0f);
             }},
            {"empty current warehouse", QString(), QStringLiteral("VT0001"), false,
             [](const Vtpt &v) {
                 QCOMPARE(v.khoID(), QString());
                 QCOMPARE(v.slTonHT(), 0.0f);
                 QCOMPARE(v.TEN_VTPT.get().toString(), QStringLiteral("Lọc dầu"));
             }},
            {"code with a quote", QStringLiteral("1"), QStringLiteral("VT'01"), false,
             [](const Vtpt &v) { QCOMPARE(v.VTPTID.get().toString(), QStringLiteral("VT'01")); }},
            {"code with a wildcard", QStringLiteral("1"), QStringLiteral("VT000%"), false,
             [](const Vtpt &v) { QVERIFY(v.TEN_VTPT.get().isNull()); }},
        };
        // All the cases share one slot, so init is called by hand before each. Otherwise the stock
        // row a failing case inserts would shift the next case's row counts.
        for (const Case &c : cases) {
            init();
            thamSo->khoHienTai = c.kho;
            NoticeRecorder notices;
            const int before = soDongTonKho();
            Vtpt v;
            if (c.firstLoads) {
                QVERIFY2(v.loadTheoMa(c.code), c.name);
                // A load that finds its stock row must not insert another one.
                QCOMPARE(soDongTonKho(), before);
            } else {
                // The members of an earlier load survive the failing call.
                thamSo->khoHienTai = QStringLiteral("1");
                // VT0002 is loaded from warehouse '1' first, so its 40 and 'Kệ B2' can be seen to
                // outlast the failing call.
                QVERIFY2(v.loadTheoMa(QStringLiteral("VT0002")), c.name);
                thamSo->khoHienTai = c.kho;
                // The failing call returns false, yet it inserts a stock row for the code in the
                // current warehouse. That row has quantity 0 and no location, as the count and the
                // query below check.
                QVERIFY2(!v.loadTheoMa(c.code), c.name);
                QCOMPARE(v.error, QStringLiteral("Xin ban hay thu lan nua"));
                QCOMPARE(v.slTonHT(), 40.0f);
                QCOMPARE(v.viTriKho(), QStringLiteral("Kệ B2"));
                QCOMPARE(v.TEN_VTPT.get().toString(), QStringLiteral("Dầu 15W-40"));
                QCOMPARE(soDongTonKho(), before + 1);
                // IFNULL makes a null or empty location both read as "0|". A null warehouse is
                // bound as "", because the row for the empty-warehouse case is expected under
                // KHOID '', and a null compared with = matches no row.
                QCOMPARE(giaTri(QStringLiteral("SELECT CONCAT(SL_TON_HT, '|', IFNULL(VI_TRI_KHO, '')) FROM TON_KHO "
                                               "WHERE VTPTID = ? AND KHOID = ?"),
                                {c.code, c.kho.isNull() ? QStringLiteral("") : c.kho})
                             .toString(),
                         QStringLiteral("0|"));
                // Once the row exists, the same code loads and nothing further is inserted. For
                // example, ZZ99 then returns true with every catalogue field null, and the count
                // stays at before + 1.
                QVERIFY2(v.loadTheoMa(c.code), c.name);
                QCOMPARE(soDongTonKho(), before + 1);
            }
            QCOMPARE(v.VTPTID.get().toString(), c.code);
            c.check(v);
            // A QCOMPARE inside check returns only from the lambda. The loop therefore tests the
            // failure flag itself, names the case, and stops at the first failure.
            if (QTest::currentTestFailed()) {
                qWarning("case: %s", c.name);
                return;
            }
            // Unlike an unknown MaSC code, neither the failing load nor the repeated load raises a
            // notice.
            QCOMPARE(notices.count(), 0);
        }
    }

    // An empty code fails before any write. No stock row is added, the last load's members stay,
    // and the notice is Critical rather than the Warning an unknown MaSC code gives.
    void vtptEmptyCodeTouchesNothing()
    {
        NoticeRecorder notices;
        Vtpt v;
        QVERIFY(v.loadTheoMa(QStringLiteral("VT0001")));
        const int before = soDongTonKho();
        QVERIFY(!v.loadTheoMa(QString()));
        QCOMPARE(notices.texts(), QStringList{QStringLiteral("Vtpt null|Vtpt rong??")});
        QCOMPARE(notices.notices.first().icon, QMessageBox::Critical);
        QCOMPARE(soDongTonKho(), before);
        QCOMPARE(v.slTonHT(), 8.0f);
    }

    // themViTriKho inserts and capNhatViTriKho updates. Both take the location and then the
    // warehouse, and both act on whatever VTPTID holds; no load is needed.
    void vtptStorageLocation()
    {
        Vtpt v;
        v.VTPTID.set(QStringLiteral("VT0004"));
        // VT0004 has no seeded stock row, so this insert into warehouse '2' succeeds.
        QVERIFY(v.themViTriKho(QStringLiteral("Kệ C3"), QStringLiteral("2")));
        QCOMPARE(giaTri(QStringLiteral("SELECT VI_TRI_KHO FROM TON_KHO WHERE VTPTID = 'VT0004' AND KHOID = '2'"))
                     .toString(),
                 QStringLiteral("Kệ C3"));
        // One row per part and warehouse.
        QVERIFY(!v.themViTriKho(QStringLiteral("Kệ C4"), QStringLiteral("2")));
        // The refused second insert leaves just the one row for VT0004.
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM TON_KHO WHERE VTPTID = 'VT0004'")).toInt(), 1);

        v.VTPTID.set(QStringLiteral("VT0002"));
        // VT0002 has a row only in warehouse '1'. The update for warehouse '2' returns false and
        // does not create a row, so the count stays 1.
        QVERIFY(!v.capNhatViTriKho(QStringLiteral("Kệ Z9"), QStringLiteral("2")));
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM TON_KHO WHERE VTPTID = 'VT0002'")).toInt(), 1);
        QVERIFY(v.capNhatViTriKho(QStringLiteral("Kệ Z9"), QStringLiteral("1")));
        QCOMPARE(giaTri(QStringLiteral("SELECT VI_TRI_KHO FROM TON_KHO WHERE VTPTID = 'VT0002' AND KHOID = '1'"))
                     .toString(),
                 QStringLiteral("Kệ Z9"));
        // Another part's row and the quantity stay.
        QCOMPARE(giaTri(QStringLiteral("SELECT VI_TRI_KHO FROM TON_KHO WHERE VTPTID = 'VT0001'")).toString(),
                 QStringLiteral("Kệ A1"));
        // Only the location changed; the seeded quantity of 40 is still there.
        QCOMPARE(giaTri(QStringLiteral("SELECT SL_TON_HT FROM TON_KHO WHERE VTPTID = 'VT0002'")).toInt(), 40);

        // A quote in the location or the code is stored as typed.
        v.VTPTID.set(QStringLiteral("VT'9"));
        // This insert creates a new row whose code and location both carry quotes. The check binds
        // the code, because a quote inside a quoted SQL literal would end it.
        QVERIFY(v.themViTriKho(QStringLiteral("Kệ 'D'"), QStringLiteral("1")));
        QCOMPARE(giaTri(QStringLiteral("SELECT VI_TRI_KHO FROM TON_KHO WHERE VTPTID = ?"), {QStringLiteral("VT'9")})
                     .toString(),
                 QStringLiteral("Kệ 'D'"));
    }
};

QTEST_MAIN(TestServiceRecords)
#include "tst_records.moc"
