// Attendance workbooks against the database: a filled workbook read into the
// period's rows, and the detailed export read back.
#include "chamcong.h"
#include "dataaccess.h"
#include "killwhileholding.h"
#include "nhansu.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "testdb.h"
#include "xlsxdocument.h"
#include "namedsheet.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDeadlineTimer>
#include <QSqlError>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// This must match a KY row inserted by init; tests pass it both to the constructor and to
// nhapExcel.
const int kKyBang = 4; // March 2017: 26/2 (a Sunday) to 25/3, 28 days
// Columns are 1-based, as QXlsx numbers them. Day n's code sits in kCotDau + 2 * (n - 1) and its
// overtime in the next column, so kCotDau + 2 * 27 is the 28th day's code.
const int kCotDau = 27; // AA

// The column name is pasted into the SQL, so callers pass known column names. An invalid QVariant
// means the query failed or found no row.
QVariant cotBang(const QString &nv, const QString &cotBang, int ky = kKyBang)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + cotBang + QStringLiteral(" from CHAMCONG where NHANVIENID = ? and KYID = ?"));
    q.addBindValue(nv);
    q.addBindValue(ky);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// Parses the stored day cell as a JSON object. A missing row, a NULL or unparsable text gives an
// empty object, whose value() calls return invalid values.
QJsonObject ngay(const QString &nv, int n)
{
    return QJsonDocument::fromJson(cotBang(nv, QStringLiteral("N%1").arg(n)).toByteArray()).object();
}

// A workbook's rows: sheet row -> (column -> value).
using Dong = QMap<int, QVariant>;

// Writes the rows with the workbook layer and names its one sheet.
QString taoWorkbook(const QString &thuMuc, const QString &tenSheet, const QMap<int, Dong> &dong)
{
    // Each outer key is a 1-based sheet row and each inner key a 1-based column. The file is named
    // after the sheet, and an empty path means the save failed, which callers check.
    QXlsx::Document doc;
    for (auto r = dong.begin(); r != dong.end(); ++r)
        for (auto c = r->begin(); c != r->end(); ++c)
            doc.write(r.key(), c.key(), c.value());
    const QString file = thuMuc + QStringLiteral("/") + tenSheet + QStringLiteral(".xlsx");
    return TestWorkbook::saveWithSheetName(doc, file, tenSheet) ? file : QString();
}

// Another user's transaction, larger than the import's, that makes the
// import the victim of a deadlock: it holds period 5's row of KY, which a
// trigger makes the import update at NV00003's row (taking the named lock
// first); once the lock is taken it asks for NV00001's attendance row,
// which the import updated before. The server rolls back the lighter
// transaction, the import's. A thread with its own connection (the tooling
// account, as the trigger's definer); it rolls its own work back.
class DeadlockPartner
{
public:
    // The thread starts while members are still being initialised. m_thread is declared last, so
    // m_lock, both flags and m_error are built before run() can touch them; declaring it earlier
    // would let the thread use unbuilt members.
    explicit DeadlockPartner(const QString &lock)
        : m_lock(lock)
        , m_thread([this] { run(); })
    {
    }
    // Joining in the destructor keeps the thread from outliving the object it points into;
    // destroying a joinable std::thread would end the program.
    ~DeadlockPartner() { ketThuc(); }
    // Copies are deleted because the running thread holds this object's address.
    DeadlockPartner(const DeadlockPartner &) = delete;
    DeadlockPartner &operator=(const DeadlockPartner &) = delete;

    // Waits until it holds KY's row; false when it could not.
    bool cho()
    {
        // Polls every 10 ms. m_done ends the wait early when run() finished without reaching the
        // hold, and the result is then false.
        QDeadlineTimer deadline(KillWhileHolding::kDeadlineSeconds * 1000);
        while (!m_holding && !m_done && !deadline.hasExpired())
            QThread::msleep(10);
        return m_holding;
    }
    // Waits until it is done: the error of its own work (empty when it
    // was not the victim).
    QString ketThuc()
    {
        // After the first join joinable is false, so a second call, such as the destructor's after
        // an explicit one, just returns the saved error. The join also orders the thread's write
        // of m_error before this read.
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }
    // m_error is read only once m_done is set, and run() sets m_done after assigning m_error, so
    // the test thread never reads it mid-write.
    QString loi() const { return m_done ? m_error : QString(); }

private:
    void run()
    {
        // The connection has its own name because a QSqlDatabase connection may be used only from
        // the thread that created it.
        const QString name = QStringLiteral("deadlock_partner");
        {
            // The inner scope releases db's handle before removeDatabase, which Qt expects when a
            // connection is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            // The admin account is used when its variable is set, otherwise the program's user;
            // the host has a default and the port is read as a number.
            const bool admin = qEnvironmentVariableIsSet("TORVO_DB_ADMIN_USER");
            db.setHostName(qEnvironmentVariable("TORVO_DB_HOST", QStringLiteral("127.0.0.1")));
            db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
            db.setUserName(qEnvironmentVariable(admin ? "TORVO_DB_ADMIN_USER" : "TORVO_DB_USER"));
            db.setPassword(qEnvironmentVariable(admin ? "TORVO_DB_ADMIN_PASS" : "TORVO_DB_PASS"));
            db.setDatabaseName(TestDb::programDatabaseName());
            m_error = work(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        // This is set last, after the connection is gone, so cho and loi see a finished run only
        // once m_error is final.
        m_done = true;
    }

    QString work(QSqlDatabase &db)
    {
        if (!DQReconnect::open(db))
            return db.lastError().text();
        QSqlQuery q(db);
        QStringList rows;
        // 200 rows keyed from 1000 up stay clear of the position keys 2 and 3 that init inserts.
        // They make this transaction the larger one, so the server picks the import as the
        // deadlock victim.
        for (int i = 0; i < 200; ++i)
            rows << QStringLiteral("(%1, 'chờ')").arg(1000 + i);
        // Inside the transaction, the update of KY's period-5 row holds that row until the
        // rollback; the import's trigger asks for the same row.
        if (!q.exec(QStringLiteral("START TRANSACTION"))
            || !q.exec(QStringLiteral("INSERT INTO CHUC_VU (CHUCVUID, TEN_CHUC_VU) VALUES ") + rows.join(','))
            || !q.exec(QStringLiteral("UPDATE KY SET DIEN_GIAI = 'giữ' WHERE KYID = 5")))
            return q.lastError().text();
        // Set only once the row is held, which cho waits for before the import starts.
        m_holding = true;
        QSqlQuery held(db);
        // IS_USED_LOCK returns NULL while nobody holds the lock. The loop waits for the import's
        // trigger to take it, which happens when the import writes NV00003's row.
        held.prepare(QStringLiteral("SELECT IS_USED_LOCK(?)"));
        held.addBindValue(m_lock);
        QDeadlineTimer deadline(KillWhileHolding::kDeadlineSeconds * 1000);
        bool taken = false;
        while (!taken && !deadline.hasExpired()) {
            taken = held.exec() && held.next() && !held.value(0).isNull();
            if (!taken)
                QThread::msleep(10);
        }
        QString error = taken ? QString() : QStringLiteral("the import never took the lock");
        // The import has already updated NV00001's row in its open transaction, so this request
        // closes the wait cycle. An error here means this session was made the victim instead.
        if (taken && !q.exec(QStringLiteral("UPDATE CHAMCONG SET GHI_CHU = 'chờ' WHERE NHANVIENID = 'NV00001' "
                                            "AND KYID = 4")))
            error = q.lastError().text();
        // Rolled back in every outcome, so neither the 200 positions nor the KY change stay
        // behind.
        q.exec(QStringLiteral("ROLLBACK"));
        return error;
    }

    const QString m_lock;
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_done{false};
    QString m_error;
    std::thread m_thread;
};

} // namespace

class TestAttendanceWorkbooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void importReadsTheDayPairs();
    void importRowRange_data();
    void importRowRange();
    void importKeepsWhatTheSheetDoesNotHold();
    void importSkipsEmployeesWithoutRow();
    void importNeedsThePeriodSheet_data();
    void importNeedsThePeriodSheet();
    void importRefusesBadValues_data();
    void importRefusesBadValues();
    void importOnlyTheUsersDepartments();
    void importCountsRowsBeyondTheRange();
    void importAllOrNothingOnLostConnection();
    void importRowStoredWholeOrSkipped();
    void importStopsWhenTheServerEndsItsTransaction();
    void exportOneDepartment();
    void exportAllDepartments();
    void exportFailures();

private:
    void themDong(const QString &nv, int ky = kKyBang);
    // Holds the workbooks and, as the working directory, the login history; it lives as long as
    // the test object.
    QTemporaryDir m_dir;
};

