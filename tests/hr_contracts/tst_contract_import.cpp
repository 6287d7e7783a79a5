// The contract workbook import against the real database, with workbooks
// written by QXlsx::Document into a temporary folder.
#include "recordfixture.h"
#include "hopdong.h"
#include "testdb.h"
#include "xlsxdocument.h"
#include "xlsxzip.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An empty workbook with the named sheets: the workbook layer writes one
// sheet, which is copied once per name.
bool taoSo(const QString &tep, const QStringList &tenTrang)
{
    {
        // The document is written in its own scope, so it is gone before the archive opens the
        // same file.
        QXlsx::Document doc;
        doc.write(1, 1, QStringLiteral("x"));
        if (!doc.saveAs(tep))
            return false;
    }
    QXlsx::ZipArchive zip;
    if (!zip.read(tep))
        return false;
    // The single sheet's XML becomes the content of every sheet that is written.
    const QByteArray trang = zip.data(QStringLiteral("xl/worksheets/sheet1.xml"));
    QByteArray sheets = "<sheets>", rels, ct;
    for (int i = 1; i <= tenTrang.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        // Sheet n is named from the list and linked by relationship id "rS" plus n, which must
        // match the Relationship Id and the sheetN.xml target below; {"2016","HD2"} gives
        // sheet1.xml with rS1 and sheet2.xml with rS2.
        sheets += "<sheet name=\"" + tenTrang.at(i - 1).toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rS" + n + "\"/>";
        rels += "<Relationship Id=\"rS" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" + n + ".xml\"/>";
        ct += "<Override PartName=\"/xl/worksheets/sheet" + n +
              ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        zip.setData(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i), trang);
    }
    sheets += "</sheets>";
    QString wb = QString::fromUtf8(zip.data(QStringLiteral("xl/workbook.xml")));
    // The whole sheets element is replaced, so only the listed names remain.
    wb.replace(QRegularExpression(QStringLiteral("<sheets>.*</sheets>")), QString::fromUtf8(sheets));
    zip.setData(QStringLiteral("xl/workbook.xml"), wb.toUtf8());
    QString r = QString::fromUtf8(zip.data(QStringLiteral("xl/_rels/workbook.xml.rels")));
    // Old worksheet relationships and content-type overrides are removed before the new ones go
    // in, so each sheet is listed once. All other entries are kept.
    r.remove(QRegularExpression(QStringLiteral("<Relationship [^>]*worksheets/[^>]*/>")));
    r.replace(QStringLiteral("</Relationships>"), QString::fromUtf8(rels) + QStringLiteral("</Relationships>"));
    zip.setData(QStringLiteral("xl/_rels/workbook.xml.rels"), r.toUtf8());
    QString c = QString::fromUtf8(zip.data(QStringLiteral("[Content_Types].xml")));
    c.remove(QRegularExpression(QStringLiteral("<Override [^>]*/xl/worksheets/[^>]*/>")));
    c.replace(QStringLiteral("</Types>"), QString::fromUtf8(ct) + QStringLiteral("</Types>"));
    zip.setData(QStringLiteral("[Content_Types].xml"), c.toUtf8());
    return zip.write(tep);
}

} // namespace

class TestContractImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void threeSheets();
    void missingSheet();
    void badValuesSkipTheRow_data();
    void badValuesSkipTheRow();
};

void TestContractImport::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestContractImport::cleanupTestCase() { TestDb::clear({"HOP_DONG", "NHAN_VIEN"}); }

void TestContractImport::init()
{
    // Five employees start with basic 1000 and time salary 1000|2000 as seen below, so a changed
    // salary shows a row was applied. The stored contract "CU" gives the workbook a key that
    // collides.
    QCOMPARE(TestDb::clear({"HOP_DONG", "NHAN_VIEN"}), QString());
    QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, LUONG_CO_BAN, LUONG_THOI_GIAN) values "
                           "('NV007', 'A', 1000, 2000), ('NV008', 'B', 1000, 2000), ('NV009', 'C', 1000, 2000), "
                           "('NV010', 'D', 1000, 2000), ('NV011', 'E', 1000, 2000)",
                           "insert into HOP_DONG (HOPDONGID, NHANVIENID) values ('CU', 'NV010')"}),
             QString());
}

