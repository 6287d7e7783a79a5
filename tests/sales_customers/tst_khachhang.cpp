/*
 * Tests the customer record KhachHang and the need record NhuCauKhachHang against a test database
 * that is reset before each case. init empties the customer-side tables, then reloads the fixture
 * catalogues and KH1, so every case starts from the same rows. The address-formatting cases need
 * no database; the others stop early through TESTDB_REQUIRE when none is open. giaTri reads values
 * back with raw SQL, so each check sees what was written to the table rather than what the record
 * object holds.
 */
#include "khachhang.h"
#include "nhucaukhachhang.h"
#include "salesfixture.h"
#include "salestesthelpers.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

QVariant giaTri(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QVariant(QStringLiteral("<none>"));
    return q.value(0);
}

} // namespace

class TestKhachHang : public QObject
{
    Q_OBJECT

private slots:
    // If moCsdl fails, init returns without touching any table. Otherwise it clears the tables
    // before loading, so rows left by earlier cases or runs are gone.
    void init()
    {
        if (!SalesTest::moCsdl())
            return;
        QCOMPARE(SalesTest::xoaBangKhachHang(), QString());
        QCOMPARE(SalesFixture::napDanhMuc(), QString());
        QCOMPARE(SalesFixture::napKhachHang(), QString());
    }

    // These rows pin down how diaChiDayDu joins the street, district and province with ", ". An
    // empty district is dropped together with its separator. The separator before the province
    // stays even when the province is empty, and an empty street still leaves a leading ", ".
    // Nothing is trimmed: " A ", " B ", " C " gives " A ,  B ,  C ".
    void diaChiDayDu_data()
    {
        QTest::addColumn<QString>("diaChi");
        QTest::addColumn<QString>("quanHuyen");
        QTest::addColumn<QString>("tinh");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all parts") << "12 Đường 30/4" << "Ninh Kiều" << "Cần Thơ" << "12 Đường 30/4, Ninh Kiều, Cần Thơ";
        QTest::newRow("no district") << "12 Đường 30/4" << "" << "Cần Thơ" << "12 Đường 30/4, Cần Thơ";
        QTest::newRow("no names") << "12 Đường 30/4" << "" << "" << "12 Đường 30/4, ";
        QTest::newRow("no street") << "" << "Ninh Kiều" << "Cần Thơ" << ", Ninh Kiều, Cần Thơ";
        QTest::newRow("nothing trimmed") << " A " << " B " << " C " << " A ,  B ,  C ";
    }

    void diaChiDayDu()
    {
        QFETCH(QString, diaChi);
        QFETCH(QString, quanHuyen);
        QFETCH(QString, tinh);
        QFETCH(QString, expected);
        KhachHang kh;
        kh.setDiaChi(diaChi);
        kh.tenQh = quanHuyen;
        kh.tenTp = tinh;
        QCOMPARE(kh.diaChiDayDu(), expected);
    }

    // A fresh record returns null values and empty strings. With nothing set, diaChiDayDu still
    // gives ", ", which is the separator kept before the empty province.
    void nullAccessors()
    {
        KhachHang kh;
        QVERIFY(kh.TEN.get().isNull());
        QCOMPARE(kh.getDiaChi(), QString());
        QCOMPARE(kh.getTenNguoiLienHe(), QString());
        QCOMPARE(kh.diaChiDayDu(), QStringLiteral(", "));
        kh.setTenNguoiLienHe(QStringLiteral("Ông Ba"));
        QCOMPARE(kh.getTenNguoiLienHe(), QStringLiteral("Ông Ba"));
    }

