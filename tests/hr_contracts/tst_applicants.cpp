// Applicant files and the hire against the real database.
#include "recordfixture.h"
#include "hoso.h"
#include "testdb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Builds a file with only the id, the name, intake 1 and position 4 set; every other field keeps
// its default, which insertFindDelete reads back as NULL columns and as CHUCVUID 4 and KYTUYENNVID
// 1.
HoSo hoSo(const QString &id, const QString &ten)
{
    HoSo h;
    h.hoSoId = id;
    h.hoVaTen = ten;
    h.kyTuyenNvId = 1;
    h.chucVuId = 4;
    return h;
}

} // namespace

// Each test starts from empty HO_SO and NHAN_VIEN tables, so row counts and the new employee
// number depend only on what that test inserts.
class TestApplicants : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void insertFindDelete();
    void familyJson();
    void hireNumbersAndCopies_data();
    void hireNumbersAndCopies();
    void hireRefusals();
};

void TestApplicants::initTestCase()
{
    // The database must be open before any test runs, because every test reads and writes real
    // tables.
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestApplicants::cleanupTestCase()
{
    // The results are ignored here, unlike in init, where an error text fails the test.
    TestDb::exec({"drop trigger if exists hs_loi_tuyen"});
    TestDb::clear({"HO_SO", "NHAN_VIEN"});
}

void TestApplicants::init()
{
    // The trigger is created by hireRefusals to make every HO_SO update fail, so it must be
    // dropped before each test or a later hire would fail too. An empty returned string means the
    // statements ran without error.
    QCOMPARE(TestDb::exec({"drop trigger if exists hs_loi_tuyen"}), QString());
    QCOMPARE(TestDb::clear({"HO_SO", "NHAN_VIEN"}), QString());
}

void TestApplicants::insertFindDelete()
{
    // ops only performs the operations; the records written are a and b.
    HoSo ops;
    HoSo a = hoSo(QStringLiteral("HS00001"), QStringLiteral("Patrick O'Brien"));
    a.namSinh = QStringLiteral("1999");
    QVERIFY(ops.themHoSo(a));
    HoSo b = hoSo(QStringLiteral("HS'2"), QStringLiteral("Lý Thị Mai"));
    b.ngaySinh = QStringLiteral("2002-04-09");
    b.ngayCap = QStringLiteral("2020-05-15");
    b.gioiTinh = QStringLiteral("Nữ");
    QVERIFY(ops.themHoSo(b));
    // The test expects "HS'2" to sort before "HS00001", so the first row read is b and the second
    // is a.
    QSqlQuery q(QStringLiteral("select HOSOID, NGAY_SINH is null, NAM_SINH, EMAIL is null, TEL is null, CHUCVUID, "
                               "KYTUYENNVID, DUOC_TUYEN from HO_SO order by HOSOID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("HS'2"));
    // b has a full birth date and no birth year, so NAM_SINH stays NULL.
    QCOMPARE(q.value(1).toInt(), 0);
    QVERIFY(q.value(2).isNull());
    QVERIFY(q.next());
    // a has only a birth year; unset email and phone are stored as NULL, not as empty text, and
    // DUOC_TUYEN starts at 0 until a hire.
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toInt(), 1999);
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(q.value(4).toInt(), 1);
    QCOMPARE(q.value(5).toInt(), 4);
    QCOMPARE(q.value(6).toInt(), 1);
    QCOMPARE(q.value(7).toInt(), 0);

    // The name must match in full: a quote inside it still matches, while a part of the name or a
    // lone "%" finds nothing.
    QVERIFY(ops.timTheoTen(QStringLiteral("Patrick O'Brien")));
    QVERIFY(!ops.timTheoTen(QStringLiteral("O'Brien")));
    QVERIFY(!ops.timTheoTen(QStringLiteral("%")));

    HoSo doc;
    // Reading back the quoted id fills the object, and a NULL NAM_SINH stays a null string.
    doc.layHoSo(QStringLiteral("HS'2"));
    QCOMPARE(doc.hoVaTen, QStringLiteral("Lý Thị Mai"));
    QCOMPARE(doc.gioiTinh, QStringLiteral("Nữ"));
    QVERIFY(doc.namSinh.isNull());

    // A quote in the id deletes only that file.
    QVERIFY(ops.xoaHoSo(QStringLiteral("HS'2")));
    QCOMPARE(TestFixture::giaTri("select group_concat(HOSOID) from HO_SO").toString(), QStringLiteral("HS00001"));
    // This id matches no row, so nothing is deleted: the call still returns true, and the count
    // stays at 1.
    QVERIFY(ops.xoaHoSo(QStringLiteral("' or '1'='1")));
    QCOMPARE(TestFixture::giaTri("select count(*) from HO_SO").toInt(), 1);
}

void TestApplicants::familyJson()
{
    // The eight texts fill a 2 by 4 model row by row: item i goes to row i / 4 and column i % 4,
    // so i = 6 ("Lan Anh") lands in row 1, column 2.
    QStandardItemModel m(2, 4);
    const QStringList o = {"Mẹ", "1970-01-05", "Nông Thị Lan", "Nông dân", "Em", "2005-06-07", "Lan Anh", "Học sinh"};
    for (int i = 0; i < o.size(); ++i)
        m.setData(m.index(i / 4, i % 4), o.at(i));
    HoSo h;
    // The family rows are written into giaDinh as compact JSON text with no line breaks, one
    // object per model row.
    h.datGiaDinh(&m);
    QVERIFY(!h.giaDinh.contains(QLatin1Char('\n')));
    const QJsonArray a = QJsonDocument::fromJson(h.giaDinh.toUtf8()).array();
    QCOMPARE(a.size(), 2);
    // QJsonObject::keys returns keys in sorted order, so this checks that each object has exactly
    // these four keys. Column 2 maps to "Ten".
    QCOMPARE(a.at(0).toObject().keys(), QStringList({"NgaySinh", "Nghe", "QH", "Ten"}));
    QCOMPARE(a.at(1).toObject().value("Ten").toString(), QStringLiteral("Lan Anh"));
}

void TestApplicants::hireNumbersAndCopies_data()
{
    QTest::addColumn<QStringList>("nhanVien");
    QTest::addColumn<QString>("moi");
    // The new employee number is the largest existing number plus one, compared as numbers: 99 and
    // 100 give 101, although "99" sorts above "100" as text. With no employees the first number is
    // 0.
    QTest::newRow("99 and 100") << QStringList({"99", "100"}) << "101";
    QTest::newRow("no employee") << QStringList() << "0";
}

void TestApplicants::hireNumbersAndCopies()
{
    QFETCH(QStringList, nhanVien);
    QFETCH(QString, moi);
    for (const QString &id : nhanVien)
        QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN) values ('" + id + "', 'Cũ')"}),
                 QString());
    HoSo ops;
    HoSo a = hoSo(QStringLiteral("HS00001"), QStringLiteral("Đinh Văn Hùng"));
    a.namSinh = QStringLiteral("1999");
    a.tel = QStringLiteral("0912000111");
    a.soCmnd = QStringLiteral("001099004455");
    a.ngayCap = QStringLiteral("2018-03-20");
    a.ghiChu = QStringLiteral("Dòng 1\nDòng 2");
    QVERIFY(ops.themHoSo(a));
    // The position id "4" and the department id "PB00003" are also stored in the two note columns,
    // as values 8 and 9 show. The day "1" without a leading zero is read back as 2026-12-01.
    QVERIFY(ops.tuyenNhanVien(QStringLiteral("HS00001"), QStringLiteral("4"), QStringLiteral("PB00003"),
                              QStringLiteral("2026-12-1"), QStringLiteral("ghi chú"), QStringLiteral("An")));
    QSqlQuery q;
    q.prepare(QStringLiteral("select HO_VA_TEN, TEL, NAM_SINH, SO_CMND, NGAY_CAP, CHUCVUID, PHONGBANID, NGAY_VAO, "
                             "GHI_CHU_CHUC_VU, GHI_CHU_PHONG_BAN, KYTUYENNVID, GHI_CHU, EMAIL is null, NGAY_SINH is "
                             "null from NHAN_VIEN where NHANVIENID = ?"));
    q.addBindValue(moi);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Đinh Văn Hùng"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("0912000111"));
    QCOMPARE(q.value(2).toInt(), 1999);
    QCOMPARE(q.value(3).toString(), QStringLiteral("001099004455"));
    QCOMPARE(q.value(4).toDate(), QDate(2018, 3, 20));
    QCOMPARE(q.value(5).toInt(), 4);
    QCOMPARE(q.value(6).toString(), QStringLiteral("PB00003"));
    QCOMPARE(q.value(7).toDate(), QDate(2026, 12, 1));
    QCOMPARE(q.value(8).toString(), QStringLiteral("4"));
    QCOMPARE(q.value(9).toString(), QStringLiteral("PB00003"));
    QCOMPARE(q.value(10).toInt(), 1);
    // The applicant's note is copied with its line break intact. Fields the applicant never had
    // stay NULL on the employee.
    QCOMPARE(q.value(11).toString(), QStringLiteral("Dòng 1\nDòng 2"));
    QCOMPARE(q.value(12).toInt(), 1);
    QCOMPARE(q.value(13).toInt(), 1);
    // The hire marks the file as hired, adds exactly one employee, and does not reuse the file id
    // as the employee id.
    QCOMPARE(TestFixture::giaTri("select DUOC_TUYEN from HO_SO where HOSOID = 'HS00001'").toInt(), 1);
    QCOMPARE(TestFixture::giaTri("select count(*) from NHAN_VIEN").toInt(), nhanVien.size() + 1);
    QCOMPARE(TestFixture::giaTri("select count(*) from NHAN_VIEN where NHANVIENID = 'HS00001'").toInt(), 0);
}

