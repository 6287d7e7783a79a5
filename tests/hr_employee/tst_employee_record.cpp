// The employee record against the real database.
#include "nhanvien.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Reads one column of one NHAN_VIEN row straight from the database, so a test sees what was really
// stored rather than what NhanVien holds. The column name goes into the statement text and only
// the id is bound. A failed statement or a missing row gives an invalid QVariant, whose isNull()
// is true; the tests use that to tell that a row is gone.
QVariant cot(const QString &nv, const QString &ten)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + ten + QStringLiteral(" from NHAN_VIEN where NHANVIENID = ?"));
    q.addBindValue(nv);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// Counts the rows of table bang that belong to employee nv. It returns -1 when the query fails, so
// a broken query cannot pass for a real count of 0.
int dem(const QString &bang, const QString &nv)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select count(*) from ") + bang + QStringLiteral(" where NHANVIENID = ?"));
    q.addBindValue(nv);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// These are the tables emptied around each test. NHAN_VIEN comes last, after every table that the
// tests fill with rows keyed by NHANVIENID.
const QStringList bangNhanVien = {"THE_BAO_HIEM", "NGHI_VIEC", "CAC_QUYET_DINH", "HOP_DONG", "CHAMCONG", "NHAN_VIEN"};

} // namespace

class TestEmployeeRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void fullAddress_data();
    void fullAddress();
    void birthRules_data();
    void birthRules();
    void familyList();
    void profileSaveKeepsEmail();
    void unknownEmployee();
    void bankAccountFromArguments();
    void salaryWithQuoteInId();
    void restoreClearsResignation();
    void changeCode();
    void deleteRefusedWhileReferenced();
};

void TestEmployeeRecord::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestEmployeeRecord::cleanupTestCase()
{
    // Also removes the period 901 and the TP1/T01 catalogue rows that init inserts. The district
    // goes before the province it points to.
    TestDb::clear(bangNhanVien);
    TestDb::exec({"delete from KY where KYID = 901", "delete from district where districtid = 'T01'",
                  "delete from province where provinceid = 'TP1'"});
}

void TestEmployeeRecord::init()
{
    // Both helpers are compared with an empty QString. Any text they return fails the case before
    // its body runs.
    QCOMPARE(TestDb::clear(bangNhanVien), QString());
    // A1 has district T01, which exists. A2 has no district. A3 has district key T99, which has no
    // row. 'B''1' is the id B'1, and B is a second row whose id differs only by the quote. The KY
    // insert updates on a duplicate key, so period 901 can already exist without failing the
    // setup.
    QCOMPARE(TestDb::exec({
                 "delete from district where districtid in ('T01', 'T02')",
                 "delete from province where provinceid in ('TP1')",
                 "insert into province (provinceid, name, type) values ('TP1', 'Hà Nội', 'Thành phố')",
                 "insert into district (districtid, name, type, location, provinceid) values "
                 "('T01', 'Ba Đình', 'Quận', '', 'TP1')",
                 "insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (901, 2030, 1, 'T1/2030') "
                 "on duplicate key update NAM = 2030",
                 "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, DIA_CHI_LD, NCKS_TP, NCKS_QH, EMAIL, "
                 "LUONG_CO_BAN, LUONG_THOI_GIAN, PHU_CAP_DOC_HAI, PHU_CAP_TRACH_NHIEM, PHU_CAP_XANG, NGANH, "
                 "TRINH_DO_CHUYEN_MON, NGAY_CAP, GHI_CHU_NGAN_HANG, DA_NGHI) values "
                 "('A1', 'Có Quận', '1 Phố Huế', 'TP1', 'T01', 'a1@x.vn', 1, 2, 3, 4, 5, 'Cơ khí', 'Kỹ sư', "
                 "'2015-03-05', 'Ghi chú NH', 1), "
                 "('A2', 'Không Quận', '2 Phố Huế', 'TP1', NULL, NULL, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0), "
                 "('A3', 'Quận Lạ', '3 Phố Huế', 'TP1', 'T99', NULL, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0), "
                 "('B''1', 'Có Nháy', NULL, NULL, NULL, NULL, 11, 22, 33, 44, 55, NULL, NULL, NULL, NULL, 0), "
                 "('B', 'Không Nháy', NULL, NULL, NULL, NULL, 9, 9, 9, 9, 9, NULL, NULL, NULL, NULL, 0)"}),
             QString());
}

void TestEmployeeRecord::fullAddress_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("diaChi");
    // The full address is the street, the district name and the province name joined by ", ".
    QTest::newRow("district") << "A1" << "1 Phố Huế, Ba Đình, Hà Nội";
    QTest::newRow("no district") << "A2" << "2 Phố Huế, Hà Nội";
    // The full load keeps an empty slot for the district name when the key has no row, which gives
    // ", , ".
    QTest::newRow("district key without a row") << "A3" << "3 Phố Huế, , Hà Nội";
}

