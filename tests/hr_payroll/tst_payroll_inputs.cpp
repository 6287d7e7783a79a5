// The period inputs against the real database: the four workbook imports
// (workbooks written into a temporary folder), the bonus and holiday-bonus
// windows, the advances window and dialog, the first-instalment advances
// dialog and the period expenses.
#include "recordfixture.h"
#include "calendarstate.h"
#include "dialogcloser.h"
#include "chitieu.h"
#include "dialogtamung.h"
#include "formchitieutrongky.h"
#include "formquanlyluong.h"
#include "formtamung.h"
#include "formthuong.h"
#include "formthuongle.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "phieuluong.h"
#include "tamungdot1dialog.h"
#include "testdb.h"
#include "thamso.h"
#include "xlsxdocument.h"
#include "namedsheet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <tuple>

namespace {

// Tests the payroll period inputs on the test database. init seeds two periods, two departments,
// three employees and a single period-2 slip for NV00001, and it sets the current period and the
// user's rights. The workbook tests build small .xlsx files in a temporary folder with taoSo, run
// the PhieuLuong and window imports over them, and read the results back through giaTri, dem and
// slip. The other tests drive the bonus, holiday bonus, advance, first-instalment and expense
// windows directly, answering their questions through NoticeRecorder.buttonTexts. Tests that force
// a failed write add the PHIEU_LUONG_LOI trigger and rely on cleanup to drop it.
const int kKyNhap = 2; // T1/2024
// The period before kKyNhap, used to check that deletes and totals keep to one period.
const int kKyTruocNhap = 1;

QVariant giaTri(const QString &sql, const QVariantList &v = {})
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &x : v)
        q.addBindValue(x);
    // An invalid QVariant on failure or when no row is found, which toInt reads as 0.
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

int dem(const QString &bang, const QString &where = QStringLiteral("1"))
{
    // The where text is pasted as is; the default "1" counts every row.
    return giaTri(QStringLiteral("select count(*) from ") + bang + QStringLiteral(" where ") + where).toInt();
}

// A workbook with one sheet of the given name: the workbook layer writes one
// sheet "Sheet1", renamed in the package.
bool taoSo(const QString &tep, const QString &tenTrang, const QList<QPair<QString, QVariant>> &o)
{
    // A1 holds a title, and each pair is a cell reference and its value; the result is whether the
    // workbook was saved.
    QXlsx::Document doc;
    doc.write(1, 1, QStringLiteral("Tiêu đề"));
    for (const auto &x : o)
        doc.write(x.first, x.second);
    return TestWorkbook::saveWithSheetName(doc, tep, tenTrang);
}

int slip(const QString &nv, const char *cot)
{
    // The column name is formatted into the SQL; the employee and kKyNhap are bound, and a missing
    // slip reads 0.
    return giaTri(QStringLiteral("select %1 from PHIEU_LUONG where NHANVIENID = ? and KYID = ?").arg(QLatin1String(cot)),
                  {nv, kKyNhap})
        .toInt();
}

// Whether the stored slip agrees with a recomputation of its own inputs.
bool phieuKhop(const QString &nv)
{
    PhieuLuong p;
    // Returns false when there is no slip; only the net pay is compared.
    if (!p.layPhieuLuong(nv, kKyNhap))
        return false;
    const int duocLanh = p.DUOC_LANH;
    p.tinhLuong();
    return p.DUOC_LANH == duocLanh;
}

} // namespace

class TestPayrollInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void importRows_data();
    void importRows();
    void importEffects();
    void importUnreadable();
    void lastRowTyped_data();
    void lastRowTyped();
    void importRefusesBadValues_data();
    void importRefusesBadValues();
    void importRollsBackFailedSlipUpdate();
    void holidayBonusKeptByRecompute();
    void bonusWindows();
    void bonusDeletes();
    void bonusRights();
    void advancesWindow();
    void advanceDialog_data();
    void advanceDialog();
    void firstInstalments();
    void expenseCodes();
    void expenseWindow();

private:
    // One folder serves the whole test case, so later tests write over files with the same name,
    // such as sai.xlsx.
    QTemporaryDir m_thuMuc;
};

void TestPayrollInputs::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    QVERIFY(m_thuMuc.isValid());
    // The year of period kKyNhap.
    namHienTai = 2024;
}

void TestPayrollInputs::init()
{
    QCOMPARE(TestDb::clear({"PHIEU_LUONG", "THUONG", "THUONG_LE", "TAM_UNG", "TAM_UNGD1", "CHI_TIEU", "CHAMCONG",
                            "NHAN_VIEN", "CHUC_VU", "PHONG_BAN", "KY"}),
             QString());
    // Only NV00001 has a period-2 slip, with a 400,000 holiday bonus. Several tests use NV00002
    // and NV00003, who have none, to check rows stored without a slip.
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (1, 2023, 12, 'T12/2023'), "
                           "(2, 2024, 1, 'T1/2024')",
                           "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB00001', 'Phòng Một'), "
                           "('PB00002', 'Phòng Hai')",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, LUONG_CO_BAN, LUONG_THOI_GIAN) "
                           "values ('NV00001', 'An', 'PB00001', 5000000, 9000000), "
                           "('NV00002', 'Bình', 'PB00001', 5000000, 9000000), "
                           "('NV00003', 'Châu', 'PB00002', 5000000, 9000000)",
                           "insert into PHIEU_LUONG (NHANVIENID, KYID, LUONG_CO_BAN, LUONG_THOI_GIAN, "
                           "SO_NGAY_QUY_DINH, NG_SN, THUONG_LE, DUOC_LANH) values "
                           "('NV00001', 2, 5000000, 9000000, 26, 26, 400000, 9400000)"}),
             QString());
    // Windows opened without a period start on period 2, as advancesWindow's label totals show.
    kyHienTai = kKyNhap;
    // All four rights by default; bonusRights, advancesWindow, advanceDialog and firstInstalments
    // narrow them.
    TestFixture::datQuyen({"xemTinhLuong", "qlthuong", "qlTamUng", "tamUng"});
    // Default parameters; holidayBonusKeptByRecompute sets the insurance percent it needs.
    thamSo.reset(new ThamSo);
}

