// Hostile and broken workbooks through the imports of the HR desk and the
// stock import, against the real database. Every file is made here from a
// few KB: a bomb unpacks only as far as the reader lets it, and a size the
// zip directory claims is written into its header. An import whose
// connection is lost on a row stops there.
#include "recordfixture.h"
#include "chamcong.h"
#include "cputime.h"
#include "killwhileholding.h"
#include "lostcommitanswer.h"
#include "noticerecorder.h"
#include "hopdong.h"
#include "nhanvien.h"
#include "phieuluong.h"
#include "stockimport.h"
#include "testdb.h"
#include "xlsxcellreference.h"
#include "xlsxdocument.h"
#include "xlsxzip.h"

#include <dqreconnect.h>

#include <QDir>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Period 2 is the (2, 2024, 1) row that init inserts into KY; the attendance and payroll imports
// write into it.
const int kKy = 2; // January 2024: the attendance sheet "1.2024"

// A workbook written part by part, so that any part can be made hostile.
struct SoThu {
    QString trang;            // the one sheet's name
    QByteArray hang;          // its <row> elements
    QByteArray chuoiChung;    // <si> items of xl/sharedStrings.xml (none when empty)
    QByteArray kieu;          // xl/styles.xml (none when empty)
    // These entries are added last, after the standard parts, and nothing relates them to the
    // workbook; the three media entries use this before their sizes are rewritten.
    QList<QPair<QString, QByteArray>> them; // further entries
};

// Builds an inline-string cell, so no shared strings part is needed; the text is HTML-escaped so
// that &, < or > cannot break the sheet XML. For example, chu("B9", "NV00001") gives <c r="B9"
// t="inlineStr"><is><t>NV00001</t></is></c>.
QByteArray chu(const char *o, const QString &text)
{
    return "<c r=\"" + QByteArray(o) + "\" t=\"inlineStr\"><is><t>" + text.toHtmlEscaped().toUtf8() + "</t></is></c>";
}

// Uses 15 significant digits in 'g' form, so 5000000 is written as 5000000 rather than in exponent
// form.
QByteArray so(const char *o, double n)
{
    return "<c r=\"" + QByteArray(o) + "\"><v>" + QByteArray::number(n, 'g', 15) + "</v></c>";
}

// The caller must give cells whose references are on row r, since nothing here checks that they
// match.
QByteArray dong(int r, const QByteArray &o)
{
    return "<row r=\"" + QByteArray::number(r) + "\">" + o + "</row>";
}

// Writes the smallest package the readers accept: content types, the root relationship, a workbook
// with one sheet named s.trang, and that sheet. Shared strings and styles are written and related
// only when they are non-empty. Returns what ZipArchive::write reports.
bool ghi(const QString &tep, const SoThu &s)
{
    const QByteArray ns = "http://schemas.openxmlformats.org/";
    // The workbook relationships stay open here so that rId2 and rId3 can be appended before they
    // are closed below.
    QByteArray rels = "<Relationships xmlns=\"" + ns + "package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"" + ns + "officeDocument/2006/relationships/worksheet\" "
                      "Target=\"worksheets/sheet1.xml\"/>";
    QByteArray types = "<Types xmlns=\"" + ns + "package/2006/content-types\">"
                       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    QXlsx::ZipArchive zip;
    zip.setData(QStringLiteral("[Content_Types].xml"), types);
    zip.setData(QStringLiteral("_rels/.rels"),
                "<Relationships xmlns=\"" + ns + "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + ns
                    + "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.setData(QStringLiteral("xl/workbook.xml"),
                "<workbook xmlns=\"" + ns + "spreadsheetml/2006/main\" xmlns:r=\"" + ns
                    + "officeDocument/2006/relationships\"><sheets><sheet name=\"" + s.trang.toUtf8()
                    + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    zip.setData(QStringLiteral("xl/worksheets/sheet1.xml"),
                "<worksheet xmlns=\"" + ns + "spreadsheetml/2006/main\"><sheetData>" + s.hang
                    + "</sheetData></worksheet>");
    if (!s.chuoiChung.isEmpty()) {
        rels += "<Relationship Id=\"rId2\" Type=\"" + ns
                + "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        zip.setData(QStringLiteral("xl/sharedStrings.xml"),
                    "<sst xmlns=\"" + ns + "spreadsheetml/2006/main\">" + s.chuoiChung + "</sst>");
    }
    if (!s.kieu.isEmpty()) {
        rels += "<Relationship Id=\"rId3\" Type=\"" + ns + "officeDocument/2006/relationships/styles\" "
                "Target=\"styles.xml\"/>";
        zip.setData(QStringLiteral("xl/styles.xml"), s.kieu);
    }
    zip.setData(QStringLiteral("xl/_rels/workbook.xml.rels"), rels + "</Relationships>");
    for (const auto &e : s.them)
        zip.setData(e.first, e.second);
    return zip.write(tep);
}