void TestEmployeeRecord::fullAddress()
{
    QFETCH(QString, id);
    QFETCH(QString, diaChi);
    // day uses the full load by id. ngan uses the short load, which reads the id from nhanVienId,
    // so that member has to be set first.
    NhanVien day;
    QVERIFY(day.layThongTinDayDu(id));
    QCOMPARE(day.diaChiDayDu, diaChi);
    // The short load tests the district name: a key without a row reads as none.
    NhanVien ngan;
    ngan.nhanVienId = id;
    QVERIFY(ngan.layThongTin());
    // Only A3 differs between the two loads: the short load drops a district whose row is missing,
    // giving "3 Phố Huế, Hà Nội".
    QCOMPARE(ngan.diaChiDayDu, id == "A3" ? QStringLiteral("3 Phố Huế, Hà Nội") : diaChi);
    if (id == "A1") {
        // nganhTrinhDo joins NGANH and TRINH_DO_CHUYEN_MON with " - ".
        QCOMPARE(ngan.nganhTrinhDo, QStringLiteral("Cơ khí - Kỹ sư"));
        QCOMPARE(day.ngayCap, QStringLiteral("2015-03-05"));
        QCOMPARE(day.ghiChuNganHang, QStringLiteral("Ghi chú NH"));
    }
}

void TestEmployeeRecord::birthRules_data()
{
    // nhap is the text typed. namSinh is the expected year, 0 when the text is not a bare year.
    // hienThi is what ngaySinh() returns. ngayLuu is the date expected in NGAY_SINH, and invalid
    // means NULL.
    QTest::addColumn<QString>("nhap");
    QTest::addColumn<int>("namSinh");
    QTest::addColumn<QString>("hienThi");
    QTest::addColumn<QVariant>("ngayLuu");
    QTest::newRow("year") << "1985" << 1985 << "1985" << QVariant();
    QTest::newRow("date") << "05/03/1990" << 0 << "05/03/1990" << QVariant(QDate(1990, 3, 5));
    // 1800 is still taken as a year, but ngaySinh() shows the preset chuoiNgaySinh "truoc"
    // instead. From 1801 up, the year text itself is shown.
    QTest::newRow("1800 kept as year, shown from the date text") << "1800" << 1800 << "truoc" << QVariant();
    QTest::newRow("1801") << "1801" << 1801 << "1801" << QVariant();
    // Text that parses as neither a year nor a date gives year 0. It is shown as typed and is
    // saved with a NULL date.
    QTest::newRow("garbage") << "không rõ" << 0 << "không rõ" << QVariant();
}

void TestEmployeeRecord::birthRules()
{
    QFETCH(QString, nhap);
    QFETCH(int, namSinh);
    QFETCH(QString, hienThi);
    QFETCH(QVariant, ngayLuu);
    NhanVien nv;
    QVERIFY(nv.layThongTinDayDu(QStringLiteral("A2")));
    // This preset shows whether datNgaySinh replaced the date text or left it alone.
    nv.chuoiNgaySinh = QStringLiteral("truoc");
    nv.datNgaySinh(nhap);
    QCOMPARE(nv.namSinh, namSinh);
    QCOMPARE(nv.ngaySinh(), hienThi);
    // For year 0, NAM_SINH must be stored as 0. NGAY_SINH holds the parsed date, or NULL for
    // unparsable text.
    if (namSinh == 0) {
        QVERIFY(nv.luuHoSo());
        QCOMPARE(cot("A2", "NAM_SINH").toInt(), 0);
        const QVariant ngay = cot("A2", "NGAY_SINH");
        if (ngayLuu.isValid())
            QCOMPARE(ngay.toDate(), ngayLuu.toDate());
        else
            QVERIFY(ngay.isNull());
    } else {
        // With the date text cleared, the save must store only the year and leave NGAY_SINH NULL.
        nv.chuoiNgaySinh.clear();
        QVERIFY(nv.luuHoSo());
        QCOMPARE(cot("A2", "NAM_SINH").toInt(), namSinh);
        QVERIFY(cot("A2", "NGAY_SINH").isNull());
    }
}