void TestPayrollInputs::cleanup()
{
    // Runs after every test, so a trigger left by a failed test cannot break the next one.
    // expenseWindow's CHI_TIEU trigger carries the same name, so it is dropped here too.
    TestDb::exec({"drop trigger if exists PHIEU_LUONG_LOI"});
    danhSachQuyen.reset();
}

void TestPayrollInputs::importRows_data()
{
    // loai picks the import: 0 bonus, 1 holiday bonus, 2 first-instalment advance, 3 advance.
    QTest::addColumn<int>("loai");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("dongDau");
    QTest::addColumn<QString>("cotMa");
    QTest::addColumn<QString>("cotTien");
    QTest::addColumn<QString>("bang");
    QTest::addColumn<QString>("cotPhieu");
    QTest::newRow("THUONGKK") << 0 << "THUONGKK" << 10 << "B" << "E" << "THUONG" << "THUONG_KK";
    QTest::newRow("THUONGLE") << 1 << "THUONGLE" << 10 << "B" << "G" << "THUONG_LE" << "THUONG_LE";
    QTest::newRow("TAMUNGD1") << 2 << "TAMUNGD1" << 8 << "C" << "F" << "TAM_UNGD1" << "CKGT_TUD1";
    QTest::newRow("TAMUNG") << 3 << "TAMUNG" << 8 << "C" << "F" << "TAM_UNG" << "CKGT_TAM_UNG";
}

// Rows first .. end - 1 are read; the layout of each sheet.
void TestPayrollInputs::importRows()
{
    QFETCH(int, loai);
    QFETCH(QString, sheet);
    QFETCH(int, dongDau);
    QFETCH(QString, cotMa);
    QFETCH(QString, cotTien);
    QFETCH(QString, bang);
    QFETCH(QString, cotPhieu);
    const QString tep = m_thuMuc.filePath(sheet + QStringLiteral(".xlsx"));
    QList<QPair<QString, QVariant>> o;
    // NV00002 gets rows dongDau, dongDau + 1, 33 and 34, each with an amount of 1000 plus its row
    // number. With the end at 34, row 34 is left out.
    for (int r : {dongDau, dongDau + 1, 33, 34}) {
        o << qMakePair(cotMa + QString::number(r), QVariant(QStringLiteral("NV00002")));
        o << qMakePair(cotTien + QString::number(r), QVariant(1000 + r));
    }
    // A value in another amount column is not read (column E of a holiday sheet).
    o << qMakePair(QStringLiteral("E20"), QVariant(777)) << qMakePair(cotMa + QStringLiteral("20"), QVariant("NV00003"));
    QVERIFY(taoSo(tep, sheet, o));
    auto nhap = [&](int dongCuoi) {
        PhieuLuong p;
        switch (loai) {
        case 0: return p.nhapThuong(tep, kKyNhap, dongCuoi);
        case 1: return p.nhapThuongLe(tep, kKyNhap, dongCuoi);
        case 2: return p.nhapTamUngDot1(tep, kKyNhap, dongCuoi);
        default: return p.nhapTamUng(tep, kKyNhap, dongCuoi);
        }
    };
    const bool cotE = cotTien == QLatin1String("E");
    KetQuaNhap kq = nhap(34);
    // For NV00002, (1000 + d) + (1001 + d) + 1033 = 3034 + 2d, where d is dongDau; on the bonus
    // sheet, row 20 makes a fourth imported row.
    QCOMPARE(kq.soDongDaNhap, cotE ? 4 : 3);
    QCOMPARE(giaTri(QStringLiteral("select sum(SO_TIEN) from %1 where NHANVIENID = 'NV00002'").arg(bang)).toInt(),
             3000 + 2 * dongDau + 1 + 33);
    QCOMPARE(dem(bang, QStringLiteral("NHANVIENID = 'NV00003'")), cotE ? 1 : 0);
    // A row with an id and no amount is named, not inserted.
    QCOMPARE(kq.boQua.size(), cotE ? 0 : 1);
    QVERIFY(kq.loi.isEmpty());
    QCOMPARE(dem(bang, QStringLiteral("KYID = 2")), cotE ? 4 : 3);

    TestDb::exec({QStringLiteral("delete from %1").arg(bang)});
    // With the end at dongDau + 1, only the first data row is read.
    kq = nhap(dongDau + 1);
    QCOMPARE(kq.soDongDaNhap, 1);
    QCOMPARE(giaTri(QStringLiteral("select sum(SO_TIEN) from %1").arg(bang)).toInt(), 1000 + dongDau);
    // An end at or before the first data row imports nothing and reports an error; the table keeps
    // its one row.
    for (int cuoi : {dongDau, dongDau - 1, 0}) {
        kq = nhap(cuoi);
        QCOMPARE(kq.soDongDaNhap, 0);
        QVERIFY(!kq.loi.isEmpty());
    }
    QCOMPARE(dem(bang), 1);
    // The slip of NV00001 is not touched by rows of another employee.
    QCOMPARE(slip("NV00001", cotPhieu.toLatin1().constData()), cotPhieu == QLatin1String("THUONG_LE") ? 400000 : 0);
}