void TestAttendanceWorkbooks::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    QVERIFY(m_dir.isValid());
    // The login history sits in the working directory.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // A named connection leaves the default MySQL connection, which the helpers use, in place. The
    // export footer shows the ten of the second entry, as exportOneDepartment checks.
    QSqlDatabase h = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sqlite"));
    h.setDatabaseName(QStringLiteral("app.log"));
    QVERIFY(h.open());
    QSqlQuery q(h);
    QVERIFY(q.exec("create table dang_nhap (id INTEGER PRIMARY KEY AUTOINCREMENT, username TEXT, "
                   "thoi_gian TIMESTAMP DEFAULT CURRENT_TIMESTAMP, ten TEXT)"));
    QVERIFY(q.exec("insert into dang_nhap (username, thoi_gian, ten) values ('an', '2017-03-01 08:00:00', 'Nguyễn An'), "
                   "('chi', '2017-03-02 08:00:00', 'Lê Thị Chi')"));
    h.close();
}

void TestAttendanceWorkbooks::init()
{
    // The import writes the employees of the departments the user's
    // attendance list offers: both departments here.
    TestFixture::dangNhap(QStringLiteral("cong"), QStringLiteral("Chấm Công"),
                          {QJsonObject{{"chamCong", QJsonObject{{"PB00001", "Phòng Hành chính"},
                                                                {"PB00002", "Phòng Kinh doanh"}}}}});
    // Triggers that other tests create are dropped first, so one left behind by a failed test
    // cannot refuse or stall this test's writes.
    QCOMPARE(TestDb::exec({"drop trigger if exists CHAMCONG_CHO", "drop trigger if exists CHAMCONG_HONG",
                           "drop trigger if exists CHAMCONG_KHOA"}),
             QString());
    // CHAMCONG is cleared before the employees it references. NV00009 has no attendance row unless
    // a test adds one.
    QCOMPARE(TestDb::clear({"CHAMCONG", "NHAN_VIEN", "KY", "CHUC_VU", "PHONG_BAN"}), QString());
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (3, 2017, 2, 'Tháng 2/2017'), "
                           "(4, 2017, 3, 'Tháng 3/2017'), (5, 2017, 4, 'Tháng 4/2017')",
                           "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU) values (2, 'Trưởng phòng'), (3, 'Nhân viên')",
                           "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values "
                           "('PB00001', 'Phòng Hành chính'), ('PB00002', 'Phòng Kinh doanh')",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, NGAY_VAO) values "
                           "('NV00001', 'Nguyễn Văn An', 'PB00001', 2, '2010-03-01'), "
                           "('NV00003', 'Lê Minh Châu', 'PB00002', 3, '2015-03-10'), "
                           "('NV00004', 'Phạm Thu Dung', 'PB00002', 3, '2016-12-20'), "
                           "('NV00009', 'Không Có Công', 'PB00002', 3, '2016-12-20')"}),
             QString());
}

// Default cells, a holiday marker on Wednesday 1/3 (index 3), a note, a
// position and two days of month's leave.
void TestAttendanceWorkbooks::themDong(const QString &nv, int ky)
{
    ChamCong c(ky);
    c.taoCongMacDinh();
    // Entry 3 is the fourth day. Its L and TONG stay in the stored cell, and the import tests
    // check that a workbook does not remove them.
    c.danhSachCong[3].insert("L", 1);
    c.danhSachCong[3].insert("TONG", 2);
    c.nhanVienId = nv;
    c.ngayThuong = 2;
    c.ngayThamNien = 1;
    c.ghiChu = QStringLiteral("ghi chú ") + nv;
    c.chucVu = QStringLiteral("Nhân viên");
    c.ngayNghiTheoTm = 4;
    c.tinhToan();
    QVERIFY(c.them());
    // them stores DA_CHAM as 0, so the flag is set afterwards. Every row therefore starts
    // reviewed, and a 1 after an import shows the import did not write that row.
    QVERIFY(c.datTrangThai(true));
}