// Zip header fields are little-endian, so the bytes 01 00 00 00 read as 1.
quint32 so32(const QByteArray &b, int at)
{
    return quint32(uchar(b.at(at))) | quint32(uchar(b.at(at + 1))) << 8 | quint32(uchar(b.at(at + 2))) << 16
        | quint32(uchar(b.at(at + 3))) << 24;
}

int so16(const QByteArray &b, int at) { return uchar(b.at(at)) | uchar(b.at(at + 1)) << 8; }

void datSo32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// Calls f(local, offset) for the local header ("PK\3\4", local true) and
// the central directory entry ("PK\1\2") of the entry.
void moiTieuDe(QByteArray &b, const QByteArray &ten, const std::function<void(bool local, int at)> &f)
{
    // Scans for every "PK" signature. The bound of 46 bytes keeps a whole central directory header
    // readable; a local header needs 30. The loop ends at the first "PK" within 46 bytes of the
    // end. The file name sits after the fixed part, and its length is at offset 26 in a local
    // header and at offset 28 in a central entry.
    for (int at = 0; (at = b.indexOf("PK", at)) >= 0 && at + 46 < b.size(); ++at) {
        const char c2 = b.at(at + 2), c3 = b.at(at + 3);
        if (c2 == 3 && c3 == 4 && b.mid(at + 30, so16(b, at + 26)) == ten)
            f(true, at);
        else if (c2 == 1 && c3 == 2 && b.mid(at + 46, so16(b, at + 28)) == ten)
            f(false, at);
    }
}

// The edited buffer is written back over the file from its start without truncating, so f must
// keep the buffer's size; both callers only overwrite bytes. Returns false when the open fails or
// the write is short.
bool sua(const QString &tep, const std::function<void(QByteArray &)> &f)
{
    QFile file(tep);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray b = file.readAll();
    f(b);
    file.seek(0);
    return file.write(b) == b.size();
}

// The zip directory claims `size` bytes unpacked for the entry.
bool khaiKichThuoc(const QString &tep, const QByteArray &ten, quint32 size)
{
    return sua(tep, [&](QByteArray &b) {
        // The uncompressed size is at offset 22 in a local header and at offset 24 in a central
        // entry; both are changed so the two records agree on the claimed size.
        moiTieuDe(b, ten, [&](bool local, int at) { datSo32(b, at + (local ? 22 : 24), size); });
    });
}

// Some bytes in the middle of the entry's compressed data changed.
bool lamHong(const QString &tep, const QByteArray &ten)
{
    return sua(tep, [&](QByteArray &b) {
        moiTieuDe(b, ten, [&](bool local, int at) {
            if (!local)
                return;
            // Data starts after the 30-byte fixed header, the name and the extra field; the
            // compressed size n is read from offset 18.
            const int data = at + 30 + so16(b, at + 26) + so16(b, at + 28);
            const int n = int(so32(b, at + 18));
            // Inverts at most six bytes from the middle of the data: with n = 100 it inverts bytes
            // 50 to 55, and with n = 4 only bytes 2 and 3.
            for (int i = n / 2; i < n / 2 + 6 && i < n; ++i)
                b[data + i] = char(~uchar(b.at(data + i)));
        });
    });
}

// One import path: its sheet, a good row for it, and the call.
struct DuongNhap {
    // ten is the key used by duongNhap and by the data rows' duong column.
    QString ten;
    QString trang;
    QByteArray hang;
    std::function<KetQuaNhap(const QString &)> chay;
};