void TestPayrollInputs::importEffects()
{
    // The net pay of the slip recomputed without advances.
    int duocLanhTruoc = 0;
    {
        PhieuLuong p;
        QVERIFY(p.layPhieuLuong("NV00001", kKyNhap));
        p.tinhLuong();
        duocLanhTruoc = p.DUOC_LANH;
        QVERIFY(duocLanhTruoc > 600000);
    }
    // An advance already in the period, which the slip must count along with the imported ones.
    QCOMPARE(TestDb::exec({"insert into TAM_UNG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 100000)"}), QString());
    const QString tep = m_thuMuc.filePath(QStringLiteral("tamung.xlsx"));
    // Rows 8, 9 and 11 are taken, and blank row 10 is passed without a name. Row 12 has text, row
    // 13 no id, row 14 an unknown id and row 15 a fraction, so these four are skipped.
    QVERIFY(taoSo(tep, QStringLiteral("TAMUNG"),
                  {{"C8", "NV00001"}, {"F8", 300000}, {"C9", "NV00002"}, {"F9", 50000},
                   {"C11", "NV00001"}, {"F11", 200000},
                   {"C12", "NV00002"}, {"F12", "abc"}, {"F13", 1000}, {"C14", "NV09999"}, {"F14", 5000},
                   {"C15", "NV00002"}, {"F15", 12.5}}));
    NoticeRecorder rec;
    FormTamUng f;
    const int truoc = f.danhSach()->rowCount();
    const KetQuaNhap kq = f.nhapTuTep(tep, 34);
    QCOMPARE(kq.soDongDaNhap, 3);
    QCOMPARE(kq.boQua.size(), 4);
    QVERIFY(kq.boQua.at(0).startsWith("Dòng 12:"));
    QVERIFY(kq.boQua.at(1).startsWith("Dòng 13:"));
    QVERIFY(kq.boQua.at(2).contains("NV09999"));
    QVERIFY(kq.boQua.at(3).startsWith("Dòng 15:"));
    // One message names them; the list is not reloaded.
    QCOMPARE(rec.count(), 1);
    QVERIFY(rec.lastText().contains("Dòng 14"));
    QCOMPARE(f.danhSach()->rowCount(), truoc);

    QCOMPARE(dem("TAM_UNG", "NHANVIENID = 'NV00001'"), 3);
    // 100,000 + 300,000 + 200,000: the slip takes every advance of the period, not only the
    // imported ones.
    QCOMPARE(slip("NV00001", "CKGT_TAM_UNG"), 600000);
    QVERIFY(phieuKhop("NV00001"));
    QCOMPARE(slip("NV00001", "DUOC_LANH"), duocLanhTruoc - 600000);
    // Without a slip: the row only.
    QCOMPARE(dem("TAM_UNG", "NHANVIENID = 'NV00002'"), 1);
    QCOMPARE(dem("PHIEU_LUONG", "NHANVIENID = 'NV00002'"), 0);

    // Every row taken: the summary is information.
    const QString tep2 = m_thuMuc.filePath(QStringLiteral("tamung2.xlsx"));
    QVERIFY(taoSo(tep2, QStringLiteral("TAMUNG"), {{"C8", "NV00003"}, {"F8", 1}}));
    QCOMPARE(f.nhapTuTep(tep2, 34).soDongDaNhap, 1);
    // A second import through the same window adds a second notice, of the Information kind.
    QCOMPARE(rec.count(), 2);
    QCOMPARE(rec.notices.last().icon, QMessageBox::Information);
    QCOMPARE(rec.lastText(), QStringLiteral("Đã nhập 1 dòng."));
}

void TestPayrollInputs::importUnreadable()
{
    // Three inputs that cannot be read: bytes that are no workbook, a workbook whose one sheet has
    // another name, and a file that does not exist.
    const QString khongPhai = m_thuMuc.filePath(QStringLiteral("rac.xlsx"));
    {
        QFile f(khongPhai);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no workbook");
    }
    const QString sai = m_thuMuc.filePath(QStringLiteral("sai.xlsx"));
    QVERIFY(taoSo(sai, QStringLiteral("KHAC"), {{"B10", "NV00001"}, {"E10", 5}}));
    // Each one gives an error and exactly one notice, and no bonus is stored.
    for (const QString &tep : {khongPhai, sai, m_thuMuc.filePath(QStringLiteral("khongco.xlsx"))}) {
        NoticeRecorder rec;
        FormThuong f(kKyNhap);
        const KetQuaNhap kq = f.nhapTuTep(tep, 34);
        QVERIFY(!kq.loi.isEmpty());
        QCOMPARE(rec.count(), 1);
    }
    QCOMPARE(dem("THUONG"), 0);
}

void TestPayrollInputs::lastRowTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row"); // -1: refused, nothing imported
    QTest::newRow("a row") << "40" << 40;
    QTest::newRow("a word") << "abc" << -1;
    QTest::newRow("a count in words") << "ba mươi" << -1;
    // A decimal comma still makes a fraction, not a row.
    QTest::newRow("a fraction") << "40,5" << -1;
}

// The last row of a workbook to import, typed into the prompt after the file
// is chosen: a whole number, or refused with a notice (a word was read as
// row 0 and the import went on with nothing).
void TestPayrollInputs::lastRowTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, row);
    QTemporaryDir dir;
    const QString tep = dir.filePath(QStringLiteral("thuong.xlsx"));
    NoticeRecorder hop;
    // Answers the dialogs in the order they open: the file dialog with tep, then the input dialog
    // with the row's text.
    DialogCloser dong;
    dong.handlers << DialogCloser::fileChosen(tep);
    dong.handlers << [typed](QDialog *d) {
        auto *hoi = qobject_cast<QInputDialog *>(d);
        QVERIFY(hoi);
        hoi->setTextValue(typed);
        hoi->accept();
    };
    QWidget cuaSo;
    QString chon;
    // A start value that no typed answer gives.
    int dongCuoi = -7;
    const bool nhan = hoiTepNhap(&cuaSo, QStringLiteral("Điền số dòng cuối cùng"), QStringLiteral("Dòng cuối"), &chon,
                                 &dongCuoi);
    // The prompt comes only after the file is chosen, and each dialog opens once.
    QCOMPARE(dong.dialogs, QStringList({"QFileDialog", "QInputDialog"}));
    QCOMPARE(nhan, row >= 0);
    QCOMPARE(hop.count(), row >= 0 ? 0 : 1);
    if (row >= 0) {
        QCOMPARE(dongCuoi, row);
        QCOMPARE(chon, tep);
    } else {
        // The notice quotes the refused text.
        QVERIFY2(hop.lastText().contains(QLatin1Char('"') + typed + QLatin1Char('"')), qPrintable(hop.lastText()));
    }
}