void TestAttendanceWorkbooks::importReadsTheDayPairs()
{
    themDong("NV00003");
    // Column 2 (B) carries the employee key, and sheet row 9 is the first row the import reads.
    Dong d{{2, "NV00003"}};
    d[kCotDau] = "x";            // AA: Sunday 26/2, a code
    d[kCotDau + 1] = 2.5;        // AB: 2.5 hours on the Sunday (a number cell)
    d[kCotDau + 2] = "p/2";      // AC: Monday 27/2
    d[kCotDau + 3] = "2,5";      // AD: a decimal comma is no number
    d[kCotDau + 4] = " kp ";     // AE: Tuesday 28/2
    d[kCotDau + 2 * 27] = "CT";  // the 28th day, 25/3
    d[kCotDau + 2 * 28] = "KP";  // a 29th pair is beyond the span
    const QString file = taoWorkbook(m_dir.path(), "3.2017", {{9, d}});
    QVERIFY(!file.isEmpty());

    // The object starts on period 1; the period key passed to nhapExcel decides which rows are
    // written.
    ChamCong c(1);
    // The progress signal carries the sheet row of each stored row, emitted once per stored row.
    QSignalSpy tienTrinh(&c, &ChamCong::setViTriDangXuLy);
    const KetQuaNhap kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
    QCOMPARE(kq.loi, QString());
    QCOMPARE(kq.soDongDaNhap, 1);
    QVERIFY(kq.boQua.isEmpty());
    QCOMPARE(tienTrinh.count(), 1);
    QCOMPARE(tienTrinh.at(0).at(0).toInt(), 9);

    // Codes are trimmed and upper-cased on the way in. A number cell is stored as its text "2.5",
    // while the text "2,5" is kept as given and adds no weekday overtime.
    QCOMPARE(ngay("NV00003", 1).value("CONGCHINH").toString(), QString("X"));
    QCOMPARE(ngay("NV00003", 1).value("NG").toString(), QString("2.5"));
    QCOMPARE(ngay("NV00003", 1).value("NGAY").toString(), QString("26/2"));
    QCOMPARE(ngay("NV00003", 1).value("THU").toInt(), 7);
    QCOMPARE(ngay("NV00003", 2).value("CONGCHINH").toString(), QString("P/2"));
    QCOMPARE(ngay("NV00003", 2).value("NG").toString(), QString("2,5"));
    QCOMPARE(ngay("NV00003", 3).value("CONGCHINH").toString(), QString("KP"));
    // An empty pair stores empty texts.
    QCOMPARE(ngay("NV00003", 4).value("CONGCHINH").toString(), QString(""));
    QVERIFY(ngay("NV00003", 4).contains("NG"));
    QCOMPARE(ngay("NV00003", 28).value("CONGCHINH").toString(), QString("CT"));
    QCOMPARE(ngay("NV00003", 28).value("NGAY").toString(), QString("25/3"));
    // The 29th pair lies past the 28-day span and is dropped, so N29 stays NULL.
    QVERIFY(cotBang("NV00003", "N29").isNull());

    // 2.5 Sunday hours: 2.5 * 2 * 0.125 = 0.625 days, stored at one decimal.
    QCOMPARE(cotBang("NV00003", "NGOAI_GIO_CHU_NHAT").toDouble(), 0.6);
    QCOMPARE(cotBang("NV00003", "NGOAI_GIO_NGAY_THUONG").toDouble(), 0.0);
    // P/2 counts as half a day in SO_NGAY_NGHI_PHEP, KP as one day of KHONG_PHEP and CT as one day
    // in SO_NGAY_CONG_TAC. DA_CHAM goes back to 0 for the imported row.
    QCOMPARE(cotBang("NV00003", "SO_NGAY_NGHI_PHEP").toDouble(), 0.5);
    QCOMPARE(cotBang("NV00003", "KHONG_PHEP").toDouble(), 1.0);
    QCOMPARE(cotBang("NV00003", "SO_NGAY_CONG_TAC").toDouble(), 1.0);
    QCOMPARE(cotBang("NV00003", "DA_CHAM").toInt(), 0);
}

void TestAttendanceWorkbooks::importRowRange_data()
{
    QTest::addColumn<int>("dongCuoi");
    QTest::addColumn<QStringList>("doi");
    // The end row itself is excluded: with 100, sheet rows 9 to 99 are read, so row 8 above the
    // start and row 100 go unread. An end row at or below the first data row reads nothing.
    QTest::newRow("end row 100 reads 9 to 99") << 100 << QStringList{"NV00001", "NV00003"};
    QTest::newRow("end row 9 reads none") << 9 << QStringList{};
    QTest::newRow("end row 3 reads none") << 3 << QStringList{};
}

void TestAttendanceWorkbooks::importRowRange()
{
    QFETCH(int, dongCuoi);
    QFETCH(QStringList, doi);
    themDong("NV00001");
    themDong("NV00003");
    themDong("NV00004");
    // The blank key at row 50 is passed over and not stored. NV00004 appears only outside the read
    // range, once above it and once at the end row.
    const QString file = taoWorkbook(m_dir.path(), "3.2017",
                                     {{8, {{2, "NV00004"}, {kCotDau + 2, "KP"}}},
                                      {9, {{2, "NV00001"}, {kCotDau + 2, "KP"}}},
                                      {50, {{2, ""}, {kCotDau + 2, "KP"}}},
                                      {99, {{2, "NV00003"}, {kCotDau + 2, "KP"}}},
                                      {100, {{2, "NV00004"}, {kCotDau + 2, "KP"}}}});
    ChamCong c(kKyBang);
    const KetQuaNhap kq = c.nhapExcel(file, kKyBang, dongCuoi, kCotDau);
    QCOMPARE(kq.soDongDaNhap, doi.size());
    for (const QString nv : {"NV00001", "NV00003", "NV00004"})
        QCOMPARE(cotBang(nv, "KHONG_PHEP").toDouble(), doi.contains(nv) ? 1.0 : 0.0);
}