// There are ten paths. Each one builds its importer inside its own lambda, so every call to chay
// starts from a new object. The rows use the sheet names and cells that goodRowsAreImported proves
// each import accepts.
QList<DuongNhap> cacDuongNhap()
{
    return {
        {"cham cong", "1.2024", dong(9, chu("B9", "NV00001") + chu("AA9", "KP")),
         [](const QString &t) { ChamCong c(kKy); return c.nhapExcel(t, kKy, 100, 27); }},
        {"thuong", "THUONGKK", dong(10, chu("B10", "NV00001") + so("E10", 1000)),
         [](const QString &t) { PhieuLuong p; return p.nhapThuong(t, kKy, 34); }},
        {"thuong le", "THUONGLE", dong(10, chu("B10", "NV00001") + so("G10", 1000)),
         [](const QString &t) { PhieuLuong p; return p.nhapThuongLe(t, kKy, 34); }},
        {"tam ung", "TAMUNG", dong(8, chu("C8", "NV00001") + so("F8", 1000)),
         [](const QString &t) { PhieuLuong p; return p.nhapTamUng(t, kKy, 34); }},
        {"tam ung dot 1", "TAMUNGD1", dong(8, chu("C8", "NV00001") + so("F8", 1000)),
         [](const QString &t) { PhieuLuong p; return p.nhapTamUngDot1(t, kKy, 34); }},
        {"hop dong", "2016", dong(2, chu("B2", "NV00001") + chu("F2", "HD-X") + so("U2", 5000000)),
         [](const QString &t) { HopDong h; return h.nhapExcel(t); }},
        {"ngay sinh", "Goc", dong(4, chu("B4", "NV00001") + chu("H4", "1/2/1990")),
         [](const QString &t) { NhanVien n; return n.nhapNgaySinhNgayVao(t); }},
        {"luong co ban", "Luong", dong(7, chu("B7", "NV00001") + so("E7", 5000000)),
         [](const QString &t) { NhanVien n; return n.nhapLuongCoBan(t); }},
        {"nhan vien moi", "NV", dong(5, chu("B5", "PB00001") + chu("C5", "NV00099") + chu("D5", "Mới")),
         [](const QString &t) { NhanVien n; return n.themTuExcel(t); }},
        {"ton kho", "TONT6", dong(2, chu("B2", "VT001") + so("F2", 5)),
         [](const QString &t) { return importStockSheet(t); }},
    };
}

DuongNhap duongNhap(const QString &ten)
{
    for (const DuongNhap &d : cacDuongNhap())
        if (d.ten == ten)
            return d;
    // qFatal does not return, so an unknown name ends the run; the return that follows only
    // satisfies the compiler.
    qFatal("no import %s", qPrintable(ten));
    return {};
}

// What the imports could write, as the server sums it up.
QString tongBang()
{
    // CHECKSUM TABLE returns one row per listed table, with its name and checksum. The joined
    // "name=sum" string differs before and after an import exactly when one of these tables'
    // contents differ.
    QSqlQuery q(QStringLiteral("checksum table NHAN_VIEN, HOP_DONG, THUONG, THUONG_LE, TAM_UNG, TAM_UNGD1, "
                               "CHAMCONG, PHIEU_LUONG, phk_ton_kho"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestHostileWorkbooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void goodRowsAreImported();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void sameMessageInEveryImport();
    void missingSheetStopsTheImport();
    void attendanceImportFollowsTheCells();
    void lostConnectionStopsTheImport_data();
    void lostConnectionStopsTheImport();
    void answerLostAtARowsCommit_data();
    void answerLostAtARowsCommit();

private:
    // Every workbook is written inside m_dir, which QTemporaryDir removes along with its contents.
    QString tep(const QString &ten) const { return m_dir.filePath(ten); }
    QTemporaryDir m_dir;
};

void TestHostileWorkbooks::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestFixture::moCsdl());
    QVERIFY(m_dir.isValid());
}