void TestPayrollInputs::importRefusesBadValues_data()
{
    QTest::addColumn<int>("loai"); // 0 bonus (B, E from row 10), 1 advance (C, F from row 8)
    QTest::addColumn<QVariant>("ma");
    QTest::addColumn<QVariant>("tien");
    QTest::addColumn<QString>("lyDo");
    QTest::newRow("negative bonus") << 0 << QVariant("NV00001") << QVariant(-500000) << "không được âm";
    QTest::newRow("negative advance") << 1 << QVariant("NV00001") << QVariant(-1) << "không được âm";
    QTest::newRow("fraction") << 0 << QVariant("NV00001") << QVariant(12345.67) << "không phải số nguyên";
    QTest::newRow("text") << 1 << QVariant("NV00001") << QVariant("năm trăm") << "không phải số nguyên";
    // 3,000,000,000 is past 2,147,483,647.
    QTest::newRow("beyond INT") << 0 << QVariant("NV00001") << QVariant(3e9) << "ngoài khoảng";
    // The slip's gross of 9,400,000 and the bonus would pass what it holds.
    QTest::newRow("slip past its range")
        << 0 << QVariant("NV00001") << QVariant(2140000000) << "tổng thu nhập của phiếu lương sẽ là";
    // 101 characters, where the id column takes 100.
    QTest::newRow("id wider than its column")
        << 1 << QVariant(QString(101, QLatin1Char('N'))) << QVariant(1000) << "dài hơn 100 ký tự";
    QTest::newRow("unknown employee") << 0 << QVariant("NV09999") << QVariant(1000) << "không có nhân viên mã NV09999";
}

// A bad value skips its row, named with the reason; the good row beside it
// is stored and nothing of the bad one.
void TestPayrollInputs::importRefusesBadValues()
{
    QFETCH(int, loai);
    QFETCH(QVariant, ma);
    QFETCH(QVariant, tien);
    QFETCH(QString, lyDo);
    const QString tep = m_thuMuc.filePath(QStringLiteral("sai.xlsx"));
    // The bad value is on the first data row, followed by a good NV00002 row of 700.
    const int r = loai == 0 ? 10 : 8;
    const QString cotMa = loai == 0 ? "B" : "C";
    const QString cotTien = loai == 0 ? "E" : "F";
    QVERIFY(taoSo(tep, loai == 0 ? QStringLiteral("THUONGKK") : QStringLiteral("TAMUNG"),
                  {{cotMa + QString::number(r), ma}, {cotTien + QString::number(r), tien},
                   {cotMa + QString::number(r + 1), "NV00002"}, {cotTien + QString::number(r + 1), 700}}));
    PhieuLuong p;
    const KetQuaNhap kq = loai == 0 ? p.nhapThuong(tep, kKyNhap, 34) : p.nhapTamUng(tep, kKyNhap, 34);
    QCOMPARE(kq.soDongDaNhap, 1);
    QCOMPARE(kq.boQua.size(), 1);
    QVERIFY2(kq.boQua.first().startsWith(QStringLiteral("Dòng %1: ").arg(r)), qPrintable(kq.boQua.first()));
    QVERIFY2(kq.boQua.first().contains(lyDo), qPrintable(kq.boQua.first()));
    const QString bang = loai == 0 ? QStringLiteral("THUONG") : QStringLiteral("TAM_UNG");
    QCOMPARE(dem(bang), 1);
    QCOMPARE(giaTri(QStringLiteral("select SO_TIEN from %1").arg(bang)).toInt(), 700);
    // NV00001's slip gets nothing from the refused row.
    QCOMPARE(slip("NV00001", loai == 0 ? "THUONG_KK" : "CKGT_TAM_UNG"), 0);
}

void TestPayrollInputs::importRollsBackFailedSlipUpdate()
{
    // Fails any slip update that would set THUONG_KK to 700, which is what the second row brings:
    // 300 + 400.
    QCOMPARE(TestDb::exec({"create trigger PHIEU_LUONG_LOI before update on PHIEU_LUONG for each row begin "
                           "if NEW.THUONG_KK = 700 then signal sqlstate '45000' set message_text = 'thu loi'; "
                           "end if; end"}),
             QString());
    const QString tep = m_thuMuc.filePath(QStringLiteral("thuong.xlsx"));
    QVERIFY(taoSo(tep, QStringLiteral("THUONGKK"), {{"B10", "NV00001"}, {"E10", 300}, {"B11", "NV00001"}, {"E11", 400}}));
    PhieuLuong p;
    const KetQuaNhap kq = p.nhapThuong(tep, kKyNhap, 34);
    QCOMPARE(kq.soDongDaNhap, 1);
    QCOMPARE(kq.boQua.size(), 1);
    // The first row's 300 stays in THUONG and on the slip. The second row's bonus goes together
    // with its failed slip update, so the sum stays at 300.
    QCOMPARE(giaTri("select sum(SO_TIEN) from THUONG").toInt(), 300);
    QCOMPARE(slip("NV00001", "THUONG_KK"), 300);
}