void TestAttendanceWorkbooks::importKeepsWhatTheSheetDoesNotHold()
{
    themDong("NV00001");
    themDong("NV00003");
    // Different balances for the second employee: nothing of the first may
    // reach it.
    QCOMPARE(TestDb::exec({"update CHAMCONG set M_NGAY_NGHI_CUA_THANG = 0, M_NGAY_NGHI_THEO_TN = 0, "
                           "M_NGAY_NGHI_CHUYEN_NAM_TRUOC = 0, NGAY_NGHI_THEO_TM = 7, CHUC_VU = 'Tổ trưởng' "
                           "where NHANVIENID = 'NV00003'"}),
             QString());
    // kCotDau + 7 is the fourth day's overtime column, the day themDong marked with L.
    Dong an{{2, "NV00001"}, {kCotDau + 2, "P"}, {kCotDau + 7, "4"}};
    Dong chau{{2, "NV00003"}, {kCotDau + 2, "P"}, {kCotDau + 7, "4"}};
    const QString file = taoWorkbook(m_dir.path(), "3.2017", {{9, an}, {10, chau}});
    ChamCong c(kKyBang);
    // Both rows go through one object in one call, so each row must load its own stored note,
    // position and balances rather than keep the previous row's.
    QCOMPARE(c.nhapExcel(file, kKyBang, 100, kCotDau).soDongDaNhap, 2);

    // The holiday marker and weight of 1/3 stay: four hours there are
    // holiday overtime, 4 * 3 * 0.125.
    QCOMPARE(ngay("NV00001", 4).value("L").toInt(), 1);
    QCOMPARE(ngay("NV00001", 4).value("TONG").toInt(), 2);
    QCOMPARE(cotBang("NV00001", "NGOAI_GIO_LE").toDouble(), 1.5);
    QCOMPARE(cotBang("NV00001", "GHI_CHU").toString(), QString("ghi chú NV00001"));
    QCOMPARE(cotBang("NV00001", "CHUC_VU").toString(), QString("Nhân viên"));
    // A day of paid leave charged to the seniority balance first.
    QCOMPARE(cotBang("NV00001", "SO_NGAY_NGHI_PHEP").toDouble(), 1.0);
    QCOMPARE(cotBang("NV00001", "VIEC_RIENG").toDouble(), 0.0);
    QCOMPARE(cotBang("NV00001", "M_NGAY_NGHI_CUA_THANG").toDouble(), 2.0);
    // NV00001 starts with seniority 1 and month 2: the P day takes the seniority day (1 to 0), and
    // the month's 2 stay.
    QCOMPARE(cotBang("NV00001", "NGAY_NGHI_THEO_TN").toDouble(), 0.0);
    QCOMPARE(cotBang("NV00001", "NGAY_NGHI_CUA_THANG").toDouble(), 2.0);
    QCOMPARE(cotBang("NV00001", "NGAY_NGHI_THEO_TM").toInt(), 4);

    // The second employee has no leave: the day is private leave.
    QCOMPARE(cotBang("NV00003", "SO_NGAY_NGHI_PHEP").toDouble(), 0.0);
    // With zero balances, the same P code becomes a day of VIEC_RIENG instead of leave.
    QCOMPARE(cotBang("NV00003", "VIEC_RIENG").toDouble(), 1.0);
    QCOMPARE(cotBang("NV00003", "GHI_CHU").toString(), QString("ghi chú NV00003"));
    QCOMPARE(cotBang("NV00003", "CHUC_VU").toString(), QString("Tổ trưởng"));
    QCOMPARE(cotBang("NV00003", "NGAY_NGHI_THEO_TM").toInt(), 7);
    QCOMPARE(cotBang("NV00003", "NGAY_NGHI_CUA_THANG").toDouble(), 0.0);
}

void TestAttendanceWorkbooks::importSkipsEmployeesWithoutRow()
{
    themDong("NV00003");
    // NV00004's only row belongs to period 5, which an import of period 4 does not touch.
    themDong("NV00004", 5); // a row of another period only
    const QString file = taoWorkbook(m_dir.path(), "3.2017",
                                     {{9, {{2, "NV00009"}, {kCotDau, "KP"}}},
                                      {10, {{2, "NV00004"}, {kCotDau, "KP"}}},
                                      {11, {{2, "NV00003"}, {kCotDau, "KP"}}}});
    ChamCong c(kKyBang);
    const KetQuaNhap kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
    // Only NV00003 is written; neither skipped employee gets a new row, so the table still holds
    // two.
    QCOMPARE(kq.soDongDaNhap, 1);
    // Both are named: neither has a row of the period.
    QCOMPARE(kq.boQua.size(), 2);
    // Skip messages follow the sheet order and begin with the sheet row and the employee key.
    QVERIFY(kq.boQua.at(0).startsWith("Dòng 9: NV00009"));
    QVERIFY(kq.boQua.at(1).startsWith("Dòng 10: NV00004"));
    QSqlQuery q("select count(*) from CHAMCONG");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    // The invalid value shows no period-4 row was created for NV00004, and its period-5 row keeps
    // KHONG_PHEP at 0.
    QVERIFY(!cotBang("NV00004", "NHANVIENID").isValid());
    QCOMPARE(cotBang("NV00004", "KHONG_PHEP", 5).toDouble(), 0.0);
    QCOMPARE(cotBang("NV00003", "KHONG_PHEP").toDouble(), 1.0);
}

void TestAttendanceWorkbooks::importNeedsThePeriodSheet_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("ky");
    QTest::addColumn<bool>("file");
    // Three failures occur before any row is read: a workbook whose only sheet has another name, a
    // period with no KY row, and a path with no file.
    QTest::newRow("another sheet") << "2.2017" << kKyBang << true;
    QTest::newRow("unknown period") << "3.2017" << 77 << true;
    QTest::newRow("no workbook") << "3.2017" << kKyBang << false;
}