// Qt Test runs this before every test function, and goodRowsAreImported also calls it once per
// path. It seeds periods 1 and 2, department PB00001, employee NV00001 with base salary 1000 and
// item VT001 with stock 1. It then stores a default attendance record for NV00001 in period 2.
void TestHostileWorkbooks::init()
{
    QCOMPARE(TestDb::clear({"PHIEU_LUONG", "THUONG", "THUONG_LE", "TAM_UNG", "TAM_UNGD1", "CHAMCONG", "HOP_DONG",
                            "NHAN_VIEN", "PHONG_BAN", "KY", "phk_ton_kho", "dc_danh_muc_vtpt"}),
             QString());
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (1, 2023, 12, 'T12'), "
                           "(2, 2024, 1, 'T1')",
                           "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB00001', 'Hành chính')",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, LUONG_CO_BAN, NGAY_VAO) values "
                           "('NV00001', 'Nguyễn Văn An', 'PB00001', 1000, '2015-01-01')",
                           "insert into dc_danh_muc_vtpt (ID, MA) values (1, 'VT001')",
                           "insert into phk_ton_kho (HANG_HOA_ID, SL_TON) values (1, 1)"}),
             QString());
    // Drops any trigger left behind when a lostConnectionStopsTheImport run failed before its own
    // drop.
    QCOMPARE(TestDb::exec({"drop trigger if exists NHAP_MAT_KET_NOI"}), QString());
    // The login gives chamCong rights on PB00001, which is the department of the seeded employee.
    TestFixture::dangNhap(QStringLiteral("nhansu"), QStringLiteral("Nhân Sự"),
                          {QJsonObject{{"chamCong", QJsonObject{{"PB00001", "Hành chính"}}}}});
    ChamCong c(kKy);
    c.taoCongMacDinh();
    c.nhanVienId = QStringLiteral("NV00001");
    c.tinhToan();
    QVERIFY(c.them());
}

// Each import path stores its good row: what the hostile files hold besides.
void TestHostileWorkbooks::goodRowsAreImported()
{
    // Each path gets fresh tables, because an earlier import would already have changed the rows
    // that the checksums compare.
    for (const DuongNhap &d : cacDuongNhap()) {
        init();
        const QString t = tep(QStringLiteral("tot.xlsx"));
        QVERIFY(ghi(t, {d.trang, d.hang, {}, {}, {}}));
        const QString truoc = tongBang();
        const KetQuaNhap kq = d.chay(t);
        // Success here means no error, nothing skipped and exactly one row imported.
        QVERIFY2(kq.loi.isEmpty() && kq.boQua.isEmpty() && kq.soDongDaNhap == 1,
                 qPrintable(d.ten + QStringLiteral(": ") + kq.noiDung()));
        QVERIFY2(tongBang() != truoc, qPrintable(d.ten));
    }
}

void TestHostileWorkbooks::hostileFilesAreRefused_data()
{
    QTest::addColumn<QString>("duong");
    QTest::addColumn<QStringList>("phaiCo");
    // Each row names an import path and fragments its error must contain; each path is used once,
    // so every import meets one kind of hostile file.
    QTest::newRow("not a workbook") << "cham cong" << QStringList{"tệp không phải sổ Excel"};
    QTest::newRow("compressed beyond any workbook") << "thuong" << QStringList{"xl/worksheets/sheet1.xml", "200 lần"};
    QTest::newRow("entry claims 600 MiB") << "tam ung" << QStringList{"xl/worksheets/sheet1.xml", "512 MiB", "một phần"};
    // Three entries each claim 200 MiB; each stays below the 512 MiB in the expected message, but
    // their 600 MiB total exceeds it.
    QTest::newRow("entries claim 600 MiB") << "tam ung dot 1" << QStringList{"512 MiB", "cả sổ"};
    // 40,000 characters is more than the 32,767 in the expected message.
    QTest::newRow("cell of 40,000 characters") << "hop dong" << QStringList{"ô Z2", "32.767 ký tự"};
    // 1,048,577 is one row past the 1,048,576 rows in the expected message.
    QTest::newRow("row 1,048,577") << "ngay sinh" << QStringList{"hàng 1.048.577", "1.048.576 hàng"};
    QTest::newRow("damaged entry") << "luong co ban" << QStringList{"xl/worksheets/sheet1.xml", "bị hỏng"};
    QTest::newRow("shared string out of range") << "thuong le" << QStringList{"chuỗi dùng chung số 5", "1 chuỗi"};
    QTest::newRow("styles nested 100,000 deep") << "nhan vien moi" << QStringList{"xl/styles.xml", "256 cấp"};
    // Column XFE is 16,385, one past the last column XFD (16,384).
    QTest::newRow("column 16,385") << "ton kho" << QStringList{"16.384 cột"};
}