void TestEmployeeRecord::familyList()
{
    NhanVien nv;
    // A model with columns but no rows gives the empty JSON array "[]".
    QStandardItemModel rong(0, 5);
    nv.datGiaDinh(&rong);
    QCOMPARE(nv.giaDinh, QStringLiteral("[]"));

    QStandardItemModel mot(1, 5);
    const QStringList o = {"Vợ", "1990-03-05", "Lê Thị Mai", "Giáo viên", "0903"};
    for (int c = 0; c < 5; ++c)
        mot.setItem(0, c, new QStandardItem(o.at(c)));
    nv.datGiaDinh(&mot);
    // The JSON must be compact: no ": " separator and no line breaks.
    QVERIFY(!nv.giaDinh.contains(QStringLiteral("\": ")));
    QVERIFY(!nv.giaDinh.contains(QLatin1Char('\n')));
    const QJsonArray a = QJsonDocument::fromJson(nv.giaDinh.toUtf8()).array();
    QCOMPARE(a.size(), 1);
    const QJsonObject j = a.at(0).toObject();
    // There are exactly five keys, filled from the columns in the order QH, NgaySinh, Ten, Nghe,
    // SDT.
    QCOMPARE(j.keys().size(), 5);
    QCOMPARE(j.value("QH").toString(), o.at(0));
    QCOMPARE(j.value("NgaySinh").toString(), o.at(1));
    QCOMPARE(j.value("Ten").toString(), o.at(2));
    QCOMPARE(j.value("Nghe").toString(), o.at(3));
    QCOMPARE(j.value("SDT").toString(), o.at(4));

    // A grid with fewer columns gives empty texts for the missing ones.
    QStandardItemModel hai(1, 2);
    // Only column 0 is set, and columns 2 to 4 lie outside the model. SDT must then come out as an
    // empty string.
    hai.setItem(0, 0, new QStandardItem("Con"));
    nv.datGiaDinh(&hai);
    QCOMPARE(QJsonDocument::fromJson(nv.giaDinh.toUtf8()).array().at(0).toObject().value("SDT").toString(),
             QString());
}

void TestEmployeeRecord::profileSaveKeepsEmail()
{
    NhanVien nv;
    QVERIFY(nv.layThongTinDayDu(QStringLiteral("A1")));
    nv.hoVaTen = QStringLiteral("Tên Mới");
    // Clearing the email in memory must not reach the database. luuHoSo leaves EMAIL, NGAY_CAP and
    // NCKS_QH as they were stored.
    nv.email.clear();
    QVERIFY(nv.luuHoSo());
    QCOMPARE(cot("A1", "HO_VA_TEN").toString(), QStringLiteral("Tên Mới"));
    QCOMPARE(cot("A1", "EMAIL").toString(), QStringLiteral("a1@x.vn"));
    QCOMPARE(cot("A1", "NGAY_CAP").toDate(), QDate(2015, 3, 5));
    QCOMPARE(cot("A1", "NCKS_QH").toString(), QStringLiteral("T01"));

    // A text longer than its column is refused by the server.
    nv.tel = QString(60, QLatin1Char('9'));
    QVERIFY(!nv.luuHoSo());
    QCOMPARE(cot("A1", "HO_VA_TEN").toString(), QStringLiteral("Tên Mới"));
}

void TestEmployeeRecord::unknownEmployee()
{
    NhanVien nv;
    // Failed loads must leave the members untouched. Saving a record whose id matches no row still
    // reports success. A salary load for an unknown id fails.
    nv.hoVaTen = QStringLiteral("giữ");
    nv.nhanVienId = QStringLiteral("KHONG_CO");
    QVERIFY(!nv.layThongTin());
    QCOMPARE(nv.hoVaTen, QStringLiteral("giữ"));
    QVERIFY(!nv.layThongTinDayDu(QStringLiteral("KHONG_CO")));
    QCOMPARE(nv.hoVaTen, QStringLiteral("giữ"));
    QVERIFY(nv.luuHoSo());
    QVERIFY(!nv.layLuong(QStringLiteral("KHONG_CO")));
}

void TestEmployeeRecord::bankAccountFromArguments()
{
    NhanVien nv;
    // The members hold "member", so the checks prove that the arguments, not the members, are
    // written.
    nv.soTaiKhoanNganHang = QStringLiteral("member");
    nv.tenNganHang = QStringLiteral("member");
    QVERIFY(nv.luuTaiKhoanNganHang(QStringLiteral("0123"), QStringLiteral("ACB"), QStringLiteral("Ghi chú"),
                                   QStringLiteral("A2")));
    QCOMPARE(cot("A2", "SO_TAI_KHOAN_NGAN_HANG").toString(), QStringLiteral("0123"));
    QCOMPARE(cot("A2", "TEN_NGAN_HANG").toString(), QStringLiteral("ACB"));
    QCOMPARE(cot("A2", "GHI_CHU_NGAN_HANG").toString(), QStringLiteral("Ghi chú"));
}