// An imported holiday bonus stays on a slip computed again, by the window's
// recomputation or by its batch, and the net pay leaves it out (it is paid
// apart).
void TestPayrollInputs::holidayBonusKeptByRecompute()
{
    // 10.5 % of 5,000,000 gives the 525,000 insurance allowance used below.
    thamSo->PHAN_TRAM_BH = 10.5f;
    // Time sheets of 26 out of 26 days for both employees, and an earlier advance for NV00001.
    QCOMPARE(TestDb::exec({"insert into CHAMCONG (NHANVIENID, KYID, TONG_SO_NGAY_CONG, SO_NGAY_QUY_DINH) values "
                           "('NV00001', 2, 26, 26), ('NV00002', 2, 26, 26)",
                           "insert into TAM_UNG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 100000)"}),
             QString());
    const QString tep = m_thuMuc.filePath(QStringLiteral("thuongle.xlsx"));
    QVERIFY(taoSo(tep, QStringLiteral("THUONGLE"),
                  {{"B10", "NV00001"}, {"G10", 250000}, {"B11", "NV00002"}, {"G11", 300000}}));
    {
        PhieuLuong nhap;
        QCOMPARE(nhap.nhapThuongLe(tep, kKyNhap, 34).soDongDaNhap, 2);
    }
    QCOMPARE(slip("NV00001", "THUONG_LE"), 250000);

    NoticeRecorder rec;
    FormQuanLyLuong f;
    auto *view = TestFixture::conPhaiCo<QTableView>(&f, "tableView");
    // Makes NV00001's row current, so tinhLai acts on it.
    for (int r = 0; r < f.danhSach()->rowCount(); ++r)
        if (f.danhSach()->index(r, 0).data().toString() == QLatin1String("NV00001"))
            view->setCurrentIndex(f.danhSach()->index(r, 0));
    f.tinhLai();                           // NV00001's slip made again
    f.on_pushButtonTinhLaiLuong_clicked(); // NV00002's slip made by the batch
    QCOMPARE(rec.count(), 0);
    // Each entry is an employee, the holiday bonus expected on the slip and the advances taken.
    const QList<std::tuple<QString, int, int>> mong{{"NV00001", 250000, 100000}, {"NV00002", 300000, 0}};
    for (const auto &m : mong) {
        const QString nv = std::get<0>(m);
        const int thuongLe = std::get<1>(m);
        const int tamUng = std::get<2>(m);
        // For NV00001, the net pay is 9,525,000 + 250,000 − 525,000 − 100,000 − 250,000 =
        // 8,900,000.
        QCOMPARE(slip(nv, "THUONG_LE"), thuongLe);
        QCOMPARE(slip(nv, "CKGT_THUONG_LE"), thuongLe);
        // Time pay and the insurance allowance of 525,000, then the bonus.
        QCOMPARE(slip(nv, "TONG_THU_NHAP"), 9000000 + 525000 + thuongLe);
        // The gross less the insurance share, the advances and the holiday
        // bonus (no tax with these parameters).
        QCOMPARE(slip(nv, "DUOC_LANH"), 9000000 + 525000 + thuongLe - 525000 - tamUng - thuongLe);
    }
}