void TestHostileWorkbooks::hostileFilesAreRefused()
{
    QFETCH(QString, duong);
    QFETCH(QStringList, phaiCo);
    const DuongNhap d = duongNhap(duong);
    // Each data row writes its own file, named from its tag with spaces turned into underscores.
    const QString t = tep(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))
                          + QStringLiteral(".xlsx"));
    const QByteArray tag = QTest::currentDataTag();
    SoThu s{d.trang, d.hang, {}, {}, {}};
    if (tag == "compressed beyond any workbook") {
        // Adds 4 << 20 = 4,194,304 newline bytes, which compress to a few KB.
        s.hang += QByteArray(4 << 20, '\n');
    } else if (tag == "entries claim 600 MiB") {
        for (const char *ten : {"xl/media/a.bin", "xl/media/b.bin", "xl/media/c.bin"})
            s.them << qMakePair(QString::fromLatin1(ten), QByteArray("x"));
    } else if (tag == "cell of 40,000 characters") {
        // The contract row is row 2, so the Z2 cell is put into that row before its closing tag.
        s.hang.replace("</row>", chu("Z2", QString(40000, QLatin1Char('a'))) + "</row>");
    } else if (tag == "row 1,048,577") {
        s.hang += dong(1048577, so("A1048577", 1));
    } else if (tag == "shared string out of range") {
        s.chuoiChung = "<si><t>một</t></si>";
        // The thuong le row is row 10; its added C10 cell asks for shared string 5 when only index
        // 0 exists.
        s.hang.replace("</row>", "<c r=\"C10\" t=\"s\"><v>5</v></c></row>");
    } else if (tag == "styles nested 100,000 deep") {
        // Only the repeated short tags make this part large, so it compresses to a small entry.
        s.kieu = "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000) + "</styleSheet>";
    } else if (tag == "column 16,385") {
        s.hang += dong(3, so("XFE3", 1));
    }
    // Plain bytes with no zip structure at all.
    if (tag == "not a workbook") {
        QFile f(t);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no workbook");
    } else {
        QVERIFY(ghi(t, s));
    }
    // Sizes are rewritten after ghi, since ZipArchive writes the true sizes; 600u << 20 is
    // 629,145,600 bytes.
    if (tag == "entry claims 600 MiB")
        QVERIFY(khaiKichThuoc(t, "xl/worksheets/sheet1.xml", 600u << 20));
    if (tag == "entries claim 600 MiB")
        for (const char *ten : {"xl/media/a.bin", "xl/media/b.bin", "xl/media/c.bin"})
            QVERIFY(khaiKichThuoc(t, ten, 200u << 20));
    if (tag == "damaged entry")
        QVERIFY(lamHong(t, "xl/worksheets/sheet1.xml"));
    // The file must stay under 64 KiB, so whatever is refused comes from headers and compression,
    // not from bytes actually on disk.
    QVERIFY2(QFileInfo(t).size() < 64 * 1024, qPrintable(QString::number(QFileInfo(t).size())));

    const QString truoc = tongBang();
    const KetQuaNhap kq = d.chay(t);
    const QString loi = kq.loi;
    // Every refusal starts with the same prefix, followed by the native path and ": ".
    QVERIFY2(loi.startsWith(QStringLiteral("Không đọc được sổ Excel ") + QDir::toNativeSeparators(t) + ": "),
             qPrintable(loi));
    for (const QString &s2 : phaiCo)
        QVERIFY2(loi.contains(s2), qPrintable(loi));
    QVERIFY2(!loi.contains(QStringLiteral("No error")), qPrintable(loi));
    // A refused file must leave every table's checksum as it was.
    QCOMPARE(kq.soDongDaNhap, 0);
    QCOMPARE(tongBang(), truoc);
    // The user reads the same reason.
    QVERIFY(kq.noiDung().startsWith(loi));
}

// A file that is no workbook, or no file at all, is told in the same words
// by every import.
void TestHostileWorkbooks::sameMessageInEveryImport()
{
    // rac begins with "PK" like a zip but is not one; khong_co.xlsx is never created.
    const QString rac = tep(QStringLiteral("rac.xlsx"));
    {
        QFile f(rac);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK no workbook");
    }
    for (const QString &t : {rac, tep(QStringLiteral("khong_co.xlsx"))}) {
        QString dau;
        // The first import's error becomes the reference, and every later path must return the
        // very same string.
        for (const DuongNhap &d : cacDuongNhap()) {
            const QString loi = d.chay(t).loi;
            if (dau.isEmpty())
                dau = loi;
            QVERIFY2(loi == dau, qPrintable(d.ten + QStringLiteral(": ") + loi));
        }
        QVERIFY2(dau.startsWith(QStringLiteral("Không đọc được sổ Excel ") + QDir::toNativeSeparators(t) + ": "),
                 qPrintable(dau));
    }
}