void TestAttendanceWorkbooks::importNeedsThePeriodSheet()
{
    QFETCH(QString, sheet);
    QFETCH(int, ky);
    QFETCH(bool, file);
    themDong("NV00003");
    QString path = taoWorkbook(m_dir.path(), sheet, {{9, {{2, "NV00003"}, {kCotDau, "KP"}}}});
    // taoWorkbook still runs so every case starts alike; the path is then pointed at a file that
    // does not exist.
    if (!file)
        path = m_dir.path() + "/khong_co.xlsx";
    ChamCong c(kKyBang);
    const KetQuaNhap kq = c.nhapExcel(path, ky, 100, kCotDau);
    QVERIFY(!kq.loi.isEmpty());
    QCOMPARE(kq.soDongDaNhap, 0);
    QCOMPARE(cotBang("NV00003", "KHONG_PHEP").toDouble(), 0.0);
    // The stored row keeps its 1, so the failed import wrote nothing.
    QCOMPARE(cotBang("NV00003", "DA_CHAM").toInt(), 1);
    // Only with a workbook and the known period does the message name the sheet the import looked
    // for.
    if (file && ky == kKyBang)
        QVERIFY(kq.loi.contains("3.2017"));
}

void TestAttendanceWorkbooks::importRefusesBadValues_data()
{
    QTest::addColumn<int>("cot");
    QTest::addColumn<QVariant>("giaTri");
    QTest::addColumn<QString>("lyDo");
    // Each case puts one bad value into the first data row. lyDo is the fragment its skip message
    // must contain, including the column letter: 2 is B, kCotDau + 2 is AC and kCotDau + 5 is AF.
    QTest::newRow("key wider than its column")
        << 2 << QVariant(QString(101, QLatin1Char('N'))) << "cột B (mã nhân viên): \"NNNN";
    QTest::newRow("code wider than a day holds")
        << kCotDau + 2 << QVariant(QString(101, QLatin1Char('K'))) << "cột AC (mã công ngày 27/2)";
    QTest::newRow("overtime wider than a day holds")
        << kCotDau + 5 << QVariant(QString(200, QLatin1Char('1'))) << "cột AF (ngoài giờ ngày 28/2)";
    QTest::newRow("unknown employee") << 2 << QVariant("NV07777") << "không có nhân viên mã NV07777";
}

// A bad value skips its row whole: the employee's stored row is left as it
// was; the next row is saved.
void TestAttendanceWorkbooks::importRefusesBadValues()
{
    QFETCH(int, cot);
    QFETCH(QVariant, giaTri);
    QFETCH(QString, lyDo);
    themDong("NV00001");
    themDong("NV00003");
    Dong sai{{2, "NV00001"}, {kCotDau + 2, "KP"}};
    sai[cot] = giaTri;
    const QString file = taoWorkbook(m_dir.path(), "3.2017",
                                     {{9, sai}, {10, {{2, "NV00003"}, {kCotDau + 2, "KP"}}}});
    ChamCong c(kKyBang);
    const KetQuaNhap kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
    QCOMPARE(kq.soDongDaNhap, 1);
    QCOMPARE(kq.boQua.size(), 1);
    // QVERIFY2 prints the actual message when the check fails.
    QVERIFY2(kq.boQua.first().startsWith("Dòng 9: ") && kq.boQua.first().contains(lyDo), qPrintable(kq.boQua.first()));
    QCOMPARE(cotBang("NV00001", "KHONG_PHEP").toDouble(), 0.0);
    // DA_CHAM at 1 shows the skipped row was not written at all, not even its flag.
    QCOMPARE(cotBang("NV00001", "DA_CHAM").toInt(), 1);
    QCOMPARE(cotBang("NV00003", "KHONG_PHEP").toDouble(), 1.0);
}

// The import writes only employees of the departments the user's
// attendance list offers; the others are named and counted.
void TestAttendanceWorkbooks::importOnlyTheUsersDepartments()
{
    themDong("NV00001"); // PB00001
    themDong("NV00003"); // PB00002
    themDong("NV00004"); // PB00002
    const QString file = taoWorkbook(m_dir.path(), "3.2017",
                                     {{9, {{2, "NV00001"}, {kCotDau + 2, "KP"}}},
                                      {10, {{2, "NV00003"}, {kCotDau + 2, "KP"}}},
                                      {11, {{2, "NV00004"}, {kCotDau + 2, "KP"}}}});
    const QString truoc3 = cotBang("NV00003", "N2").toString();
    // The new login lists PB00002 only under danhSach. The import writes only departments listed
    // under chamCong, so NV00003 and NV00004 are skipped.
    TestFixture::dangNhap(QStringLiteral("pb1"), QStringLiteral("Chỉ PB00001"),
                          {QJsonObject{{"chamCong", QJsonObject{{"PB00001", "Phòng Hành chính"}}},
                                       {"danhSach", QJsonObject{{"PB00002", "Phòng Kinh doanh"}}}}});
    ChamCong c(kKyBang);
    KetQuaNhap kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
    QCOMPARE(kq.soDongDaNhap, 1);
    QCOMPARE(kq.boQua.size(), 2);
    QVERIFY2(kq.boQua.at(0).startsWith("Dòng 10: NV00003 thuộc phòng ban PB00002, không có trong danh sách chấm công"),
             qPrintable(kq.boQua.at(0)));
    QVERIFY(kq.boQua.at(1).startsWith("Dòng 11: NV00004"));
    // The summary text reports how many rows were skipped.
    QVERIFY(kq.noiDung().contains("Bỏ qua 2 dòng"));
    QCOMPARE(cotBang("NV00001", "KHONG_PHEP").toDouble(), 1.0);
    QCOMPARE(cotBang("NV00003", "KHONG_PHEP").toDouble(), 0.0);
    QCOMPARE(cotBang("NV00003", "N2").toString(), truoc3);
    QCOMPARE(cotBang("NV00003", "DA_CHAM").toInt(), 1);
    QCOMPARE(cotBang("NV00004", "KHONG_PHEP").toDouble(), 0.0);

    // Nobody logged in: nothing is written.
    TestFixture::dangXuat();
    kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
    QCOMPARE(kq.soDongDaNhap, 0);
    QCOMPARE(kq.boQua.size(), 3);
    QCOMPARE(cotBang("NV00003", "KHONG_PHEP").toDouble(), 0.0);
}