void TestPayrollInputs::bonusWindows()
{
    // PB00001 holds NV00001 and NV00002, and PB00002 holds NV00003; the 9 belongs to period 1.
    QCOMPARE(TestDb::exec({"insert into THUONG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 10000000), "
                           "('NV00002', 2, 10000001), ('NV00003', 2, 500), ('NV00003', 1, 9)"}),
             QString());
    NoticeRecorder rec;
    FormThuong f(kKyNhap);
    auto *tong = TestFixture::conPhaiCo<QDoubleSpinBox>(&f, "doubleSpinBox");
    // At opening: every department, the total 0 until the first refresh.
    QCOMPARE(f.danhSach()->rowCount(), 3);
    QCOMPARE(tong->value(), 0.0);
    // The first refresh narrows the list to the first department, PB00001: 10,000,000 + 10,000,001
    // = 20,000,001.
    f.lamMoiTongTien();
    QCOMPARE(f.danhSach()->rowCount(), 2);
    QCOMPARE(qint64(tong->value()), Q_INT64_C(20000001));
    // Stripped of separators, the text must show the whole total with no fraction digits.
    QCOMPARE(tong->text().remove(QRegularExpression("[^0-9]")), QString("20000001"));
    // The check box takes every department, 20,000,001 + 500 = 20,000,501, and disables the
    // department combo; period 1's 9 never counts.
    TestFixture::conPhaiCo<QCheckBox>(&f, "checkBox")->click();
    QCOMPARE(f.danhSach()->rowCount(), 3);
    QCOMPARE(qint64(tong->value()), Q_INT64_C(20000501));
    QVERIFY(!TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxPhongBan")->isEnabled());
    TestFixture::conPhaiCo<QCheckBox>(&f, "checkBox")->click();
    // Index 1 is PB00002, where only NV00003's 500 remains.
    TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxPhongBan")->setCurrentIndex(1);
    QCOMPARE(f.danhSach()->rowCount(), 1);
    QCOMPARE(qint64(tong->value()), Q_INT64_C(500));
    // "Làm mới" refreshes both.
    TestDb::exec({"insert into THUONG (NHANVIENID, KYID, SO_TIEN) values ('NV00003', 2, 1)"});
    TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonLamMoi")->click();
    QCOMPARE(f.danhSach()->rowCount(), 2);
    QCOMPARE(qint64(tong->value()), Q_INT64_C(501));
    QCOMPARE(rec.count(), 0);
}

void TestPayrollInputs::bonusDeletes()
{
    QCOMPARE(TestDb::exec({"insert into THUONG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 100), "
                           "('NV00001', 2, 200), ('NV00002', 2, 5), ('NV00003', 2, 7), ('NV00001', 1, 1)",
                           "insert into THUONG_LE (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 400000), "
                           "('NV00003', 2, 7), ('NV00003', 1, 7)",
                           "update PHIEU_LUONG set THUONG_KK = 300"}),
             QString());
    NoticeRecorder rec;
    {
        FormThuong f(kKyNhap);
        f.lamMoiTongTien();
        const double tongTruoc = TestFixture::conPhaiCo<QDoubleSpinBox>(&f, "doubleSpinBox")->value();
        auto *view = TestFixture::conPhaiCo<QTableView>(&f, "tableView");
        // The last NV00001 row found becomes current.
        for (int r = 0; r < f.danhSach()->rowCount(); ++r)
            if (f.danhSach()->index(r, 0).data().toString() == "NV00001")
                view->setCurrentIndex(f.danhSach()->index(r, 0));
        // Both of NV00001's period-2 bonuses, 100 and 200, must go, while its period-1 row stays.
        f.xoaAction()->trigger();
        QCOMPARE(dem("THUONG", "NHANVIENID = 'NV00001' and KYID = 2"), 0);
        QCOMPARE(dem("THUONG", "NHANVIENID = 'NV00001' and KYID = 1"), 1);
        QCOMPARE(slip("NV00001", "THUONG_KK"), 300); // the slip is kept
        QCOMPARE(f.danhSach()->rowCount(), 1);
        // The total shown stays at its value from before the delete.
        QCOMPARE(TestFixture::conPhaiCo<QDoubleSpinBox>(&f, "doubleSpinBox")->value(), tongTruoc);

        // "Xóa hết" asks first; "Nope" deletes nothing.
        rec.buttonTexts = QStringList{QStringLiteral("Nope")};
        f.on_pushButtonXoaHet_clicked();
        QCOMPARE(dem("THUONG", "KYID = 2"), 2);
        // Once confirmed, the delete clears period 2 in every department, not only the one shown.
        rec.buttonTexts = QStringList{QStringLiteral("Yeah!")};
        f.on_pushButtonXoaHet_clicked();
        QCOMPARE(dem("THUONG", "KYID = 2"), 0); // every department
        QCOMPARE(dem("THUONG", "KYID = 1"), 1);
        QCOMPARE(f.danhSach()->rowCount(), 0);
        QCOMPARE(TestFixture::conPhaiCo<QDoubleSpinBox>(&f, "doubleSpinBox")->value(), tongTruoc);
    }
    {
        FormThuongLe f(kKyNhap);
        f.lamMoiTongTien();
        // The first row is NV00001's 400,000, the only period-2 holiday bonus in the first
        // department.
        TestFixture::conPhaiCo<QTableView>(&f, "tableView")->setCurrentIndex(f.danhSach()->index(0, 0));
        QCOMPARE(f.danhSach()->index(0, 0).data().toString(), QString("NV00001"));
        f.xoaAction()->trigger();
        QCOMPARE(dem("THUONG_LE", "NHANVIENID = 'NV00001'"), 0);
        // The slip's THUONG_LE drops to 0, and the slip still agrees with its recomputation.
        QCOMPARE(slip("NV00001", "THUONG_LE"), 0);
        QVERIFY(phieuKhop("NV00001"));
        QCOMPARE(f.danhSach()->rowCount(), 0);
        // Without a slip the row goes all the same, and the list follows.
        TestFixture::conPhaiCo<QCheckBox>(&f, "checkBox")->click();
        QCOMPARE(f.danhSach()->rowCount(), 1);
        TestFixture::conPhaiCo<QTableView>(&f, "tableView")->setCurrentIndex(f.danhSach()->index(0, 0));
        QCOMPARE(f.danhSach()->index(0, 0).data().toString(), QString("NV00003"));
        f.xoaAction()->trigger();
        QCOMPARE(dem("THUONG_LE", "NHANVIENID = 'NV00003' and KYID = 2"), 0);
        QCOMPARE(f.danhSach()->rowCount(), 0);
        QCOMPARE(dem("PHIEU_LUONG", "NHANVIENID = 'NV00003'"), 0);
        // A slip that cannot be updated keeps the row: the two go together.
        QCOMPARE(TestDb::exec({"insert into THUONG_LE (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 5)",
                               "create trigger PHIEU_LUONG_LOI before update on PHIEU_LUONG for each row "
                               "signal sqlstate '45000' set message_text = 'thu loi'"}),
                 QString());
        PhieuLuong p;
        // With every slip update failing, xoaThuongLe returns false and the THUONG_LE row stays.
        QVERIFY(!p.xoaThuongLe(kKyNhap, QStringLiteral("NV00001")));
        QCOMPARE(dem("THUONG_LE", "NHANVIENID = 'NV00001' and KYID = 2"), 1);
        QVERIFY(TestDb::exec({"drop trigger PHIEU_LUONG_LOI"}).isEmpty());
        QVERIFY(p.xoaThuongLe(kKyNhap, QStringLiteral("NV00001")));
        rec.buttonTexts = QStringList{QStringLiteral("Yeah!")};
        // Only period 2 is cleared, which leaves NV00003's period-1 row until xoaThuongLeTrongKy
        // removes it.
        f.on_pushButtonXoaHet_clicked();
        QCOMPARE(dem("THUONG_LE"), 1);
        QVERIFY(p.xoaThuongLeTrongKy(kKyTruocNhap));
        QCOMPARE(dem("THUONG_LE"), 0);
    }
}

void TestPayrollInputs::bonusRights()
{
    QCOMPARE(TestDb::exec({"insert into THUONG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 100)",
                           "insert into THUONG_LE (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 100)"}),
             QString());
    // With only the viewing right, the bonus window refuses with one notice, loads no rows, and
    // its delete-all removes nothing.
    TestFixture::datQuyen({"xemTinhLuong"});
    NoticeRecorder rec;
    FormThuong f(kKyNhap);
    QCOMPARE(rec.count(), 1);
    QCOMPARE(f.danhSach()->rowCount(), 0);
    f.lamMoiTongTien();
    rec.buttonTexts = QStringList{QStringLiteral("Yeah!")};
    f.on_pushButtonXoaHet_clicked();
    QCOMPARE(dem("THUONG"), 1);
    // The holiday bonuses need no key.
    FormThuongLe g(kKyNhap);
    // The holiday bonus window adds no notice.
    QCOMPARE(rec.count(), 1);
    QCOMPARE(g.danhSach()->rowCount(), 1);
}

void TestPayrollInputs::advancesWindow()
{
    QCOMPARE(TestDb::exec({"insert into TAM_UNG (NHANVIENID, KYID, SO_TIEN, NOI_DUNG) values "
                           "('NV00001', 2, 100000, 'a'), ('NV00001', 2, 250000, 'b'), ('NV00002', 1, 5, 'c')"}),
             QString());
    NoticeRecorder rec;
    {
        FormTamUng f;
        auto *nhan = TestFixture::conPhaiCo<QLabel>(&f, "labelTongTienTamUngongTienTamUng");
        // The total of period 2's two advances, 100,000 + 250,000, in the locale's format; period
        // 1's 5 is not counted.
        QCOMPARE(nhan->text(), QString("Tổng số tiền tạm ứng trong kỳ: <b>%1</b>").arg(QLocale().toString(350000)));
        QCOMPARE(f.danhSach()->rowCount(), 2);
        QCOMPARE(f.danhSach()->headerData(5, Qt::Horizontal).toString(), QString("Ngày tạm ứng"));
        auto *combo = TestFixture::conPhaiCo<QComboBox>(&f, "comboBox");
        combo->setCurrentText(QStringLiteral("T12/2023"));
        // Choosing a period names it in the label and totals only that period.
        QCOMPARE(nhan->text(), QString("Tổng số tiền tạm ứng trong kỳ T12/2023: <b>5</b>"));
        combo->setCurrentText(QStringLiteral("T1/2024"));
        QCOMPARE(nhan->text(), QString("Tổng số tiền tạm ứng trong kỳ T1/2024: <b>%1</b>").arg(QLocale().toString(350000)));

        // "Xóa" takes only the advance clicked.
        auto *view = TestFixture::conPhaiCo<QTableView>(&f, "tableView");
        int hang = -1;
        // Finds the advance whose note, in column 4, is "b".
        for (int r = 0; r < f.danhSach()->rowCount(); ++r)
            if (f.danhSach()->index(r, 4).data().toString() == "b")
                hang = r;
        view->setCurrentIndex(f.danhSach()->index(hang, 0));
        f.xoaAction()->trigger();
        // Only that advance goes, and the label then totals the 100,000 that is left.
        QCOMPARE(dem("TAM_UNG", "KYID = 2"), 1);
        QCOMPARE(giaTri("select NOI_DUNG from TAM_UNG where KYID = 2").toString(), QString("a"));
        QCOMPARE(f.danhSach()->rowCount(), 1);
        QCOMPARE(nhan->text(), QString("Tổng số tiền tạm ứng trong T1/2024: <b>%1</b>").arg(QLocale().toString(100000)));
    }
    QCOMPARE(rec.count(), 0);
    // With only tamUng, the window refuses with one notice and shows no rows, so its delete
    // removes nothing.
    TestFixture::datQuyen({"tamUng"});
    FormTamUng g;
    QCOMPARE(rec.count(), 1);
    QCOMPARE(g.danhSach()->rowCount(), 0);
    g.danhSach(); // nothing loaded: the delete has no row either
    g.xoaAction()->trigger();
    QCOMPARE(dem("TAM_UNG"), 2);
}

void TestPayrollInputs::advanceDialog_data()
{
    QTest::addColumn<QString>("soTien");
    QTest::addColumn<bool>("luu");
    QTest::addColumn<bool>("quyen");
    QTest::newRow("whole") << "150000" << true << true;
    QTest::newRow("empty") << "" << false << true;
    QTest::newRow("letters") << "12a" << false << true;
    // A zero advance is refused.
    QTest::newRow("zero") << "0" << false << true;
    // 2,147,483,648 is one past INT_MAX.
    QTest::newRow("too large") << "2147483648" << false << true;
    QTest::newRow("without tamUng") << "150000" << false << false;
}

void TestPayrollInputs::advanceDialog()
{
    QFETCH(QString, soTien);
    QFETCH(bool, luu);
    QFETCH(bool, quyen);
    // The rights without tamUng.
    if (!quyen)
        TestFixture::datQuyen({"qlTamUng", "xemTinhLuong"});
    NoticeRecorder rec;
    DialogTamUng d(QStringLiteral("NV00002"));
    // With the right, the combo lists both periods; without it, none.
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d, "comboBox")->count(), quyen ? 2 : 0);
    if (!quyen) {
        QCOMPARE(rec.count(), 1);
        TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dem("TAM_UNG"), 0);
        return;
    }
    d.show();
    // Another period than the current one: the advance goes there.
    TestFixture::conPhaiCo<QComboBox>(&d, "comboBox")->setCurrentText(QStringLiteral("T12/2023"));
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoTien")->setText(soTien);
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditGhiChu")->setText(QStringLiteral("ứng trước"));
    TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    // The dialog is hidden after OK whether or not the advance was stored.
    QVERIFY(!d.isVisible());
    if (luu) {
        QCOMPARE(rec.count(), 0);
        // The advance goes to period 1, chosen in the combo, with the amount and note as typed.
        QCOMPARE(dem("TAM_UNG", "NHANVIENID = 'NV00002' and KYID = 1 and SO_TIEN = 150000 and NOI_DUNG = 'ứng trước'"),
                 1);
        QCOMPARE(dem("TAM_UNG"), 1);
    } else {
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.lastText().startsWith("Khong the tam ung luc nay, xin thu lai."));
        QCOMPARE(dem("TAM_UNG"), 0);
    }
}