void TestHostileWorkbooks::missingSheetStopsTheImport()
{
    for (const DuongNhap &d : cacDuongNhap()) {
        if (d.ten == QLatin1String("luong co ban"))
            continue; // reads the sheet the workbook opens with
        const QString t = tep(QStringLiteral("khac.xlsx"));
        // The one sheet is named "Khac", so the sheet each import expects is absent while the row
        // data is the good one.
        QVERIFY(ghi(t, {QStringLiteral("Khac"), d.hang, {}, {}, {}}));
        const QString truoc = tongBang();
        const KetQuaNhap kq = d.chay(t);
        // The contract import names the three sheets it reads.
        QVERIFY2(kq.loi.contains(QLatin1Char('"') + d.trang + QLatin1Char('"')), qPrintable(d.ten + ": " + kq.loi));
        QVERIFY2(kq.loi.contains(QDir::toNativeSeparators(t)), qPrintable(kq.loi));
        QCOMPARE(kq.soDongDaNhap, 0);
        QCOMPARE(tongBang(), truoc);
    }
}

// A sheet whose column B runs down to its last row (a column of notes
// filled to the bottom), at N and at 4N rows: the import reads its rows and
// counts the attendance rows below them in about the processor time that
// opening the workbook takes, not probing every day cell of every row down
// to the last. The two sizes and the opening alone go in turn, the quickest
// of three runs of each counting (cputime.h).
void TestHostileWorkbooks::attendanceImportFollowsTheCells()
{
    // The two files run from row 100 down to 100,100 and to 400,100.
    const int n = 100000;
    // 27 + 62 - 1 = 88, the column written as CJ, since CA is column 79.
    const int lastDay = 27 + 2 * 31 - 1; // the overtime of 25/1, the span's last day
    QString files[2];
    for (int k = 0; k < 2; ++k) {
        const int last = 100 + (k == 0 ? n : 4 * n);
        QByteArray hang = duongNhap(QStringLiteral("cham cong")).hang;
        // Reserves about 56 bytes for each row appended below.
        hang.reserve(56 * (last - 100));
        for (int r = 100; r <= last; ++r) {
            const QByteArray so = QByteArray::number(r);
            // Every row has a B cell pointing to shared string 0; only the last row also has a KP
            // cell, in column CJ.
            hang += "<row r=\"" + so + "\"><c r=\"B" + so + "\" t=\"s\"><v>0</v></c>";
            if (r == last)
                hang += chu(QXlsx::CellReference(r, lastDay).toString().toLatin1().constData(), QStringLiteral("KP"));
            hang += "</row>";
        }
        files[k] = tep(QStringLiteral("cot_b_%1.xlsx").arg(k));
        // The single shared string makes index 0 valid for every B cell.
        QVERIFY(ghi(files[k], {QStringLiteral("1.2024"), hang, "<si><t>ghi chú</t></si>", {}, {}}));
    }
    QStringList sai;
    // Opening the workbook alone is the baseline the imports are measured against; a failed load
    // is recorded instead of being asserted inside the timing.
    auto mo = [&](int k) {
        if (!QXlsx::Document(files[k]).isLoadPackage())
            sai << files[k];
    };
    // Only good row 9 is imported. The single KP cell on the last row is the one attendance row at
    // or below row 100 that the note reports.
    auto nhap = [&](int k) {
        const KetQuaNhap kq = duongNhap(QStringLiteral("cham cong")).chay(files[k]);
        if (!kq.loi.isEmpty() || !kq.boQua.isEmpty() || kq.soDongDaNhap != 1
            || kq.ghiChu != QStringList{"1 dòng chấm công từ dòng 100 trở xuống không được nhập: chỉ đọc các dòng 9 "
                                        "đến 99."})
            sai << kq.noiDung();
    };
    // The times keep the list's order: ms[0] opens N rows, ms[1] imports N, ms[2] opens 4N and
    // ms[3] imports 4N.
    const QVector<double> ms =
        CpuTime::quickest({[&] { mo(0); }, [&] { nhap(0); }, [&] { mo(1); }, [&] { nhap(1); }}, 3);
    QVERIFY2(sai.isEmpty(), qPrintable(sai.join('\n')));
    qInfo("opening %.1f / %.1f ms, import %.1f / %.1f ms at %d / %d rows", ms[0], ms[2], ms[1], ms[3], n, 4 * n);
    // Four times the rows must cost less than eight times the import time; time growing with the
    // rows would give about 4.
    QVERIFY2(ms[3] / ms[1] < 8, qPrintable(QString::number(ms[3] / ms[1])));
    // Each import must take under three times the opening of the same file.
    for (int k = 0; k < 2; ++k)
        QVERIFY2(ms[2 * k + 1] < 3 * ms[2 * k],
                 qPrintable(QStringLiteral("%1 ms against %2").arg(ms[2 * k + 1]).arg(ms[2 * k])));
}