// Rows 9 to 99 are read (end row 100); attendance rows below are counted
// for the user, and a footer without day codes is not.
void TestAttendanceWorkbooks::importCountsRowsBeyondTheRange()
{
    themDong("NV00001");
    themDong("NV00003");
    // Row 99 is the last one read. Row 100 holds a day code and row 150 a value in kCotDau + 55,
    // the 28th day's overtime column, so both count as attendance rows left out. Row 160 has only
    // column B and does not count, giving the 2 of the note.
    const QString file = taoWorkbook(m_dir.path(), "3.2017",
                                     {{99, {{2, "NV00001"}, {kCotDau + 2, "KP"}}},
                                      {100, {{2, "NV00003"}, {kCotDau + 2, "KP"}}},
                                      {150, {{2, "NV00004"}, {kCotDau + 55, "2"}}},
                                      {160, {{2, "Giám đốc"}}}});
    ChamCong c(kKyBang);
    const KetQuaNhap kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
    QCOMPARE(kq.soDongDaNhap, 1);
    QCOMPARE(kq.ghiChu,
             QStringList{"2 dòng chấm công từ dòng 100 trở xuống không được nhập: chỉ đọc các dòng 9 đến 99."});
    QVERIFY(kq.noiDung().endsWith(kq.ghiChu.first()));
    // A note alone makes coVanDe report a problem, though no row failed.
    QVERIFY(kq.coVanDe());
    QCOMPARE(cotBang("NV00003", "KHONG_PHEP").toDouble(), 0.0);
}

// The rows go in together: the connection lost while the second employee's
// row is written leaves the first one's as it was, and the import says that
// nothing was stored; the next run stores both.
void TestAttendanceWorkbooks::importAllOrNothingOnLostConnection()
{
    themDong("NV00003");
    themDong("NV00004");
    const QString file = taoWorkbook(m_dir.path(), "3.2017",
                                     {{9, {{2, "NV00003"}, {kCotDau + 2, "KP"}}},
                                      {10, {{2, "NV00004"}, {kCotDau + 2, "KP"}}}});
    // The trigger runs KillWhileHolding::waitHere() only on NV00004's row, the second one written,
    // so the session ends while that update is under way.
    QCOMPARE(TestDb::exec({QStringLiteral("create trigger CHAMCONG_CHO before update on CHAMCONG for each row begin "
                                          "if NEW.NHANVIENID = 'NV00004' then %1 end if; end")
                               .arg(KillWhileHolding::waitHere())}),
             QString());
    ChamCong c(kKyBang);
    KetQuaNhap kq;
    {
        KillWhileHolding kill;
        kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
        QVERIFY2(kill.killed(), qPrintable(QStringLiteral("the import's session was not killed: ") + kill.error()));
        QVERIFY2(kill.error().isEmpty(), qPrintable(QStringLiteral("the kill failed: ") + kill.error()));
    }
    // Nothing counts as stored: the first row, written in the same transaction, did not survive
    // the lost connection.
    QVERIFY2(kq.soDongDaNhap == 0, qPrintable(QStringLiteral("%1 rows counted as stored").arg(kq.soDongDaNhap)));
    QVERIFY2(kq.loi.contains(QStringLiteral("mất kết nối")), qPrintable(QStringLiteral("message: ") + kq.loi));
    QVERIFY2(cotBang("NV00003", "KHONG_PHEP").toDouble() == 0.0, "the first row was stored");
    QVERIFY2(cotBang("NV00003", "DA_CHAM").toInt() == 1, "the first row's state was stored");

    QCOMPARE(TestDb::exec({"drop trigger CHAMCONG_CHO"}), QString());
    // The same object imports again once the trigger is gone, so a lost connection does not leave
    // c unable to write.
    kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
    QVERIFY2(kq.soDongDaNhap == 2, qPrintable(QStringLiteral("the next run stored %1 rows: %2").arg(kq.soDongDaNhap).arg(kq.noiDung())));
    QVERIFY2(cotBang("NV00003", "KHONG_PHEP").toDouble() == 1.0, "the next run left the first row");
    QVERIFY2(cotBang("NV00004", "KHONG_PHEP").toDouble() == 1.0, "the next run left the second row");
}

// A row the server refuses (here its state: an imported row is not one
// checked by hand) is skipped whole: its stored row keeps its cells, totals
// and state, the rows around it are stored, and the summary names it with
// the reason in the clerk's words (the server's own go to the log).
void TestAttendanceWorkbooks::importRowStoredWholeOrSkipped()
{
    themDong("NV00001");
    themDong("NV00003");
    themDong("NV00004");
    const QString file = taoWorkbook(m_dir.path(), "3.2017",
                                     {{9, {{2, "NV00001"}, {kCotDau + 2, "KP"}}},
                                      {10, {{2, "NV00003"}, {kCotDau + 2, "KP"}}},
                                      {11, {{2, "NV00004"}, {kCotDau + 2, "KP"}}}});
    const QString truoc = cotBang("NV00003", "N2").toString();
    // The trigger refuses NV00003's update only when DA_CHAM changes; <=> also compares NULLs. The
    // import sets the flag to 0 while themDong left 1, so this row is always refused.
    QCOMPARE(TestDb::exec({"create trigger CHAMCONG_HONG before update on CHAMCONG for each row begin "
                           "if NEW.NHANVIENID = 'NV00003' and not (NEW.DA_CHAM <=> OLD.DA_CHAM) then "
                           "signal sqlstate '45000' set message_text = 'trang thai bi tu choi'; end if; end"}),
             QString());
    ChamCong c(kKyBang);
    QSignalSpy tienTrinh(&c, &ChamCong::setViTriDangXuLy);
    const KetQuaNhap kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
    QCOMPARE(kq.loi, QString());
    QCOMPARE(kq.soDongDaNhap, 2);
    QCOMPARE(kq.boQua.size(), 1);
    QVERIFY2(kq.boQua.first().startsWith("Dòng 10: ") && kq.boQua.first().contains("NV00003")
                 && kq.boQua.first().contains(QStringLiteral("không qua được quy tắc kiểm tra của cơ sở dữ liệu"))
                 && !NoticeRecorder::hasDriverEnglish(kq.boQua.first()),
             qPrintable(kq.boQua.first()));
    // There are two progress signals, one per stored row and none for the refused one.
    QCOMPARE(tienTrinh.count(), 2);
    QCOMPARE(cotBang("NV00003", "N2").toString(), truoc);
    QCOMPARE(cotBang("NV00003", "KHONG_PHEP").toDouble(), 0.0);
    QCOMPARE(cotBang("NV00003", "DA_CHAM").toInt(), 1);
    // The rows before and after the refused one are stored in the same run, so one refused row
    // does not end the others' writes.
    for (const char *nv : {"NV00001", "NV00004"}) {
        QCOMPARE(ngay(nv, 2).value("CONGCHINH").toString(), QString("KP"));
        QCOMPARE(cotBang(nv, "KHONG_PHEP").toDouble(), 1.0);
        QCOMPARE(cotBang(nv, "DA_CHAM").toInt(), 0);
    }
}