void TestPayrollInputs::firstInstalments()
{
    QCOMPARE(TestDb::exec({"insert into TAM_UNGD1 (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 1000000), "
                           "('NV00002', 2, 2500000), ('NV00003', 1, 7)"}),
             QString());
    NoticeRecorder rec;
    TamUngDot1Dialog d;
    auto *nhan = TestFixture::conPhaiCo<QLabel>(&d, "label_Tong");
    // Only period 2's two rows: 1,000,000 + 2,500,000 = 3,500,000.
    QCOMPARE(d.danhSach()->rowCount(), 2);
    QCOMPARE(nhan->text(), QString("Tổng tiền: %1").arg(QLocale().toString(3500000)));
    rec.buttonTexts = QStringList{QStringLiteral("Nope")};
    d.on_pushButton_clicked();
    QCOMPARE(dem("TAM_UNGD1"), 3);
    rec.buttonTexts = QStringList{QStringLiteral("Yeah!")};
    d.on_pushButton_clicked();
    // Once confirmed, period 2's two rows go and period 1's stays.
    QCOMPARE(dem("TAM_UNGD1"), 1);
    QCOMPARE(d.danhSach()->rowCount(), 0);
    // The label keeps 3,500,000 after the delete.
    QCOMPARE(nhan->text(), QString("Tổng tiền: %1").arg(QLocale().toString(3500000)));
    TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxKy")->setCurrentText(QStringLiteral("T12/2023"));
    // Period 1 shows its 7. The two notices counted are the two questions asked.
    QCOMPARE(nhan->text(), QString("Tổng tiền: 7"));
    QCOMPARE(rec.count(), 2);

    // With only qlTamUng, nothing is listed and the delete removes nothing.
    TestFixture::datQuyen({"qlTamUng"});
    TamUngDot1Dialog khong;
    QCOMPARE(khong.danhSach()->rowCount(), 0);
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&khong, "comboBoxKy")->count(), 0);
    khong.on_pushButton_clicked();
    QCOMPARE(dem("TAM_UNGD1"), 1);
}