    // loadKhachHang fills the columns it selects from KHACH_HANG. It also sets tenQh and tenTp
    // from the district and province rows, and diaChiDayDu then joins them with the stored street.
    void loadWithJoins()
    {
        TESTDB_REQUIRE();
        KhachHang kh;
        QVERIFY(kh.loadKhachHang(QStringLiteral("KH1")));
        QCOMPARE(kh.KHID.get().toString(), QStringLiteral("KH1"));
        QCOMPARE(kh.TEN.get().toString(), QStringLiteral("Công ty A"));
        QCOMPARE(kh.DIEN_THOAI_NLH.get().toString(), QStringLiteral("0912000111"));
        QCOMPARE(kh.MAIL_NLD.get().toString(), QStringLiteral("ba@a.vn"));
        QCOMPARE(kh.getTenNguoiLienHe(), QStringLiteral("Ông Ba"));
        QCOMPARE(kh.NGAY_TIEP_XUC_GAN_NHAT.get().toDate(), QDate(2017, 6, 5));
        QCOMPARE(kh.NGUONID.get(false).toInt(), 2);
        QCOMPARE(kh.PROVINCEID.get(false).toString(), QStringLiteral("92"));
        QCOMPARE(kh.tenQh, QStringLiteral("Ninh Kiều"));
        QCOMPARE(kh.tenTp, QStringLiteral("Cần Thơ"));
        QCOMPARE(kh.diaChiDayDu(), QStringLiteral("12 Đường 30/4, Ninh Kiều, Cần Thơ"));
        // Columns the load does not read stay as they were.
        QVERIFY(kh.USERNAME.get().isNull());
        QVERIFY(kh.IS_DA_DUYET.get().isNull());
    }