// The session killed as the first row is written (a server restart drops
// it so): the import stops at that row and does not try the next one,
// stores nothing, and its summary, one box, says where it stopped in the
// clerk's words.
void TestHostileWorkbooks::lostConnectionStopsTheImport_data()
{
    QTest::addColumn<QString>("duong");
    QTest::addColumn<QByteArray>("dongSau");
    // The write of the first row, where the kill lands.
    QTest::addColumn<QString>("ghiVao");
    QTest::addColumn<QString>("dongDau");
    // The tag equals the path name, which the test looks up with duongNhap.
    const auto them = [](const char *ten, const QByteArray &dongSau, const char *ghiVao, const char *dongDau) {
        QTest::newRow(ten) << QString::fromLatin1(ten) << dongSau << QString::fromLatin1(ghiVao)
                           << QString::fromLatin1(dongDau);
    };
    // The trigger's condition matches only the first row's 1000, not the following row's 2000, so
    // the kill lands on the first row's write.
    them("thuong", dong(11, chu("B11", "NV00001") + so("E11", 2000)), "insert on THUONG", "NEW.SO_TIEN = 1000");
    them("thuong le", dong(11, chu("B11", "NV00001") + so("G11", 2000)), "insert on THUONG_LE",
         "NEW.SO_TIEN = 1000");
    them("tam ung", dong(9, chu("C9", "NV00001") + so("F9", 2000)), "insert on TAM_UNG", "NEW.SO_TIEN = 1000");
    them("tam ung dot 1", dong(9, chu("C9", "NV00001") + so("F9", 2000)), "insert on TAM_UNGD1",
         "NEW.SO_TIEN = 1000");
    them("hop dong", dong(3, chu("B3", "NV00001") + chu("F3", "HD-Y") + so("U3", 6000000)), "insert on HOP_DONG",
         "NEW.HOPDONGID = 'HD-X'");
    // The first row's 1/2/1990 is matched as 1990-02-01.
    them("ngay sinh", dong(5, chu("B5", "NV00001") + chu("H5", "3/4/1991")), "update on NHAN_VIEN",
         "NEW.NGAY_SINH = '1990-02-01'");
    them("luong co ban", dong(8, chu("B8", "NV00001") + so("E8", 6000000)), "update on NHAN_VIEN",
         "NEW.LUONG_CO_BAN = 5000000");
    them("nhan vien moi", dong(6, chu("B6", "PB00001") + chu("C6", "NV00098") + chu("D6", "Mới hai")),
         "insert on NHAN_VIEN", "NEW.NHANVIENID = 'NV00099'");
    // The first row's F2 holds 5, which is the value the stock update is expected to write.
    them("ton kho", dong(3, chu("B3", "VT001") + so("F3", 7)), "update on phk_ton_kho", "NEW.SL_TON = 5");
}