void TestEmployeeRecord::salaryWithQuoteInId()
{
    NhanVien nv;
    // An id containing a quote is matched exactly. An id shaped as a condition matches no row, so
    // the load fails.
    QVERIFY(nv.layLuong(QStringLiteral("B'1")));
    QCOMPARE(nv.hoVaTen, QStringLiteral("Có Nháy"));
    QCOMPARE(nv.luongCoBan, 11);
    QCOMPARE(nv.luongThoiGian, 22);
    QCOMPARE(nv.phuCapDocHai, 33);
    QCOMPARE(nv.phuCapTrachNhiem, 44);
    QCOMPARE(nv.phuCapXang, 55);
    QVERIFY(!nv.layLuong(QStringLiteral("B' or '1'='1")));

    nv.luongCoBan = 100;
    // Only B'1 is updated; row B keeps 9.
    QVERIFY(nv.luuLuong(QStringLiteral("B'1")));
    QCOMPARE(cot("B'1", "LUONG_CO_BAN").toInt(), 100);
    QCOMPARE(cot("B", "LUONG_CO_BAN").toInt(), 9);
}

void TestEmployeeRecord::restoreClearsResignation()
{
    // A1 has two resignations and A2 has one. Restoring A1 must delete both of A1's, clear
    // DA_NGHI, keep A2's row and show no notice.
    QCOMPARE(TestDb::exec({"insert into NGHI_VIEC (NHANVIENID, NGAY_NGHI, LY_DO) values "
                           "('A1', '2020-01-01', 'x'), ('A1', '2021-01-01', 'y'), ('A2', '2020-01-01', 'z')"}),
             QString());
    NoticeRecorder rec;
    NhanVien nv;
    QVERIFY(nv.phucHoi(QStringLiteral("A1")));
    QCOMPARE(dem("NGHI_VIEC", "A1"), 0);
    QCOMPARE(dem("NGHI_VIEC", "A2"), 1);
    QCOMPARE(cot("A1", "DA_NGHI").toInt(), 0);
    QCOMPARE(rec.count(), 0);
}

void TestEmployeeRecord::changeCode()
{
    // A1 is referenced from four tables. Renaming it to the existing A2 or to blanks is refused
    // and leaves A1 intact. Renaming it to Z9 moves the row and every reference.
    QCOMPARE(TestDb::exec({"insert into CHAMCONG (NHANVIENID, KYID) values ('A1', 901)",
                           "insert into NGHI_VIEC (NHANVIENID, NGAY_NGHI) values ('A1', '2020-01-01')",
                           "insert into HOP_DONG (HOPDONGID, NHANVIENID) values ('H1', 'A1')",
                           "insert into CAC_QUYET_DINH (CACQUYETDINHID, NHANVIENID) values ('Q1', 'A1')"}),
             QString());
    NhanVien nv;
    QVERIFY(!nv.doiMaSo(QStringLiteral("A1"), QStringLiteral("A2")));
    QVERIFY(!nv.doiMaSo(QStringLiteral("A1"), QStringLiteral("  ")));
    QCOMPARE(cot("A1", "HO_VA_TEN").toString(), QStringLiteral("Có Quận"));

    QVERIFY(nv.doiMaSo(QStringLiteral("A1"), QStringLiteral("Z9")));
    QVERIFY(cot("A1", "HO_VA_TEN").isNull());
    QCOMPARE(cot("Z9", "HO_VA_TEN").toString(), QStringLiteral("Có Quận"));
    for (const char *bang : {"CHAMCONG", "NGHI_VIEC", "HOP_DONG", "CAC_QUYET_DINH"}) {
        QCOMPARE(dem(bang, "Z9"), 1);
        QCOMPARE(dem(bang, "A1"), 0);
    }
}

void TestEmployeeRecord::deleteRefusedWhileReferenced()
{
    // CHAMCONG references A1 and HOP_DONG references A2, so both deletes are refused. A3 has no
    // references and is deleted.
    QCOMPARE(TestDb::exec({"insert into CHAMCONG (NHANVIENID, KYID) values ('A1', 901)",
                           "insert into HOP_DONG (HOPDONGID, NHANVIENID) values ('H2', 'A2')"}),
             QString());
    NhanVien nv;
    QVERIFY(!nv.xoa(QStringLiteral("A1")));
    QVERIFY(!nv.xoa(QStringLiteral("A2")));
    QCOMPARE(cot("A1", "HO_VA_TEN").toString(), QStringLiteral("Có Quận"));
    QCOMPARE(cot("A2", "HO_VA_TEN").toString(), QStringLiteral("Không Quận"));
    QVERIFY(nv.xoa(QStringLiteral("A3")));
    QVERIFY(cot("A3", "HO_VA_TEN").isNull());
}

QTEST_MAIN(TestEmployeeRecord)
#include "tst_employee_record.moc"
