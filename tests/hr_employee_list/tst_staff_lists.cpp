// Birthdays, expiring contracts and the staff workbooks against the real
// database; workbooks are read back with the workbook layer.
#include "recordfixture.h"
#include "dialoghopdongexpired.h"
#include "dialogsinhnhat.h"
#include "loginstate.h"
#include "nhansu.h"
#include "nhanvien.h"
#include "noticerecorder.h"
#include "testdb.h"
#include "xlsxdocument.h"
#include "namedsheet.h"

#include <QJsonObject>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// Reads one column, or any SQL expression spliced into the select, for one employee. The id is
// bound but the expression is not. An invalid QVariant comes back when the query fails or the id
// has no row.
QVariant cot(const QString &nv, const QString &ten)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + ten + QStringLiteral(" from NHAN_VIEN where NHANVIENID = ?"));
    q.addBindValue(nv);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// Reads column 0 of every row as text; the dialogs in this file keep the employee id there.
QStringList cotMa(QAbstractItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

using Dong = QMap<int, QVariant>;

// Writes the rows with the workbook layer and names its one sheet.
QString taoWorkbook(const QString &thuMuc, const QString &tenSheet, const QMap<int, Dong> &dong)
{
    QXlsx::Document doc;
    for (auto r = dong.begin(); r != dong.end(); ++r)
        for (auto c = r->begin(); c != r->end(); ++c)
            doc.write(r.key(), c.key(), c.value());
    const QString file = thuMuc + QStringLiteral("/") + tenSheet + QStringLiteral(".xlsx");
    return TestWorkbook::saveWithSheetName(doc, file, tenSheet) ? file : QString();
}

// These tables are cleared before each test and at the end, so each test that needs employees
// inserts its own.
const QStringList bang = {"CHAMCONG", "NGHI_VIEC", "CAC_QUYET_DINH", "HOP_DONG", "THE_BAO_HIEM", "NHAN_VIEN",
                          "PHONG_BAN", "CHUC_VU"};

} // namespace

class TestStaffLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        // Each test starts with only the birthday right, two departments and position 1 "Thủ kho".
        TestFixture::datQuyen({"xemSinhNhat"});
        QCOMPARE(TestDb::clear(bang), QString());
        QCOMPARE(TestDb::exec({"insert into PHONG_BAN values ('PB1', 'Kho'), ('PB2', 'Xưởng')",
                               "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU) values (1, 'Thủ kho')"}),
                 QString());
    }
    void cleanupTestCase()
    {
        TestDb::clear(bang);
        danhSachQuyen.reset();
    }

    void birthdaysOfThisMonth()
    {
        const QDate homNay = QDate::currentDate();
        // Every date lies in the current month of 1990 or earlier, so only the month decides the
        // match. :a is day 3 of this month in 1990, :b is day 1 in 1985, and :c is day 1 of the
        // next month, which in December is January 1991.
        const QDate thangNay(1990, homNay.month(), 1);
        const QDate thangKhac = thangNay.addMonths(1);
        QSqlQuery q;
        q.prepare(QStringLiteral(
            "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, CHUCVUID, NGAY_SINH, DA_NGHI) values "
            "('S1', 'Một', 1, :a, 0), ('S2', 'Hai', NULL, :b, 0), ('S3', 'Nghỉ', 1, :a, 1), "
            "('S4', 'Khác tháng', 1, :c, 0), ('S5', 'Không ngày', 1, NULL, 0)"));
        q.bindValue(QStringLiteral(":a"), thangNay.addDays(2));
        q.bindValue(QStringLiteral(":b"), thangNay.addYears(-5));
        q.bindValue(QStringLiteral(":c"), thangKhac);
        QVERIFY(q.exec());
        DialogSinhNhat d;
        QAbstractItemModel *m = d.findChild<QTreeView *>(QStringLiteral("treeViewSinhNhat"))->model();
        // Oldest first; a resigned employee or one without a birth date never.
        QCOMPARE(cotMa(m), (QStringList{"S2", "S1"}));
        // S2 comes first, being born in 1985. With no position, its column 2 is empty, while S1
        // shows "Thủ kho".
        QCOMPARE(m->index(0, 2).data().toString(), QString());
        QCOMPARE(m->index(1, 2).data().toString(), QStringLiteral("Thủ kho"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Họ Tên"));

        // With no rights at all, opening raises one notice and shows an empty list.
        TestFixture::datQuyen({});
        NoticeRecorder rec;
        DialogSinhNhat khong;
        QCOMPARE(rec.count(), 1);
        QCOMPARE(khong.findChild<QTreeView *>(QStringLiteral("treeViewSinhNhat"))->model()->rowCount(), 0);
    }

    void birthdayWorkbook_data()
    {
        // dongKy and dongTen are the rows of the signature captions and of the director's name.
        // They are 12 and 18 after 3 data rows, and 21 and 27 with none, keeping 6 rows apart in
        // both cases.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("dongKy");
        QTest::addColumn<int>("dongTen");
        QTest::newRow("three") << 3 << 12 << 18;
        QTest::newRow("none") << 0 << 21 << 27;
    }
    void birthdayWorkbook()
    {
        QFETCH(int, n);
        QFETCH(int, dongKy);
        QFETCH(int, dongTen);
        QStandardItemModel ds;
        for (int i = 0; i < n; ++i)
            ds.appendRow({new QStandardItem(QStringLiteral("NV%1").arg(i)), new QStandardItem(QStringLiteral("Tên %1").arg(i)),
                          new QStandardItem(QStringLiteral("CV")), new QStandardItem(QStringLiteral("1990-03-0%1").arg(i + 1))});
        const QString file = m_dir.filePath(QStringLiteral("sn%1.xlsx").arg(n));
        QVERIFY(DialogSinhNhat::xuatExcel(&ds, file, QDate(2017, 3, 5)));
        QXlsx::Document x(file);
        // The heading uses the date passed in, 5 March 2017, without zero padding, and the title
        // ends with that month and year whatever the data rows hold.
        QCOMPARE(x.read(QStringLiteral("G1")).toString(), QStringLiteral("Ngày lập: 5/3/2017"));
        QVERIFY(x.read(QStringLiteral("A2")).toString().endsWith(QStringLiteral("THÁNG 3/2017")));
        QCOMPARE(x.read(4, 2).toString(), QStringLiteral("MS"));
        // Data starts at row 5. Column 1 counts from 1, column 2 holds the id and column 5 the
        // date, and the row after the last one is empty.
        for (int i = 0; i < n; ++i) {
            QCOMPARE(x.read(5 + i, 1).toInt(), i + 1);
            QCOMPARE(x.read(5 + i, 2).toString(), QStringLiteral("NV%1").arg(i));
            QCOMPARE(x.read(5 + i, 5).toString(), QStringLiteral("1990-03-0%1").arg(i + 1));
        }
        QVERIFY(x.read(5 + n, 1).toString().isEmpty());
        QCOMPARE(x.read(dongKy, 2).toString(), QStringLiteral("Người lập"));
        QCOMPARE(x.read(dongKy, 6).toString(), QStringLiteral("Giám đốc"));
        QCOMPARE(x.read(dongTen, 6).toString(), NhanSu::tenGiamDoc);
    }

    void expiringContracts()
    {
        // The limit is 15 days ahead, here crossing into the next year, and is written
        // year-month-day without zero padding.
        QCOMPARE(DialogHopDongExpired::ngayGioiHan(QDate(2026, 12, 20)), QStringLiteral("2027-1-4"));
        const QDate d = QDate::currentDate();
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, ID_HOP_DONG_HT, HET_HAN_HD, DA_NGHI) "
                                 "values ('E15', 'a', 'H15', :d15, 0), ('E16', 'b', 'H16', :d16, 0), "
                                 "('EOLD', 'c', 'HOLD', :cu, 1), ('ENULL', 'd', NULL, NULL, 0)"));
        q.bindValue(QStringLiteral(":d15"), d.addDays(15));
        q.bindValue(QStringLiteral(":d16"), d.addDays(16));
        q.bindValue(QStringLiteral(":cu"), QDate(d.year() - 1, 6, 1));
        QVERIFY(q.exec());
        // The zero date is accepted only with the session's SQL mode emptied, and the same call
        // restores the default mode right after.
        QCOMPARE(TestDb::exec({"set session sql_mode = ''",
                               "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, HET_HAN_HD) values ('EZ', 'e', '0000-00-00')",
                               "set session sql_mode = default"}),
                 QString());
        DialogHopDongExpired dlg(nullptr);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Những hợp đồng sắp hết hạn"));
        QAbstractItemModel *m = dlg.findChild<QTreeView *>()->model();
        // E15, 15 days ahead, is listed, while E16, one day past the limit, is not. The resigned
        // EOLD, dated a year back, is listed too, and first. ENULL and the zero-dated EZ are left
        // out.
        QCOMPARE(cotMa(m), (QStringList{"EOLD", "E15"}));
        QCOMPARE(m->index(1, 3).data().toString(), d.addDays(15).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Mã Hợp Đồng"));
    }

    void staffListWorkbook()
    {
        QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, NGAY_SINH, HK_DIACHI, "
                               "DA_NGHI) values ('B2', 'Hai', 'PB2', NULL, '1990-03-05', 'HK', 0), "
                               "('A9', 'Chín', 'PB1', 1, NULL, NULL, 0), ('A1', 'Một', 'PB1', NULL, NULL, NULL, 0), "
                               "('A0', 'Nghỉ', 'PB1', NULL, NULL, NULL, 1)"}),
                 QString());
        NhanVien nv;
        const QString file = m_dir.filePath(QStringLiteral("ds.xlsx"));
        // The sheet has a title in row 1 and headings in row 3, with the household address in
        // column 26. Data starts in row 4 in the order A1, A9, B2, showing the position name, the
        // department name and the birth date as dd/MM/yyyy. The resigned A0 is left out, so row 7
        // is empty.
        QVERIFY(nv.xuatDanhSachNhanVien(file));
        QXlsx::Document x(file);
        QCOMPARE(x.read(1, 1).toString(), QStringLiteral("DANH SÁCH CÁN BỘ NHÂN VIÊN"));
        QCOMPARE(x.read(3, 26).toString(), QStringLiteral("Địa chỉ hộ khẩu"));
        QCOMPARE(x.read(4, 1).toString(), QStringLiteral("A1"));
        QCOMPARE(x.read(5, 1).toString(), QStringLiteral("A9"));
        QCOMPARE(x.read(5, 3).toString(), QStringLiteral("Thủ kho"));
        QCOMPARE(x.read(6, 1).toString(), QStringLiteral("B2"));
        QCOMPARE(x.read(6, 4).toString(), QStringLiteral("Xưởng"));
        QCOMPARE(x.read(6, 12).toString(), QStringLiteral("05/03/1990"));
        QCOMPARE(x.read(6, 26).toString(), QStringLiteral("HK"));
        QVERIFY(x.read(7, 1).toString().isEmpty());
        // The export returns false when the target folder does not exist.
        QVERIFY(!nv.xuatDanhSachNhanVien(m_dir.filePath(QStringLiteral("khong/co/thu/muc.xlsx"))));
    }

    void seniorityWorkbook()
    {
        QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, NGAY_KY_HD) values "
                               "('A1', 'Một', 'PB1', 1, '2015-04-01'), ('B1', 'Hai', 'PB2', NULL, NULL)"}),
                 QString());
        NhanVien nv;
        const QString file = m_dir.filePath(QStringLiteral("tn.xlsx"));
        // Cell G1 carries today's date as d/M/yyyy, and data begins on row 4. Column 1 holds 0 for
        // the first row and 1 for the second, and A1's contract date in column 5 is a real date
        // cell, not text.
        QVERIFY(nv.xuatThamNien(QStringLiteral("sd"), file));
        QXlsx::Document x(file);
        QCOMPARE(x.read(QStringLiteral("G1")).toString(),
                 QStringLiteral("Ngày lập ") + QDate::currentDate().toString(QStringLiteral("d/M/yyyy")));
        QCOMPARE(x.read(2, 1).toString(), QStringLiteral("DANH SÁCH THÂM NIÊN"));
        QCOMPARE(x.read(4, 1).toInt(), 0);
        QCOMPARE(x.read(5, 1).toInt(), 1);
        QCOMPARE(x.read(4, 2).toString(), QStringLiteral("A1"));
        QCOMPARE(x.read(4, 4).toString(), QStringLiteral("Thủ kho"));
        QCOMPARE(x.read(4, 5).toDate(), QDate(2015, 4, 1));
        QVERIFY(x.cellAt(4, 5)->isDateTime());
    }

    void birthAndStartDates()
    {
        QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, NGAY_SINH, NGAY_VAO) values "
                               "('G1', 'a', NULL, NULL), ('G2', 'b', '1980-01-01', '2010-01-01'), "
                               "('G3', 'c', '1981-01-01', '2011-01-01')"}),
                 QString());
        // Column B holds the id, G (7) the start date and H (8) the birth date. Row 10 is fully
        // valid, row 11 has text for a start date, row 12 has no id, and row 82 lies past the rows
        // read.
        const QString file = taoWorkbook(m_dir.path(), QStringLiteral("Goc"),
                                         {{10, {{2, "G1"}, {7, QDate(2016, 2, 3)}, {8, QDate(1990, 3, 5)}}},
                                          {11, {{2, "G2"}, {7, "không phải ngày"}, {8, QDate(1985, 6, 7)}}},
                                          {12, {{7, QDate(2000, 1, 1)}, {8, QDate(2000, 1, 1)}}},
                                          {82, {{2, "G3"}, {7, QDate(2001, 1, 1)}}}});
        QVERIFY(!file.isEmpty());
        NhanVien nv;
        const KetQuaNhap kq = nv.nhapNgaySinhNgayVao(file);
        QCOMPARE(kq.soDongDaNhap, 1);
        QCOMPARE(cot("G1", "NGAY_VAO").toDate(), QDate(2016, 2, 3));
        QCOMPARE(cot("G1", "NGAY_SINH").toDate(), QDate(1990, 3, 5));
        // A text that is no date skips the row: neither date is written.
        QCOMPARE(cot("G2", "NGAY_VAO").toDate(), QDate(2010, 1, 1));
        QCOMPARE(cot("G2", "NGAY_SINH").toDate(), QDate(1980, 1, 1));
        // Named with the row without an id.
        QCOMPARE(kq.boQua.size(), 2);
        // Each message names the row, the column letter with its meaning and the raw text of the
        // cell.
        QVERIFY2(kq.boQua.at(0).startsWith("Dòng 11: cột G (ngày vào): \"không phải ngày\""), qPrintable(kq.noiDung()));
        QCOMPARE(kq.boQua.at(1), QStringLiteral("Dòng 12: không có mã nhân viên"));
        // Row 82 is past the range.
        QCOMPARE(cot("G3", "NGAY_VAO").toDate(), QDate(2011, 1, 1));
    }

    void basicSalaries()
    {
        // Every employee starts with salary 1, so a value still at 1 shows that its row was not
        // written.
        QStringList lenh;
        for (const char *id : {"L6", "L7", "L78", "L79", "LX"})
            lenh << QStringLiteral("insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, LUONG_CO_BAN) values ('%1', 'x', 1)")
                        .arg(QLatin1String(id));
        QCOMPARE(TestDb::exec(lenh), QString());
        // The rows read run from 7 to 78. L6 on row 6 and L79 on row 79 keep their 1, while L7 and
        // L78 are written, which gives the count of 2. LX on row 40 holds text in column E and is
        // reported.
        const QString file = taoWorkbook(m_dir.path(), QStringLiteral("Luong"),
                                         {{6, {{2, "L6"}, {5, 600}}},
                                          {7, {{2, "L7"}, {5, 7000000}}},
                                          {40, {{2, "LX"}, {5, "nhiều"}}},
                                          {78, {{2, "L78"}, {5, 7800000}}},
                                          {79, {{2, "L79"}, {5, 790}}}});
        NhanVien nv;
        const KetQuaNhap kq = nv.nhapLuongCoBan(file);
        QCOMPARE(kq.soDongDaNhap, 2);
        QCOMPARE(kq.boQua.size(), 1);
        QVERIFY(kq.boQua.first().startsWith("Dòng 40: cột E (lương cơ bản): \"nhiều\""));
        QCOMPARE(cot("L6", "LUONG_CO_BAN").toInt(), 1);
        QCOMPARE(cot("L7", "LUONG_CO_BAN").toInt(), 7000000);
        QCOMPARE(cot("LX", "LUONG_CO_BAN").toInt(), 1);
        QCOMPARE(cot("L78", "LUONG_CO_BAN").toInt(), 7800000);
        QCOMPARE(cot("L79", "LUONG_CO_BAN").toInt(), 1);
    }

    void newEmployeesFromSheet()
    {
        // Columns by position: B is the department, C the id, D the name, E the position, L the
        // birth date, T the training flag, AA the gender and AL the email. M2's row gives only the
        // first three.
        Dong a{{2, "PB1"}, {3, "M1"}, {4, "Mới Một"}, {5, 1}, {12, QDate(1991, 2, 3)}, {20, 1}, {27, "Nam"},
               {38, "m1@x"}};
        Dong b{{2, "PB2"}, {3, "M2"}, {4, "Mới Hai"}};
        Dong khongMa{{2, "PB1"}, {4, "Không mã"}};
        // Row 85 repeats M2, but the only message is for row 6, while a stored id is otherwise
        // reported ("đã có nhân viên mã"). So row 85 is not read, and the 2 stored rows are rows 5
        // and 84.
        const QString file = taoWorkbook(m_dir.path(), QStringLiteral("NV"), {{5, a}, {6, khongMa}, {84, b}, {85, b}});
        NhanVien nv;
        const KetQuaNhap kq = nv.themTuExcel(file);
        QCOMPARE(kq.soDongDaNhap, 2);
        QCOMPARE(kq.boQua, QStringList{QStringLiteral("Dòng 6: không có mã nhân viên")});
        QSqlQuery q(QStringLiteral("select NHANVIENID from NHAN_VIEN order by NHANVIENID"));
        QStringList ma;
        while (q.next())
            ma << q.value(0).toString();
        QCOMPARE(ma, (QStringList{"M1", "M2"}));
        QCOMPARE(cot("M1", "NGAY_SINH").toDate(), QDate(1991, 2, 3));
        QCOMPARE(cot("M1", "CHUCVUID").toInt(), 1);
        QCOMPARE(cot("M1", "KHONG_QUA_DAO_TAO").toInt(), 1);
        QCOMPARE(cot("M1", "EMAIL").toString(), QStringLiteral("m1@x"));
        // TEN_NGAN_HANG gets a value even though the sheet has no cell for it, and M2's birth date
        // stays NULL.
        QVERIFY(!cot("M1", "TEN_NGAN_HANG").toString().isEmpty());
        QVERIFY(cot("M2", "NGAY_SINH").isNull());
    }

    // A bad value skips its row whole, named with the reason; the good row
    // beside it is stored.
    void badValuesSkipTheRow_data()
    {
        QTest::addColumn<int>("nhap"); // 0 basic salaries, 1 birth and start dates, 2 new employees
        QTest::addColumn<int>("cotSai");
        QTest::addColumn<QVariant>("giaTri");
        QTest::addColumn<QString>("lyDo");
        const QDate mai = QDate::currentDate().addDays(1);
        // Each row names the importer, the column it spoils, the bad value and a piece of the
        // expected message. Salaries must be whole numbers from 1 up, ids at most 100 characters,
        // birth dates from 01/01/1900 to today, the training flag 0 or 1, and gender at most 10
        // characters. A 256-character name and an id already stored are refused too.
        QTest::newRow("negative salary") << 0 << 5 << QVariant(-5000000) << "cột E (lương cơ bản): \"-5000000\"";
        QTest::newRow("salary 0") << 0 << 5 << QVariant(0) << "ngoài khoảng 1 đến";
        QTest::newRow("salary with decimals") << 0 << 5 << QVariant(12345.5) << "không phải số nguyên";
        QTest::newRow("id wider than its column") << 0 << 2 << QVariant(QString(101, QLatin1Char('L'))) << "dài hơn 100";
        QTest::newRow("born 1800") << 1 << 8 << QVariant("1/1/1800") << "cột H (ngày sinh): \"1/1/1800\" ngoài khoảng";
        QTest::newRow("born tomorrow") << 1 << 8 << QVariant(mai) << "ngoài khoảng 01/01/1900 đến";
        QTest::newRow("started 2099") << 1 << 7 << QVariant(QDate(2099, 1, 1)) << "cột G (ngày vào)";
        QTest::newRow("no such day") << 1 << 7 << QVariant("30/2/2016") << "không phải ngày";
        QTest::newRow("name wider than its column")
            << 2 << 4 << QVariant(QString(256, QLatin1Char('a'))) << "cột D (họ và tên)";
        QTest::newRow("flag 2") << 2 << 20 << QVariant(2) << "cột T (không qua đào tạo): \"2\" ngoài khoảng 0 đến 1";
        QTest::newRow("position as text") << 2 << 5 << QVariant("trưởng phòng") << "không phải số nguyên";
        QTest::newRow("birth date as words") << 2 << 12 << QVariant("mười tháng ba") << "cột L (ngày sinh)";
        QTest::newRow("gender wider than its column") << 2 << 27 << QVariant("không xác định") << "dài hơn 10";
        QTest::newRow("id already stored") << 2 << 3 << QVariant("G1") << "đã có nhân viên mã G1";
    }
    void badValuesSkipTheRow()
    {
        QFETCH(int, nhap);
        QFETCH(int, cotSai);
        QFETCH(QVariant, giaTri);
        QFETCH(QString, lyDo);
        QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, NGAY_SINH, NGAY_VAO, LUONG_CO_BAN) values "
                               "('G1', 'a', '1980-01-01', '2010-01-01', 100), "
                               "('G2', 'b', '1981-01-01', '2011-01-01', 200)"}),
                 QString());
        // The first row of the range holds the bad value, the next a good one.
        const int dau = nhap == 0 ? 7 : nhap == 1 ? 4 : 5;
        Dong sai, tot;
        if (nhap == 0) {
            sai = {{2, "G1"}, {5, 5000000}};
            tot = {{2, "G2"}, {5, 6000000}};
        } else if (nhap == 1) {
            sai = {{2, "G1"}, {7, QDate(2015, 1, 1)}, {8, QDate(1990, 1, 1)}};
            tot = {{2, "G2"}, {7, QDate(2016, 1, 1)}, {8, QDate(1991, 1, 1)}};
        } else {
            sai = {{2, "PB1"}, {3, "M1"}, {4, "Mới Một"}};
            tot = {{2, "PB1"}, {3, "M2"}, {4, "Mới Hai"}};
        }
        // The bad value replaces one cell of the first row, so that row otherwise matches the good
        // one beside it.
        sai[cotSai] = giaTri;
        const QString file = taoWorkbook(m_dir.path(), nhap == 0 ? QStringLiteral("Luong")
                                                       : nhap == 1 ? QStringLiteral("Goc") : QStringLiteral("NV"),
                                         {{dau, sai}, {dau + 1, tot}});
        NhanVien nv;
        // Each importer gets the same sheet name it was given in its earlier test in this file.
        const KetQuaNhap kq = nhap == 0   ? nv.nhapLuongCoBan(file)
                              : nhap == 1 ? nv.nhapNgaySinhNgayVao(file)
                                          : nv.themTuExcel(file);
        QCOMPARE(kq.soDongDaNhap, 1);
        QCOMPARE(kq.boQua.size(), 1);
        // The message starts with the bad row's number: 7, 4 or 5.
        QVERIFY2(kq.boQua.first().startsWith(QStringLiteral("Dòng %1: ").arg(dau)), qPrintable(kq.boQua.first()));
        QVERIFY2(kq.boQua.first().contains(lyDo), qPrintable(kq.boQua.first()));
        // Nothing of the bad row; the good one stored.
        QCOMPARE(cot("G1", "concat_ws('|', NGAY_SINH, NGAY_VAO, LUONG_CO_BAN)").toString(),
                 QStringLiteral("1980-01-01|2010-01-01|100"));
        // concat_ws above joins G1's three seeded values with '|', so one comparison shows that
        // none of them changed. The good row is then checked: G2's salary becomes 6000000, its
        // start date becomes 2016, or, for new employees, exactly one id besides G1 and G2 is
        // stored, namely M2.
        if (nhap == 0)
            QCOMPARE(cot("G2", "LUONG_CO_BAN").toInt(), 6000000);
        if (nhap == 1)
            QCOMPARE(cot("G2", "NGAY_VAO").toDate(), QDate(2016, 1, 1));
        if (nhap == 2) {
            QSqlQuery q(QStringLiteral("select count(*) from NHAN_VIEN where NHANVIENID not in ('G1', 'G2')"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QVERIFY(cot("M2", "NHANVIENID").isValid());
        }
    }

private:
    // Temporary folder for every workbook this test object writes; QTemporaryDir removes it when
    // the object is destroyed.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestStaffLists)
#include "tst_staff_lists.moc"