void TestHostileWorkbooks::lostConnectionStopsTheImport()
{
    QFETCH(QString, duong);
    QFETCH(QByteArray, dongSau);
    QFETCH(QString, ghiVao);
    QFETCH(QString, dongDau);
    const DuongNhap d = duongNhap(duong);
    const QString t = tep(QStringLiteral("mat_ket_noi.xlsx"));
    QVERIFY(ghi(t, {d.trang, d.hang + dongSau, {}, {}, {}}));
    // The trigger runs before each write the ghiVao event names, and its body runs only when the
    // first row's value is met. That body is the statement KillWhileHolding::waitHere() returns.
    QCOMPARE(TestDb::exec({QStringLiteral("create trigger NHAP_MAT_KET_NOI before %1 for each row begin if %2 then %3 "
                                          "end if; end")
                               .arg(ghiVao, dongDau, KillWhileHolding::waitHere())}),
             QString());
    const QString truoc = tongBang();
    // The loss count is read before and after, so only the losses this import met are counted.
    const quint64 matTruoc = DQReconnect::lossCount();
    KetQuaNhap kq;
    {
        // KillWhileHolding is scoped so that it is destroyed before the trigger is dropped below.
        KillWhileHolding giet;
        kq = d.chay(t);
        QVERIFY2(giet.killed(), qPrintable(QStringLiteral("the session was not killed: ") + giet.error()));
    }
    const quint64 lanMat = DQReconnect::lossCount() - matTruoc;
    QCOMPARE(TestDb::exec({"drop trigger NHAP_MAT_KET_NOI"}), QString());
    QCOMPARE(kq.soDongDaNhap, 0);
    QCOMPARE(tongBang(), truoc);
    // NoticeRecorder captures what thongBaoNhap shows. There must be one notice, with no English
    // driver text, that DQReconnect recognises as a lost connection.
    NoticeRecorder hop;
    thongBaoNhap(nullptr, kq);
    QCOMPARE(hop.count(), 1);
    QCOMPARE(hop.driverEnglish(), QStringList());
    QVERIFY2(DQReconnect::saysConnectionLost(hop.lastText()), qPrintable(hop.lastText()));
    // Nothing tried after the loss: the statements that met it are the
    // killed one's and the rollback of its transaction.
    QVERIFY2(lanMat <= 2, qPrintable(QStringLiteral("%1 statements met the lost connection").arg(lanMat)));
}

void TestHostileWorkbooks::answerLostAtARowsCommit_data()
{
    QTest::addColumn<QString>("duong");
    QTest::addColumn<QByteArray>("dongSau");
    // Three paths, one from the bonus, advance and contract groups, are enough here.
    QTest::newRow("thuong") << QStringLiteral("thuong") << dong(11, chu("B11", "NV00001") + so("E11", 2000));
    QTest::newRow("tam ung") << QStringLiteral("tam ung") << dong(9, chu("C9", "NV00001") + so("F9", 2000));
    QTest::newRow("hop dong") << QStringLiteral("hop dong")
                              << dong(3, chu("B3", "NV00001") + chu("F3", "HD-Y") + so("U3", 6000000));
}

// The connection lost at the COMMIT of an import's first row, whose answer
// alone was lost (the server stored the row): the import stops there, and
// the summary does not say the row was left out (imported again, it would
// be stored twice) but that whether it is stored is not known.
void TestHostileWorkbooks::answerLostAtARowsCommit()
{
    QFETCH(QString, duong);
    QFETCH(QByteArray, dongSau);
    const DuongNhap d = duongNhap(duong);
    const QString t = tep(QStringLiteral("mat_tra_loi.xlsx"));
    QVERIFY(ghi(t, {d.trang, d.hang + dongSau, {}, {}, {}}));
    const QString truoc = tongBang();
    KetQuaNhap kq;
    {
        LostCommitAnswer lost(false);
        kq = d.chay(t);
        // fired shows the lost answer was actually produced during this import.
        QVERIFY(lost.fired);
        QCOMPARE(lost.killError, QString());
    }
    // Some table changed, which shows the server did store the first row even though its answer
    // was lost.
    QVERIFY(tongBang() != truoc);
    // daDung must report that the import stopped.
    QVERIFY(kq.daDung());
    NoticeRecorder hop;
    thongBaoNhap(nullptr, kq);
    QCOMPARE(hop.count(), 1);
    QCOMPARE(hop.driverEnglish(), QStringList());
    QVERIFY2(hop.lastText().contains(QStringLiteral("chưa biết dòng này đã được nhập hay chưa")),
             qPrintable(hop.lastText()));
    QVERIFY2(!hop.lastText().contains(QStringLiteral("dòng này và các dòng sau chưa được nhập")),
             qPrintable(hop.lastText()));
}

QTEST_MAIN(TestHostileWorkbooks)
#include "tst_hostile_workbooks.moc"