void TestPayrollInputs::expenseCodes()
{
    struct Ca
    {
        const char *coSan;
        const char *tiepTheo;
    };
    // The next id follows the largest existing one by number. After C99999 comes C100000, six
    // digits; with C100000 stored next to C99999, the next is C100001, which comparing the ids as
    // text, with C99999 ranked above C100000, would not give.
    const Ca ca[] = {{nullptr, "C00001"}, {"C00009", "C00010"}, {"C00999", "C01000"}, {"C99999", "C100000"},
                     {"C100000", "C100001"}};
    ChiTieu c;
    c.soTien = 5;
    c.ngayChi = QDate(2024, 1, 5);
    for (const Ca &x : ca) {
        // Existing ids go into period 1 and stay there across cases, so numbering runs across
        // periods.
        if (x.coSan)
            QCOMPARE(TestDb::exec({QStringLiteral("insert into CHI_TIEU (KYID, CHITIEUID) values (1, '%1')")
                                       .arg(QLatin1String(x.coSan))}),
                     QString());
        QVERIFY(c.themChiTieu(kKyNhap));
        QCOMPARE(c.chiTieuId, QString(x.tiepTheo));
        // Only the new period-2 row is removed after each case.
        TestDb::exec({"delete from CHI_TIEU where KYID = 2"});
    }
}

void TestPayrollInputs::expenseWindow()
{
    QCOMPARE(TestDb::exec({"insert into CHI_TIEU (KYID, CHITIEUID, SO_TIEN, GHI_CHU) values (2, 'C00001', 10, 'x'), "
                           "(1, 'C00002', 20, 'y')"}),
             QString());
    NoticeRecorder rec;
    FormChiTieuTrongKy f(kKyNhap);
    QCOMPARE(f.danhSach()->rowCount(), 1);
    TestFixture::conPhaiCo<QPlainTextEdit>(&f, "plainTextEdit")->setPlainText(QStringLiteral("Điện\nnước"));
    TestFixture::conPhaiCo<QSpinBox>(&f, "spinBox")->setValue(250000);
    // Adds C00003, after C00002, the largest id in any period; the note keeps its line break, and
    // LA_TIEN_MAC is 0.
    TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonThemGhiChu")->click();
    QCOMPARE(f.danhSach()->rowCount(), 2);
    QCOMPARE(giaTri("select GHI_CHU from CHI_TIEU where CHITIEUID = 'C00003'").toString(), QString("Điện\nnước"));
    QCOMPARE(giaTri("select LA_TIEN_MAC from CHI_TIEU where CHITIEUID = 'C00003'").toInt(), 0);
    QCOMPARE(rec.count(), 0);

    // A failed insert is shown and the list stays.
    QCOMPARE(TestDb::exec({"create trigger PHIEU_LUONG_LOI before insert on CHI_TIEU for each row "
                           "signal sqlstate '45000' set message_text = 'thu loi'"}),
             QString());
    // The insert fails in the database, giving one notice while the list stays unchanged.
    TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonThemGhiChu")->click();
    QCOMPARE(rec.count(), 1);
    QCOMPARE(f.danhSach()->rowCount(), 2);
    TestDb::exec({"drop trigger PHIEU_LUONG_LOI"});

    // Delete the current row; with none the delete removes nothing.
    auto *view = TestFixture::conPhaiCo<QTreeView>(&f, "treeView");
    view->setCurrentIndex(f.danhSach()->index(0, 0));
    // Column 1 holds the expense id.
    const QString id = f.danhSach()->index(0, 1).data().toString();
    f.xoaAction()->trigger();
    QCOMPARE(dem("CHI_TIEU", QStringLiteral("CHITIEUID = '%1'").arg(id)), 0);
    QCOMPARE(f.danhSach()->rowCount(), 1);

    // No period chosen: the add is refused.
    FormChiTieuTrongKy g(77);
    // Period 77 does not exist, so no period is selected.
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&g, "comboBox")->currentIndex(), -1);
    TestFixture::conPhaiCo<QPushButton>(&g, "pushButtonThemGhiChu")->click();
    QCOMPARE(rec.count(), 2);
    // The refused add writes nothing, so the remaining period-2 row and C00002 are all that is
    // left.
    QCOMPARE(dem("CHI_TIEU"), 2);
}

// QTEST_MAIN creates a QApplication, which the windows and dialogs need.
QTEST_MAIN(TestPayrollInputs)
#include "tst_payroll_inputs.moc"