void TestApplicants::hireRefusals()
{
    HoSo ops;
    QVERIFY(ops.themHoSo(hoSo(QStringLiteral("HS00001"), QStringLiteral("A"))));
    QVERIFY(ops.themHoSo(hoSo(QStringLiteral("HS00002"), QStringLiteral("B"))));
    // A file that does not exist.
    QVERIFY(!ops.tuyenNhanVien(QStringLiteral("HS09999"), QStringLiteral("4"), QStringLiteral("PB1"),
                               QStringLiteral("2026-12-1"), QString(), QString()));
    QCOMPARE(TestFixture::giaTri("select count(*) from NHAN_VIEN").toInt(), 0);
    // The same file twice.
    QVERIFY(ops.tuyenNhanVien(QStringLiteral("HS00001"), QStringLiteral("4"), QStringLiteral("PB1"),
                              QStringLiteral("2026-12-1"), QString(), QString()));
    // A file that is already hired is refused the second time, and the employee count stays at 1.
    QVERIFY(!ops.tuyenNhanVien(QStringLiteral("HS00001"), QStringLiteral("4"), QStringLiteral("PB1"),
                               QStringLiteral("2026-12-1"), QString(), QString()));
    QCOMPARE(TestFixture::giaTri("select count(*) from NHAN_VIEN").toInt(), 1);
    // A failing hired mark leaves no employee row.
    QCOMPARE(TestDb::exec({"create trigger hs_loi_tuyen before update on HO_SO for each row "
                           "signal sqlstate '45000' set message_text = 'test'"}),
             QString());
    QVERIFY(!ops.tuyenNhanVien(QStringLiteral("HS00002"), QStringLiteral("4"), QStringLiteral("PB1"),
                               QStringLiteral("2026-12-1"), QString(), QString()));
    QCOMPARE(TestFixture::giaTri("select count(*) from NHAN_VIEN").toInt(), 1);
    QCOMPARE(TestFixture::giaTri("select DUOC_TUYEN from HO_SO where HOSOID = 'HS00002'").toInt(), 0);
}

QTEST_MAIN(TestApplicants)
#include "tst_applicants.moc"