    // District '999' has no catalogue row, so tenQh stays empty and the address drops the
    // district. KH3 has neither key, so its address is the street followed by the trailing ", ".
    void loadWithoutCatalogueRows()
    {
        TESTDB_REQUIRE();
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, DIA_CHI, PROVINCEID, DISTRICTID) "
                                              "VALUES ('KH2','B','5 Lê Lợi','92','999'), ('KH3','C','7 Hai Bà Trưng',"
                                              "NULL,NULL)")}),
                 QString());
        KhachHang kh;
        QVERIFY(kh.loadKhachHang(QStringLiteral("KH2")));
        QCOMPARE(kh.tenQh, QString());
        QCOMPARE(kh.diaChiDayDu(), QStringLiteral("5 Lê Lợi, Cần Thơ"));
        KhachHang kh3;
        QVERIFY(kh3.loadKhachHang(QStringLiteral("KH3")));
        QCOMPARE(kh3.diaChiDayDu(), QStringLiteral("7 Hai Bà Trưng, "));
    }

    // KH1 is loaded first so the test can show that a failed load changes nothing. The second call
    // returns false, and the earlier name and province name are still there.
    void loadUnknownKeyLeavesRecord()
    {
        TESTDB_REQUIRE();
        KhachHang kh;
        QVERIFY(kh.loadKhachHang(QStringLiteral("KH1")));
        // A key with a quote is only ever a bound value.
        QVERIFY(!kh.loadKhachHang(QStringLiteral("KH9' or '1'='1")));
        QCOMPARE(kh.TEN.get().toString(), QStringLiteral("Công ty A"));
        QCOMPARE(kh.tenTp, QStringLiteral("Cần Thơ"));
    }

    // duyetThongTin sets IS_DA_DUYET to 1 and boDuyetThongTin sets it back to 0. Reading TEN and
    // USERNAME afterwards checks that neither call rewrote the rest of the row.
    void approvalWritesOnlyTheFlag()
    {
        TESTDB_REQUIRE();
        KhachHang kh;
        QVERIFY(kh.duyetThongTin(QStringLiteral("KH1")));
        QCOMPARE(giaTri(QStringLiteral("SELECT IS_DA_DUYET FROM KHACH_HANG WHERE KHID='KH1'")).toInt(), 1);
        QVERIFY(kh.boDuyetThongTin(QStringLiteral("KH1")));
        QCOMPARE(giaTri(QStringLiteral("SELECT IS_DA_DUYET FROM KHACH_HANG WHERE KHID='KH1'")).toInt(), 0);
        QCOMPARE(giaTri(QStringLiteral("SELECT TEN FROM KHACH_HANG WHERE KHID='KH1'")).toString(),
                 QStringLiteral("Công ty A"));
        QCOMPARE(giaTri(QStringLiteral("SELECT USERNAME FROM KHACH_HANG WHERE KHID='KH1'")).toString(),
                 QStringLiteral("nv1"));
    }

    // KH1 starts with the needs (1, FC9) and (3, FG8). The rows show that xoaNhuCau matches on
    // customer, model and body type together. FC9 with body type 2 matches nothing and returns
    // false. A duplicated (1, FC9) pair is removed in one call, leaving 1 row. An empty body type
    // removes only the FC9 row whose LOAITHUNGID is NULL, leaving 2 of the 3 rows.
    void deleteNeed_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("modelXe");
        QTest::addColumn<QString>("loaiThung");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("left");
        QTest::newRow("no match") << QStringList() << "FC9" << "2" << false << 2;
        QTest::newRow("one match") << QStringList() << "FC9" << "1" << true << 1;
        QTest::newRow("duplicates go together")
            << QStringList{QStringLiteral("INSERT INTO NHU_CAU_KHACH_HANG (LOAITHUNGID, KHID, MODELXEID) VALUES "
                                          "(1,'KH1','FC9')")}
            << "FC9" << "1" << true << 1;
        QTest::newRow("without body type")
            << QStringList{QStringLiteral("INSERT INTO NHU_CAU_KHACH_HANG (LOAITHUNGID, KHID, MODELXEID) VALUES "
                                          "(NULL,'KH1','FC9')")}
            << "FC9" << "" << true << 2;
    }

    void deleteNeed()
    {
        TESTDB_REQUIRE();
        QFETCH(QStringList, setup);
        QFETCH(QString, modelXe);
        QFETCH(QString, loaiThung);
        QFETCH(bool, result);
        QFETCH(int, left);
        if (!setup.isEmpty())
            QCOMPARE(TestDb::exec(setup), QString());
        NhuCauKhachHang nhuCau;
        QCOMPARE(nhuCau.xoaNhuCau(QStringLiteral("KH1"), modelXe, loaiThung), result);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NHU_CAU_KHACH_HANG WHERE KHID='KH1'")).toInt(), left);
    }

    // capNhatNgayTiepXucGanNhat returns true even when it keeps the stored date. 2017-01-01 is
    // older than the stored 2017-06-05, so it is ignored. 2018-02-03 is newer, so it replaces it.
    // Once the column is NULL, any date is taken, here 2016-01-01.
    void lastContactMovesOnlyForward()
    {
        TESTDB_REQUIRE();
        const QString sql = QStringLiteral("SELECT NGAY_TIEP_XUC_GAN_NHAT FROM KHACH_HANG WHERE KHID='KH1'");
        QVERIFY(KhachHang::capNhatNgayTiepXucGanNhat(QStringLiteral("KH1"), QDate(2017, 1, 1)));
        QCOMPARE(giaTri(sql).toDate(), QDate(2017, 6, 5));
        QVERIFY(KhachHang::capNhatNgayTiepXucGanNhat(QStringLiteral("KH1"), QDate(2018, 2, 3)));
        QCOMPARE(giaTri(sql).toDate(), QDate(2018, 2, 3));
        QCOMPARE(giaTri(QStringLiteral("SELECT TEN FROM KHACH_HANG WHERE KHID='KH1'")).toString(),
                 QStringLiteral("Công ty A"));
        QCOMPARE(TestDb::exec({QStringLiteral("UPDATE KHACH_HANG SET NGAY_TIEP_XUC_GAN_NHAT = NULL")}), QString());
        QVERIFY(KhachHang::capNhatNgayTiepXucGanNhat(QStringLiteral("KH1"), QDate(2016, 1, 1)));
        QCOMPARE(giaTri(sql).toDate(), QDate(2016, 1, 1));
    }

    // KH2, its need and nv2's NHAN_VIEN_TIEP_XUC row for it are control rows. Deleting KH1 must
    // remove KH1's needs and its NHAN_VIEN_TIEP_XUC rows, while KH2's one need and one grant
    // remain.
    void removeTakesNeedsAndGrants()
    {
        TESTDB_REQUIRE();
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN) VALUES ('KH2','B')"),
                               QStringLiteral("INSERT INTO NHU_CAU_KHACH_HANG (LOAITHUNGID, KHID, MODELXEID) VALUES "
                                              "(1,'KH2','FC9')"),
                               QStringLiteral("INSERT INTO NHAN_VIEN_TIEP_XUC (USERNAME, KHID) VALUES ('nv2','KH1'),"
                                              "('nv2','KH2')")}),
                 QString());
        KhachHang kh;
        QVERIFY(kh.xoaKhachHang(QStringLiteral("KH1")));
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG WHERE KHID='KH1'")).toInt(), 0);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NHU_CAU_KHACH_HANG WHERE KHID='KH1'")).toInt(), 0);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NHAN_VIEN_TIEP_XUC WHERE KHID='KH1'")).toInt(), 0);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NHU_CAU_KHACH_HANG WHERE KHID='KH2'")).toInt(), 1);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NHAN_VIEN_TIEP_XUC WHERE KHID='KH2'")).toInt(), 1);
    }
};

QTEST_MAIN(TestKhachHang)
#include "tst_khachhang.moc"