// The server ends the import's transaction behind it: NV00003's row makes
// the import the victim of a deadlock with another user's larger
// transaction, which rolls back everything the import wrote. The import
// stops there and says nothing was stored: none of the three rows is, not
// the one written before, not the one after (which would be stored on its
// own, outside any transaction).
void TestAttendanceWorkbooks::importStopsWhenTheServerEndsItsTransaction()
{
    themDong("NV00001");
    themDong("NV00003");
    themDong("NV00004");
    const QString file = taoWorkbook(m_dir.path(), "3.2017",
                                     {{9, {{2, "NV00001"}, {kCotDau + 2, "KP"}}},
                                      {10, {{2, "NV00003"}, {kCotDau + 2, "KP"}}},
                                      {11, {{2, "NV00004"}, {kCotDau + 2, "KP"}}}});
    // The lock has its own name, apart from KillWhileHolding's, for the trigger to take and the
    // partner to watch.
    const QString khoa = KillWhileHolding::lockName() + QStringLiteral("_deadlock");
    // For NV00003 the trigger takes the named lock with a zero wait, then updates KY's period-5
    // row, which the partner holds. The import waits there while still holding NV00001's row.
    QCOMPARE(TestDb::exec({QStringLiteral("create trigger CHAMCONG_KHOA before update on CHAMCONG for each row begin "
                                          "if NEW.NHANVIENID = 'NV00003' then do get_lock('%1', 0); "
                                          "update KY set DIEN_GIAI = DIEN_GIAI where KYID = 5; end if; end")
                               .arg(khoa)}),
             QString());
    ChamCong c(kKyBang);
    KetQuaNhap kq;
    QString loiKhac;
    {
        // The partner must hold KY's row before the import starts, or the trigger's update would
        // not wait; ketThuc joins it after the import returns.
        DeadlockPartner khac(khoa);
        QVERIFY2(khac.cho(), qPrintable(QStringLiteral("the other session holds no row: ") + khac.loi()));
        kq = c.nhapExcel(file, kKyBang, 100, kCotDau);
        loiKhac = khac.ketThuc();
    }
    Sql::exec(QStringLiteral("DO RELEASE_LOCK(?)"), {khoa});
    QCOMPARE(TestDb::exec({"drop trigger CHAMCONG_KHOA"}), QString());
    // An empty partner error means the server chose the import, not the partner, as the victim.
    QVERIFY2(loiKhac.isEmpty(), qPrintable(QStringLiteral("the other session was the victim: ") + loiKhac));
    QVERIFY2(kq.soDongDaNhap == 0, qPrintable(QStringLiteral("%1 rows counted as stored").arg(kq.soDongDaNhap)));
    QVERIFY2(kq.loi.contains(QStringLiteral("máy chủ cơ sở dữ liệu đã hủy việc ghi giữa chừng"))
                 && kq.loi.contains(QStringLiteral("không có dòng nào được nhập")),
             qPrintable(QStringLiteral("message: ") + kq.loi));
    // The row being written when the server ended the transaction is the one named as skipped.
    QVERIFY2(kq.boQua.size() == 1 && kq.boQua.first().startsWith("Dòng 10: ") && kq.boQua.first().contains("NV00003"),
             qPrintable(kq.boQua.join(QLatin1Char('|'))));
    // All three rows keep the flag 1: the row before was rolled back, and the row after was never
    // written.
    for (const char *nv : {"NV00001", "NV00003", "NV00004"}) {
        QVERIFY2(cotBang(nv, "KHONG_PHEP").toDouble() == 0.0, nv);
        QVERIFY2(cotBang(nv, "DA_CHAM").toInt() == 1, nv);
    }
}