void TestContractImport::threeSheets()
{
    // On sheet "2016" the employee is in column B and the key in column F, with rows starting at
    // 2. On "HD2" and "HD3" they are in columns A and B, with rows starting at 3. Rows 34 and 41
    // lie past each sheet's read range and are ignored.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tep = dir.filePath(QStringLiteral("hop_dong.xlsx"));
    QVERIFY(taoSo(tep, {"2016", "HD2", "HD3"}));
    {
        QXlsx::Document doc(tep);
        QCOMPARE(doc.sheetNames(), QStringList({"2016", "HD2", "HD3"}));
        QVERIFY(doc.selectSheet(QStringLiteral("2016")));
        doc.write(1, 2, QStringLiteral("Mã NV"));
        // Row 2: text id, a date cell and "d/M/yyyy" texts, salaries.
        doc.write(2, 2, QStringLiteral("NV007"));
        doc.write(2, 6, QStringLiteral("HD-2016-1"));
        doc.write(2, 7, QDate(2016, 1, 5));
        // Texts are read as d/M/yyyy, so "5/2/2016" is 5 February, as HOC_VIEC_DEN shows.
        doc.write(2, 8, QStringLiteral("5/2/2016"));
        doc.write(2, 9, QStringLiteral("6/2/2016"));
        doc.write(2, 10, QStringLiteral("5/4/2016"));
        doc.write(2, 11, QStringLiteral("5/1/2016"));
        doc.write(2, 12, QDate(2017, 1, 4));
        doc.write(2, 17, QStringLiteral("Cao đẳng"));
        // Columns S, T and U hold trial, time and basic salary; V holds the insurance text stored
        // as written.
        doc.write(2, 19, 4000000);
        doc.write(2, 20, 7000000);
        doc.write(2, 21, 6000000);
        doc.write(2, 22, QStringLiteral("630000"));
        // Row 3 empty; row 4: no salary cells; row 5: a key already stored.
        doc.write(4, 2, QStringLiteral("NV011"));
        doc.write(4, 6, QStringLiteral("HD-2016-2"));
        doc.write(5, 2, QStringLiteral("NV010"));
        doc.write(5, 6, QStringLiteral("CU"));
        doc.write(5, 21, 9999999);
        // Row 34 is past the range.
        doc.write(34, 2, QStringLiteral("NV009"));
        doc.write(34, 6, QStringLiteral("HD-2016-34"));

        QVERIFY(doc.selectSheet(QStringLiteral("HD2")));
        doc.write(3, 1, QStringLiteral("NV008"));
        doc.write(3, 2, QStringLiteral("HD-2-1"));
        doc.write(3, 4, QStringLiteral("Giám đốc"));
        doc.write(3, 10, QStringLiteral("12 Lê Lợi, Hà Nội"));
        doc.write(3, 11, QStringLiteral("1/3/2017"));
        doc.write(3, 12, QStringLiteral("28/2/2019"));
        doc.write(3, 13, 8000000);
        doc.write(3, 14, 7000000);
        doc.write(3, 16, 735000);
        doc.write(41, 1, QStringLiteral("NV009"));
        doc.write(41, 2, QStringLiteral("HD-2-41"));

        QVERIFY(doc.selectSheet(QStringLiteral("HD3")));
        doc.write(3, 1, QStringLiteral("NV009"));
        doc.write(3, 2, QStringLiteral("HD-3-1"));
        doc.write(3, 11, QStringLiteral("1/3/2019"));
        doc.write(3, 12, 9500000);
        doc.write(3, 13, 8500000);
        QVERIFY(doc.saveAs(tep));
    }

    HopDong h;
    const KetQuaNhap kq = h.nhapExcel(tep);
    // Four rows are stored: 2016 rows 2 and 4, and the first rows of HD2 and HD3. Row 5 is skipped
    // with a message of the form "Trang 2016 dòng 5:" that names the colliding key.
    QCOMPARE(kq.soDongDaNhap, 4);
    QCOMPARE(kq.boQua.size(), 1);
    QVERIFY2(kq.boQua.first().startsWith(QStringLiteral("Trang 2016 dòng 5:")), qPrintable(kq.noiDung()));
    QVERIFY2(kq.boQua.first().contains(QStringLiteral("CU")), qPrintable(kq.noiDung()));

    QSqlQuery q(QStringLiteral("select NHANVIENID, TU_NGAY, DEN_NGAY, TRINH_DO_NLD, BH_NLD_NOP, LUONG_THOI_GIAN, "
                               "LUONG_CO_BAN, THU_TU_HOP_DONG from HOP_DONG where HOPDONGID = 'HD-2016-1'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("NV007"));
    QCOMPARE(q.value(1).toDate(), QDate(2016, 1, 5));
    QCOMPARE(q.value(2).toDate(), QDate(2017, 1, 4));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Cao đẳng"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("630000"));
    QCOMPARE(q.value(5).toInt(), 7000000);
    QCOMPARE(q.value(6).toInt(), 6000000);
    QCOMPARE(q.value(7).toInt(), 1);
    QCOMPARE(TestFixture::giaTri("select concat_ws('|', HOC_VIEC_TU, HOC_VIEC_DEN, THU_VIEC_TU, THU_VIEC_DEN, LUONG_THU_VIEC, "
                    "LUONG_THOI_GIAN, LUONG_CO_BAN) from NHAN_VIEN where NHANVIENID = 'NV007'")
                 .toString(),
             QStringLiteral("2016-01-05|2016-02-05|2016-02-06|2016-04-05|4000000|7000000|6000000"));
    // No salary cells: the employee keeps its salaries.
    QCOMPARE(TestFixture::giaTri("select concat(LUONG_CO_BAN, '|', LUONG_THOI_GIAN) from NHAN_VIEN where NHANVIENID = 'NV011'")
                 .toString(),
             QStringLiteral("1000|2000"));
    // On HD2, column N (14) is the basic and column M (13) the time salary, so NV008 gets
    // 7000000|8000000. The end date comes from column L.
    QCOMPARE(TestFixture::giaTri("select concat(LUONG_CO_BAN, '|', LUONG_THOI_GIAN) from NHAN_VIEN where NHANVIENID = 'NV008'")
                 .toString(),
             QStringLiteral("7000000|8000000"));
    // The stored key failed its row: the employee is unchanged.
    QCOMPARE(TestFixture::giaTri("select LUONG_CO_BAN from NHAN_VIEN where NHANVIENID = 'NV010'").toInt(), 1000);

    QCOMPARE(TestFixture::giaTri("select concat_ws('|', DIA_CHI_NLD, CHUC_VU, TU_NGAY, DEN_NGAY, BH_NLD_NOP, THU_TU_HOP_DONG) "
                    "from HOP_DONG where HOPDONGID = 'HD-2-1'")
                 .toString(),
             QStringLiteral("12 Lê Lợi, Hà Nội|Giám đốc|2017-03-01|2019-02-28|735000|2"));
    // HD3 has no end date, so DEN_NGAY is NULL. Its columns L and M set the time and basic salary.
    QCOMPARE(TestFixture::giaTri("select concat_ws('|', ifnull(DEN_NGAY, 'null'), LUONG_THOI_GIAN, LUONG_CO_BAN, THU_TU_HOP_DONG) "
                    "from HOP_DONG where HOPDONGID = 'HD-3-1'")
                 .toString(),
             QStringLiteral("null|9500000|8500000|3"));
    QCOMPARE(TestFixture::giaTri("select concat(LUONG_CO_BAN, '|', LUONG_THOI_GIAN) from NHAN_VIEN where NHANVIENID = 'NV009'")
                 .toString(),
             QStringLiteral("8500000|9500000"));
    QCOMPARE(TestFixture::giaTri("select count(*) from HOP_DONG where HOPDONGID in ('HD-2016-34', 'HD-2-41')").toInt(), 0);
    // The five contracts are CU plus the four rows imported.
    QCOMPARE(TestFixture::giaTri("select count(*) from HOP_DONG").toInt(), 5);
}

void TestContractImport::missingSheet()
{
    QTemporaryDir dir;
    const QString tep = dir.filePath(QStringLiteral("hai_trang.xlsx"));
    QVERIFY(taoSo(tep, {"2016", "HD2"}));
    {
        QXlsx::Document doc(tep);
        QVERIFY(doc.selectSheet(QStringLiteral("2016")));
        doc.write(2, 2, QStringLiteral("NV007"));
        doc.write(2, 6, QStringLiteral("K1"));
        QVERIFY(doc.selectSheet(QStringLiteral("HD2")));
        doc.write(3, 1, QStringLiteral("NV008"));
        doc.write(3, 2, QStringLiteral("K2"));
        QVERIFY(doc.saveAs(tep));
    }
    HopDong h;
    const KetQuaNhap kq = h.nhapExcel(tep);
    QCOMPARE(kq.soDongDaNhap, 2);
    // A missing sheet is listed and named in the summary, but the sheets present are still
    // imported: two rows plus CU make three.
    QCOMPARE(kq.thieuTrang, QStringList{QStringLiteral("HD3")});
    QVERIFY2(kq.noiDung().contains(QStringLiteral("Sổ không có trang: HD3.")), qPrintable(kq.noiDung()));
    QCOMPARE(TestFixture::giaTri("select count(*) from HOP_DONG").toInt(), 3);
}

void TestContractImport::badValuesSkipTheRow_data()
{
    QTest::addColumn<QString>("trang");
    QTest::addColumn<int>("cot");
    QTest::addColumn<QVariant>("giaTri");
    QTest::addColumn<QString>("lyDo");
    // Column numbers map to the letters in the reasons: 21 is U, 20 is T, 14 is N and 11 is K.
    // Each case checks one rule: the INT range, no negatives, whole numbers, real days, no date
    // before 1900, text length limits and a known employee.
    QTest::newRow("salary beyond INT") << "2016" << 21 << QVariant(3e9) << "cột U (lương cơ bản): \"3000000000\" ngoài khoảng";
    QTest::newRow("negative salary") << "2016" << 20 << QVariant(-1) << "cột T (lương thời gian): \"-1\" không được âm";
    QTest::newRow("salary with decimals") << "2016" << 21 << QVariant(12345.67) << "\"12345.67\" không phải số nguyên";
    QTest::newRow("salary as text") << "HD2" << 14 << QVariant("bảy triệu") << "cột N (lương cơ bản)";
    QTest::newRow("trial pay negative") << "2016" << 19 << QVariant(-4000000) << "không được âm";
    QTest::newRow("no such day") << "2016" << 11 << QVariant("31/2/2016") << "cột K (từ ngày): \"31/2/2016\" không phải ngày";
    QTest::newRow("date as words") << "HD3" << 11 << QVariant("hôm qua") << "không phải ngày";
    QTest::newRow("date before 1900") << "HD2" << 12 << QVariant("1/1/1800") << "ngoài khoảng";
    QTest::newRow("key wider than its column") << "HD2" << 2 << QVariant(QString(101, QLatin1Char('K'))) << "dài hơn 100 ký tự";
    QTest::newRow("level wider than its column") << "2016" << 17 << QVariant(QString(256, QLatin1Char('x'))) << "dài hơn 255 ký tự";
    QTest::newRow("unknown employee") << "HD3" << 1 << QVariant("NV999") << "không có nhân viên mã NV999";
}

// One bad value skips its row (nothing of it is stored, the employee keeps
// its pay); the good row beside it is stored.
void TestContractImport::badValuesSkipTheRow()
{
    QFETCH(QString, trang);
    QFETCH(int, cot);
    QFETCH(QVariant, giaTri);
    QFETCH(QString, lyDo);
    QTemporaryDir dir;
    const QString tep = dir.filePath(QStringLiteral("sai.xlsx"));
    // The workbook has only the tested sheet, so the two other contract sheets are reported
    // missing.
    QVERIFY(taoSo(tep, {trang}));
    const bool dau = trang == QLatin1String("2016");
    // Two rows are written from the sheet's first data row, and then the bad value overwrites one
    // cell of the first. For "HD2" and column 14, row 3 (NV007, HD-3) is skipped and row 4 (NV008,
    // HD-4) is stored.
    const int hang = dau ? 2 : 3;
    {
        QXlsx::Document doc(tep);
        for (int r : {hang, hang + 1}) {
            doc.write(r, dau ? 2 : 1, r == hang ? QStringLiteral("NV007") : QStringLiteral("NV008"));
            doc.write(r, dau ? 6 : 2, QStringLiteral("HD-%1").arg(r));
            // Column K (11) is the start date in both layouts.
            doc.write(r, 11, QStringLiteral("1/3/2017"));
            doc.write(r, dau ? 21 : 13, 6000000);
        }
        doc.write(hang, cot, giaTri);
        QVERIFY(doc.saveAs(tep));
    }
    HopDong h;
    const KetQuaNhap kq = h.nhapExcel(tep);
    QCOMPARE(kq.soDongDaNhap, 1);
    QCOMPARE(kq.boQua.size(), 1);
    QVERIFY2(kq.boQua.first().startsWith(QStringLiteral("Trang %1 dòng %2: ").arg(trang).arg(hang)),
             qPrintable(kq.boQua.first()));
    QVERIFY2(kq.boQua.first().contains(lyDo), qPrintable(kq.boQua.first()));
    // Sheets of the other contracts are named as missing.
    QCOMPARE(kq.thieuTrang.size(), 2);
    QCOMPARE(TestFixture::giaTri("select count(*) from HOP_DONG").toInt(), 2);
    // Only the good row's contract is stored, next to CU. The skipped row's employee keeps its
    // seeded 1000|2000.
    QCOMPARE(TestFixture::giaTri("select count(*) from HOP_DONG where HOPDONGID = ?", {QStringLiteral("HD-%1").arg(hang + 1)})
                 .toInt(),
             1);
    QCOMPARE(TestFixture::giaTri("select concat(LUONG_CO_BAN, '|', LUONG_THOI_GIAN) from NHAN_VIEN where NHANVIENID = 'NV007'")
                 .toString(),
             QStringLiteral("1000|2000"));
}

QTEST_MAIN(TestContractImport)
#include "tst_contract_import.moc"