void TestAttendanceWorkbooks::exportOneDepartment()
{
    themDong("NV00001");
    themDong("NV00003");
    themDong("NV00004");
    // NV00004 gets values unlike the others' so its exported row can be told apart: NULL cells
    // past the span, 0.5 in NG_CHIUTHUE and 19 in SO_NGAY_LAM_VIEC_HUONG_COM_TRUA.
    QCOMPARE(TestDb::exec({"update CHAMCONG set N29 = NULL, N30 = NULL, N31 = NULL, NG_CHIUTHUE = 0.5, "
                           "SO_NGAY_LAM_VIEC_HUONG_COM_TRUA = 19 where NHANVIENID = 'NV00004'"}),
             QString());
    ChamCong c(kKyBang);
    // setMaxSoDong fires once with the number of rows to write, 2 for PB00002; ketThucDongExcel
    // fires once at the end.
    QSignalSpy toiDa(&c, &ChamCong::setMaxSoDong);
    QSignalSpy ketThuc(&c, &ChamCong::ketThucDongExcel);
    const QString file = m_dir.path() + "/xuat.xlsx";
    // A1 is the day of the export, which may run across midnight.
    const QDate homTruoc = QDate::currentDate();
    QVERIFY(c.xuatChiTietCong(kKyBang, file, "PB00002"));
    const QDate homSau = QDate::currentDate();
    QCOMPARE(toiDa.count(), 1);
    QCOMPARE(toiDa.at(0).at(0).toInt(), 2);
    QCOMPARE(ketThuc.count(), 1);

    // The saved workbook is opened again and read cell by cell, with 1-based rows and columns.
    QXlsx::Document x(file);
    QVERIFY(x.isLoadPackage());
    QCOMPARE(x.read("D1").toString(), QString("BẢNG CHẤM CÔNG -  TỔNG HỢP CÁC PHÒNG BAN Tháng 3/2017"));
    const QDate a1 = x.read("A1").toDate();
    QVERIFY2(a1 >= homTruoc && a1 <= homSau, qPrintable(a1.toString(Qt::ISODate)));
    QCOMPARE(x.read(3, 34).toDouble(), 22.0);
    QCOMPARE(x.read(4, 28).toDate(), QDate(2017, 3, 26));
    // The template's headings stay.
    QCOMPARE(x.read(6, 1).toString(), QString("STT"));
    QCOMPARE(x.read(7, 29).toString(), QString("NG"));

    QList<int> rows;
    // Data rows start at sheet row 8, and columns A and AA of each carry hair borders.
    for (int r = 8; r <= 9; ++r) {
        QCOMPARE(x.read(r, 1).toInt(), r + 1);
        QCOMPARE(x.read(r, 4).toString(), QString("Nhân viên"));
        QCOMPARE(x.read(r, 5).toString(), QString("Phòng Kinh doanh"));
        QCOMPARE(x.read(r, 6).toDouble(), 22.0);
        QCOMPARE(x.cellAt(r, 1)->format().borderStyle(), QXlsx::Format::BorderHair);
        QCOMPARE(x.cellAt(r, 27)->format().borderStyle(), QXlsx::Format::BorderHair);
    }
    QVERIFY(x.read(10, 1).isNull() || x.read(10, 1).toString().isEmpty());
    // With this data the rows come in key order; dung still locates NV00004's row from the sheet
    // itself.
    QCOMPARE(QStringList({x.read(8, 2).toString(), x.read(9, 2).toString()}).join(","),
             QString("NV00003,NV00004"));
    const int dung = x.read(8, 2).toString() == "NV00004" ? 8 : 9;
    QCOMPARE(x.read(dung, 3).toString(), QString("Phạm Thu Dung"));
    QCOMPARE(x.read(dung, 23).toDouble(), 0.5);
    QCOMPARE(x.read(dung, 27).toInt(), 19);

    // Day pairs: 26/2 is a Sunday and has the fill; 27/2 has none.
    QCOMPARE(x.read(dung, 30).toString(), QString("X"));
    // In the export the day pairs start at column 28: the first day uses 28 and 29, the second 30
    // and 31. The fill colour includes an alpha of 127.
    const QColor nen(164, 193, 232, 127);
    QCOMPARE(x.cellAt(dung, 28)->format().patternBackgroundColor(), nen);
    QCOMPARE(x.cellAt(dung, 29)->format().patternBackgroundColor(), nen);
    QCOMPARE(x.cellAt(dung, 28)->format().borderStyle(), QXlsx::Format::BorderHair);
    QVERIFY(!x.cellAt(dung, 30)->format().patternBackgroundColor().isValid());
    QCOMPARE(x.cellAt(dung, 30)->format().borderStyle(), QXlsx::Format::BorderHair);
    // N29 to N31 of a 28-day period: empty pairs.
    for (int col = 28 + 2 * 28; col <= 28 + 2 * 30 + 1; ++col)
        QVERIFY(x.read(dung, col).toString().isEmpty());

    // Footer: P = 10.
    QCOMPARE(x.read(12, 2).toString(), QString("Giám đốc"));
    // Two data rows end at row 9, so P is 10: the footer headings sit at P + 2 and the names at P
    // + 8.
    QCOMPARE(x.read(12, 6).toString(), QString("Người lập"));
    QCOMPARE(x.read(18, 2).toString(), NhanSu::tenGiamDoc);
    // This is the ten of the second login entry written in initTestCase.
    QCOMPARE(x.read(18, 6).toString(), QString("Lê Thị Chi"));
}

void TestAttendanceWorkbooks::exportAllDepartments()
{
    themDong("NV00001");
    themDong("NV00003");
    themDong("NV00004");
    // NV00009's only row is in period 5, so the period-4 export has three data rows, 8 to 10, and
    // the footer moves down by one to rows 13 and 19.
    themDong("NV00009", 5);
    ChamCong c(kKyBang);
    const QString file = m_dir.path() + "/tat_ca.xlsx";
    QVERIFY(c.xuatChiTietCong(kKyBang, file, NhanSu::tatCaPhongBan));
    QXlsx::Document x(file);
    QStringList keys;
    for (int r = 8; r <= 10; ++r) {
        keys << x.read(r, 2).toString();
        QCOMPARE(x.read(r, 1).toInt(), r + 1);
    }
    // The keys are sorted before comparing, so only the set of keys is checked.
    keys.sort();
    QCOMPARE(keys, (QStringList{"NV00001", "NV00003", "NV00004"}));
    QVERIFY(x.read(11, 2).toString().isEmpty());
    QCOMPARE(x.read(13, 2).toString(), QString("Giám đốc"));
    QCOMPARE(x.read(19, 2).toString(), NhanSu::tenGiamDoc);
}

void TestAttendanceWorkbooks::exportFailures()
{
    themDong("NV00003");
    ChamCong c(kKyBang);
    // The workbook cannot be saved there.
    QSignalSpy ketThuc(&c, &ChamCong::ketThucDongExcel);
    // The target directory does not exist, so saving fails and nothing is left at that path.
    QVERIFY(!c.xuatChiTietCong(kKyBang, m_dir.path() + "/khong/co/thu_muc.xlsx", "PB00002"));
    QVERIFY(!QFile::exists(m_dir.path() + "/khong/co/thu_muc.xlsx"));

    // The rows cannot be read: no file is written.
    QCOMPARE(TestDb::exec({"alter table CHAMCONG rename column NG_CHIUTHUE to NG_CHIUTHUE_TAM"}), QString());
    const QString file = m_dir.path() + "/khong_doc_duoc.xlsx";
    const bool ok = c.xuatChiTietCong(kKyBang, file, "PB00002");
    QCOMPARE(TestDb::exec({"alter table CHAMCONG rename column NG_CHIUTHUE_TAM to NG_CHIUTHUE"}), QString());
    QVERIFY(!ok);
    QVERIFY(!QFile::exists(file));

    // An unknown period: an empty export without title, still saved.
    NoticeRecorder rec;
    const QString trong = m_dir.path() + "/trong.xlsx";
    // An unknown period still yields a saved workbook and no notice. With no data rows P is 8, so
    // the footer heading sits at row 10.
    QVERIFY(c.xuatChiTietCong(77, trong, NhanSu::tatCaPhongBan));
    QCOMPARE(rec.count(), 0);
    QXlsx::Document x(trong);
    QCOMPARE(x.read(10, 2).toString(), QString("Giám đốc"));
    QVERIFY(!x.read("D1").toString().contains("Tháng"));
}

QTEST_MAIN(TestAttendanceWorkbooks)
#include "tst_attendance_workbooks.moc"
