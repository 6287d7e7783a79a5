// A parts sale saved while the server holds as many prepared statements as
// it lets its clients hold together (max_prepared_stmt_count, the last one
// taken by another program): opened, saved new with its lines and saved
// again after an edit, it stores what the window shows, to the last digit of
// a cost, and no box is shown; the server never holds more than it lets.
// Every other road the program writes and reads by stores and reads values
// exactly as typed then, on a session opened before the limit was reached
// as on one opened (at the start, or again after a kill) while it was,
// which Qt's driver prepares nothing on for its life, also once the limit
// frees: a catalogue grid, a report's read, a number lock an earlier
// session of the program still holds.
//
// The limit is the server's, for every program on it: a test program beside
// this one on the shared server would meet it. The test works on a server
// of its own (scripts/db.sh in a folder of its own), where it sets the
// limit as root over the socket, and puts the limit back however the test
// ends.

#include "celltyping.h"
#include "danhmucmasc.h"
#include "danhmucnguonnganhang.h"
#include "dataaccess.h"
#include "dialogphongban.h"
#include "dropproxy.h"
#include "formtaikhoan.h"
#include "dv_phieubanvt.h"
#include "kd_hdchiphilienquan.h"
#include "lrstatementread.h"
#include "messagelog.h"
#include "noticerecorder.h"
#include "permissions.h"
#include "repairfixture.h"
#include "serverguard.h"
#include "vtpt.h"

#include <dqreconnect.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace RepairFixture;

namespace {

const char kRoot[] = "statement_limit_root";
const char kOtherProgram[] = "statement_limit_other_program";

// The server's count of the prepared statements all its clients hold, read
// as root.
int heldOnTheServer()
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kRoot)));
    return q.exec(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Prepared_stmt_count'")) && q.next() ? q.value(1).toInt()
                                                                                               : -1;
}

// While alive, the server lets its clients hold no more prepared statements
// than they hold now and one more, and another program holds that one: then
// no more than that one, so that a statement let go of meanwhile frees no
// place.
// Gone, however the test ends: the other program's statement let go, the
// limit the server's own again.
class LimitReached
{
public:
    LimitReached()
    {
        // A statement the program closed is let go of by the server before
        // the program's next statement answers (closing one gets no
        // answer): the count is read after one.
        QSqlDatabase program = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        if (program.isOpen())
            QSqlQuery(program).exec(QStringLiteral("DO 0"));
        QSqlQuery root(QSqlDatabase::database(QLatin1String(kRoot)));
        const int held = heldOnTheServer();
        if (held < 0 || !root.exec(QStringLiteral("SET GLOBAL max_prepared_stmt_count = %1").arg(held + 1))) {
            m_error = QStringLiteral("limit not set: ") + root.lastError().text();
            return;
        }
        m_set = true;
        QSqlQuery other(QSqlDatabase::database(QLatin1String(kOtherProgram)));
        if (!other.exec(QStringLiteral("PREPARE fill FROM 'SELECT 1'"))) {
            m_error = QStringLiteral("the other program prepared nothing: ") + other.lastError().text();
            return;
        }
        // A statement a session let go of may leave the server's count only
        // after it was read (a closed session's, as the server ends it): so
        // that none frees a place meanwhile, the limit is then the one the
        // other program holds.
        if (!root.exec(QStringLiteral("SET GLOBAL max_prepared_stmt_count = 1"))) {
            m_error = QStringLiteral("limit not set: ") + root.lastError().text();
            return;
        }
        if (other.exec(QStringLiteral("PREPARE fill_more FROM 'SELECT 2'"))
            || other.lastError().nativeErrorCode() != QLatin1String("1461"))
            m_error = QStringLiteral("the server prepared one more: ") + other.lastError().text();
    }
    ~LimitReached()
    {
        QSqlQuery other(QSqlDatabase::database(QLatin1String(kOtherProgram)));
        other.exec(QStringLiteral("DEALLOCATE PREPARE fill"));
        other.exec(QStringLiteral("DEALLOCATE PREPARE fill_more"));
        if (m_set)
            QSqlQuery(QSqlDatabase::database(QLatin1String(kRoot)))
                .exec(QStringLiteral("SET GLOBAL max_prepared_stmt_count = DEFAULT"));
    }
    LimitReached(const LimitReached &) = delete;
    LimitReached &operator=(const LimitReached &) = delete;

    QString error() const { return m_error; }

private:
    bool m_set = false;
    QString m_error;
};

QAbstractItemModel *dongBan(QWidget *dlg)
{
    return con<QTableView>(dlg, "tableViewVTPTGC")->model();
}

void themDongBan(QWidget *dlg, const QString &vtpt, double soLuong)
{
    QVERIFY(QMetaObject::invokeMethod(dlg, "on_toolButtonInsert_clicked"));
    QAbstractItemModel *m = dongBan(dlg);
    const int r = m->rowCount() - 1;
    QVERIFY(m->setData(m->index(r, 4), soLuong));
    QVERIFY(m->setData(m->index(r, 1), vtpt));
}

// What the server holds, read by another program without a prepared
// statement (the server prepares none now); `order` is a key the window
// made.
QVariant daLuu(const QString &sql, const QString &order)
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kOtherProgram)));
    return q.exec(sql.arg(order)) && q.next() ? q.value(0) : QVariant(q.lastError().text());
}

// The order's lines as stored: part, quantity and cost (the part's cost
// price times the quantity), by part.
QString dongDaLuu(const QString &order)
{
    return daLuu(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(VTPTID, ' ', SL_YEU_CAU, ' ', GIA_VON) ORDER BY VTPTID "
                                "SEPARATOR ', ') FROM PHIEU_BAN_VT_CHI_TIET WHERE PHIEUBANVTID = '%1'"),
                 order)
        .toString();
}

// The values typed, as the server must hold them: prices of seven digits
// and more (Qt's emulation writes six) and a moment with its milliseconds.
const double kLimitPrice7 = 1234567.895;
const double kLimitPrice8 = 12345678.0;
const double kLimitPriceSmall = 1234.5678;
// A price the server holds already, looked for.
const double kLimitPriceStored = 7654321.125;
const QDateTime kLimitMoment(QDate(2024, 3, 4), QTime(10, 11, 12, 345));

// A column as the other program reads it from the server: a price at its
// exact value, a moment with its fraction, as text.
QString limitStored(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kOtherProgram)));
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("ERR ") + q.lastError().text();
    const QVariant v = q.value(0);
    return v.type() == QVariant::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString();
}

QString limitPrice(const char *column, const char *part)
{
    return limitStored(QStringLiteral("SELECT %1 FROM DC_DANH_MUC_VTPT WHERE VTPTID = '%2'")
                          .arg(QLatin1String(column), QLatin1String(part)));
}

QString limitMoment(const char *source)
{
    return limitStored(QStringLiteral("SELECT DATE_FORMAT(NGAY_TAO, '%Y-%m-%d %H:%i:%s.%f') FROM "
                                     "DANH_MUC_NGUON_NGAN_HANG WHERE NGUONNGANHANGID = '%1'")
                          .arg(QLatin1String(source)));
}

QString limitExact(double value)
{
    return QString::number(value, 'g', 17);
}

// The line edit a grid's cell opens, emptied for the clerk's text.
QLineEdit *openCellEditor(QTableView *view, const QModelIndex &cell)
{
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    if (editor)
        editor->selectAll();
    return editor;
}

// How the program's session was opened when the roads below run on it.
enum class LimitOpened {
    BeforeTheLimit, // prepared as usual; each statement meets the limit
    AtTheStart,     // opened while the limit held: Qt prepares nothing on it
    AfterAKill      // killed by the server and opened again while it held
};

} // namespace

class TestStatementLimit : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ServerGuard> m_server;

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        m_dir.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/torvo-limit-XXXXXX")));
        QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
        m_server.reset(new ServerGuard(QStringLiteral(TORVO_DB_SCRIPT), m_dir->path()));
        QProcess start;
        start.setProcessChannelMode(QProcess::MergedChannels);
        start.start(QStringLiteral("bash"), {QStringLiteral(TORVO_DB_SCRIPT), QStringLiteral("start"), m_dir->path()});
        QVERIFY(start.waitForFinished(300000));
        QVERIFY2(start.exitStatus() == QProcess::NormalExit && start.exitCode() == 0, start.readAll().constData());
        QCOMPARE(useServerEnvironment(m_dir->path()), QString());
        QVERIFY(moCsdl());
        QCOMPARE(datLai(), QString());
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, "
                                              "DON_GIA_DL) VALUES ('VT7', 'Bơm cao áp', 'Bộ', 1500000, 1234567.5), "
                                              "('VT4', 'Má phanh', 'Bộ', 1, 1), ('VT5', 'Gioăng', 'Cái', 1, 1)"),
                               // A moment kept to the millisecond on this
                               // server (the firm's keeps seconds).
                               QStringLiteral("ALTER TABLE DANH_MUC_NGUON_NGAN_HANG MODIFY NGAY_TAO DATETIME(3) NULL"),
                               QStringLiteral("INSERT INTO DANH_MUC_NGUON_NGAN_HANG (NGUONNGANHANGID, TEN_NGUON) VALUES "
                                              "('1', 'Vay ngân hàng'), ('2', 'Tiền mặt')"),
                               // A grid's table whose columns keep a
                               // fraction, four decimals and milliseconds.
                               QStringLiteral("CREATE TABLE LIMIT_GRID (ID VARCHAR(10) PRIMARY KEY, SO DOUBLE, "
                                              "TIEN DECIMAL(15,4), LUC DATETIME(3), GIO TIME(3))")}),
                 QString());

        QSqlDatabase root = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QLatin1String(kRoot));
        root.setUserName(QStringLiteral("root"));
        root.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + m_dir->path() + QStringLiteral("/mysqld.sock"));
        QVERIFY2(root.open(), qPrintable(root.lastError().text()));
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QLatin1String(kOtherProgram));
        other.setHostName(qEnvironmentVariable("TORVO_DB_HOST"));
        other.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
        other.setUserName(qEnvironmentVariable("TORVO_DB_USER"));
        other.setPassword(qEnvironmentVariable("TORVO_DB_PASS"));
        other.setDatabaseName(qEnvironmentVariable("TORVO_DB_NAME"));
        QVERIFY2(other.open(), qPrintable(other.lastError().text()));
    }

    void cleanupTestCase()
    {
        for (const char *name : {kRoot, kOtherProgram}) {
            QSqlDatabase::database(QLatin1String(name), false).close();
            QSqlDatabase::removeDatabase(QLatin1String(name));
        }
        QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
        if (m_server)
            QCOMPARE(m_server->stop(), QString());
    }

    void savesAtTheServersLimit()
    {
        // The program holds no prepared statement of its own: a session
        // opened anew.
        QSqlDatabase program = QSqlDatabase::database();
        QVERIFY(DQReconnect::reopen(program));
        const LimitReached limit;
        QVERIFY2(limit.error().isEmpty(), qPrintable(limit.error()));
        const int held = heldOnTheServer();

        MessageLog log;
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg{QString()};
        themDongBan(&dlg, QStringLiteral("VT1"), 2);
        themDongBan(&dlg, QStringLiteral("VT7"), 1.5);
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.texts(), QStringList());
        const QString key = dlg.maPhieu();
        QCOMPARE(dongDaLuu(key), QStringLiteral("VT1 2 160000, VT7 1.5 1851851.25"));
        QVERIFY(daLuu(QStringLiteral("SELECT SOPHIEUID FROM PHIEU_BAN_VT WHERE PHIEUBANVTID = '%1'"), key)
                    .toString()
                    .startsWith(QStringLiteral("PB")));

        // The stored order edited and saved again (its version, its
        // header and a line by its key).
        QAbstractItemModel *m = dongBan(&dlg);
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("VT7"));
        QVERIFY(m->setData(m->index(1, 4), 2.25));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(dongDaLuu(key), QStringLiteral("VT1 2 160000, VT7 2.25 2777776.875"));
        QCOMPARE(daLuu(QStringLiteral("SELECT TONG_TIEN FROM PHIEU_BAN_VT WHERE PHIEUBANVTID = '%1'"), key).toLongLong(),
                 qlonglong(220000 + 3712500));

        // It went unprepared, and said so once; the server held no more
        // than it lets.
        QCOMPARE(log.lines().filter(QStringLiteral("max_prepared_stmt_count reached")).size(), 1);
        const int heldAfter = heldOnTheServer();
        QVERIFY2(heldAfter >= 0 && heldAfter <= held,
                 qPrintable(QStringLiteral("%1 held, %2 before").arg(heldAfter).arg(held)));
    }

    void valuesAsTypedOnEveryRoad_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addColumn<bool>("freed");
        QTest::newRow("opened before the limit, limit held") << int(LimitOpened::BeforeTheLimit) << false;
        QTest::newRow("opened at the limit, limit held") << int(LimitOpened::AtTheStart) << false;
        QTest::newRow("opened at the limit, limit freed") << int(LimitOpened::AtTheStart) << true;
        QTest::newRow("opened again after a kill at the limit, limit held") << int(LimitOpened::AfterAKill) << false;
        QTest::newRow("opened again after a kill at the limit, limit freed") << int(LimitOpened::AfterAKill) << true;
    }

    // A price of seven digits or more and a moment with its milliseconds
    // written and read on every road, on the program's session as `opened`
    // says, the limit still held or freed since: Sql::exec, a statement a
    // window prepared itself (run twice with other values), Sql::Statement,
    // the record layer's update and its load by a price, a catalogue grid
    // and a grid of fractions and milliseconds (Sql::submitAll), the grids
    // that write each edit as it is made (the accounts', a cell as it is
    // edited; the repair codes' and the departments', a row as the clerk
    // leaves it), a parts sale's save (its grid's rows) and a report's read.
    // Each is stored or found exactly as typed, and no box is shown.
    void valuesAsTypedOnEveryRoad()
    {
        QFETCH(int, opened);
        QFETCH(bool, freed);
        QCOMPARE(TestDb::exec({QStringLiteral("UPDATE DC_DANH_MUC_VTPT SET DON_GIA_BAN = IF(VTPTID = 'VT4', %1, 1), "
                                              "DON_GIA_DL = 1 WHERE VTPTID IN ('VT1', 'VT2', 'VT3', 'VT4', 'VT5')")
                                   .arg(limitExact(kLimitPriceStored)),
                               QStringLiteral("UPDATE DANH_MUC_NGUON_NGAN_HANG SET NGAY_TAO = NULL"),
                               QStringLiteral("DELETE FROM BANG_CHI_PHI_TRONG_HD"),
                               QStringLiteral("DELETE FROM LIMIT_GRID"),
                               QStringLiteral("INSERT INTO LIMIT_GRID (ID) VALUES ('1')"),
                               QStringLiteral("UPDATE TAI_KHOAN SET TEN_CHUC_VU = NULL"),
                               QStringLiteral("DELETE FROM MA_SC WHERE MASCID <> 'SC01'"),
                               QStringLiteral("DELETE FROM PHONG_BAN"),
                               QStringLiteral("INSERT INTO PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) VALUES ('PB1', 'Kho'), "
                                              "('PB2', 'Xưởng')")}),
                 QString());
        // The program's session holds no prepared statement of its own.
        QSqlDatabase program = QSqlDatabase::database();
        QVERIFY(DQReconnect::reopen(program));
        auto limit = std::make_unique<LimitReached>();
        QVERIFY2(limit->error().isEmpty(), qPrintable(limit->error()));
        if (LimitOpened(opened) == LimitOpened::AtTheStart) {
            QVERIFY(DQReconnect::reopen(program));
        } else if (LimitOpened(opened) == LimitOpened::AfterAKill) {
            QCOMPARE(TestDb::killSession(), QString());
            // The next statement finds the session gone and opens another.
            QCOMPARE(Sql::value(QStringLiteral("SELECT 1")).toInt(), 1);
        }
        // Qt's driver prepares nothing on a session opened at the limit.
        QCOMPARE(program.driver()->hasFeature(QSqlDriver::PreparedQueries), LimitOpened(opened) == LimitOpened::BeforeTheLimit);
        if (freed)
            limit.reset();

        // What each road got wrong, all of them told at once.
        QStringList wrong;
        const auto ran = [&wrong](const char *road, bool ok, const QString &error) {
            if (!ok)
                wrong << QStringLiteral("%1: refused: %2").arg(QLatin1String(road), error);
        };
        const auto same = [&wrong](const char *road, const QString &got, const QString &typed) {
            if (got != typed)
                wrong << QStringLiteral("%1: %2 where %3 was typed").arg(QLatin1String(road), got, typed);
        };
        const QString moment = QStringLiteral("2024-03-04 10:11:12.345000");
        NoticeRecorder boxes;
        QString error;

        ran("Sql::exec",
            Sql::exec(QStringLiteral("UPDATE DC_DANH_MUC_VTPT SET DON_GIA_BAN = ?, DON_GIA_DL = ? WHERE VTPTID = ?"),
                      {kLimitPrice7, kLimitPrice8, QStringLiteral("VT1")}, &error),
            error);
        ran("Sql::exec",
            Sql::exec(QStringLiteral("UPDATE DANH_MUC_NGUON_NGAN_HANG SET NGAY_TAO = ? WHERE NGUONNGANHANGID = ?"),
                      {kLimitMoment, QStringLiteral("1")}, &error),
            error);
        same("Sql::exec", limitPrice("DON_GIA_BAN", "VT1"), limitExact(kLimitPrice7));
        same("Sql::exec", limitPrice("DON_GIA_DL", "VT1"), limitExact(kLimitPrice8));
        same("Sql::exec", limitMoment("1"), moment);

        // A statement a window prepares once and runs for two parts.
        QSqlQuery own(program);
        own.prepare(QStringLiteral("UPDATE DC_DANH_MUC_VTPT SET DON_GIA_BAN = :gia WHERE VTPTID = :ma"));
        const QList<QPair<QString, double>> parts{{QStringLiteral("VT2"), kLimitPriceSmall},
                                                  {QStringLiteral("VT3"), kLimitPrice7}};
        for (const auto &part : parts) {
            own.bindValue(QStringLiteral(":gia"), part.second);
            own.bindValue(QStringLiteral(":ma"), part.first);
            ran("a window's own statement", Sql::exec(own, &error), error);
            same("a window's own statement", QString::number(own.numRowsAffected()), QStringLiteral("1"));
        }
        same("a window's own statement", limitPrice("DON_GIA_BAN", "VT2"), limitExact(kLimitPriceSmall));
        same("a window's own statement", limitPrice("DON_GIA_BAN", "VT3"), limitExact(kLimitPrice7));

        Sql::Statement statement(QStringLiteral("UPDATE DC_DANH_MUC_VTPT SET DON_GIA_DL = ? WHERE VTPTID = ?"));
        ran("Sql::Statement", statement.exec({kLimitPrice8, QStringLiteral("VT4")}, &error), error);
        ran("Sql::Statement", statement.exec({kLimitPriceSmall, QStringLiteral("VT3")}, &error), error);
        same("Sql::Statement", limitPrice("DON_GIA_DL", "VT4"), limitExact(kLimitPrice8));
        same("Sql::Statement", limitPrice("DON_GIA_DL", "VT3"), limitExact(kLimitPriceSmall));

        Vtpt part;
        part.DON_GIA_BAN = kLimitPriceSmall;
        part.DON_GIA_DL = kLimitPrice7;
        ran("the record layer's update", part.update(QStringLiteral("VT5")), part.error);
        DanhMucNguonNganHang source;
        source.NGAY_TAO = kLimitMoment;
        ran("the record layer's update", source.update(QStringLiteral("2")), source.error);
        same("the record layer's update", limitPrice("DON_GIA_BAN", "VT5"), limitExact(kLimitPriceSmall));
        same("the record layer's update", limitPrice("DON_GIA_DL", "VT5"), limitExact(kLimitPrice7));
        same("the record layer's update", limitMoment("2"), moment);
        Vtpt found;
        ran("the record layer's load",
            found.load(DQWhere(QStringLiteral("DON_GIA_BAN"), QStringLiteral("="), kLimitPriceStored)), found.error);
        same("the record layer's load", found.VTPTID.get().toString(), QStringLiteral("VT4"));

        // A catalogue grid: a cost typed into its price cell, OK.
        {
            KD_HDChiPhiLienQuan grid;
            grid.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("Phí trước bạ"));
            grid.on_pushButton_clicked();
            grid.findChild<QCheckBox *>(QStringLiteral("checkBoxChoPhepSua"))->click();
            auto *view = grid.findChild<QTableView *>(QStringLiteral("tableView"));
            QCOMPARE(view->model()->rowCount(), 1);
            typeIntoCell(view, view->model()->index(0, 3), QStringLiteral("98765432"));
            grid.on_buttonBox_accepted();
            same("a catalogue grid", boxes.texts().join(QLatin1Char('\n')), QString());
            same("a catalogue grid",
                 limitStored(QStringLiteral("SELECT CONCAT(TEN_CHI_PHI, ' ', DON_GIA) FROM BANG_CHI_PHI_TRONG_HD")),
                 QStringLiteral("Phí trước bạ 98765432"));
        }

        // A grid through Sql::submitAll: a stored row changed and a row
        // added, each with a fraction, an amount to four decimals, a moment
        // and a time to the millisecond.
        {
            QSqlTableModel grid(nullptr, program);
            Sql::setTable(&grid, QStringLiteral("LIMIT_GRID"));
            grid.setEditStrategy(QSqlTableModel::OnManualSubmit);
            ran("a grid of fractions", Sql::select(&grid) && grid.rowCount() == 1, grid.lastError().text());
            grid.insertRows(1, 1);
            grid.setData(grid.index(1, grid.fieldIndex(QStringLiteral("ID"))), QStringLiteral("2"));
            const double fractions[] = {kLimitPriceSmall, kLimitPrice7};
            for (int r = 0; r < 2; ++r) {
                const auto put = [&grid, r](const char *column, const QVariant &value) {
                    grid.setData(grid.index(r, grid.fieldIndex(QLatin1String(column))), value);
                };
                put("SO", fractions[r]);
                put("TIEN", kLimitPriceSmall);
                put("LUC", kLimitMoment);
                put("GIO", kLimitMoment.time());
            }
            ran("a grid of fractions", Sql::submitAll(&grid), grid.lastError().text());
            same("a grid of fractions",
                 limitStored(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', ID, SO, TIEN, "
                                            "DATE_FORMAT(LUC, '%Y-%m-%d %H:%i:%s.%f'), GIO) ORDER BY ID "
                                            "SEPARATOR ', ') FROM LIMIT_GRID")),
                 QStringLiteral("1 1234.5678 1234.5678 %1 10:11:12.345, 2 1234567.895 1234.5678 %1 10:11:12.345")
                     .arg(moment));
        }

        // The grids that write each edit as it is made, typed into through
        // their cells' editors: each edit is written once, when the clerk
        // leaves the cell (the accounts') or the row (the others').
        {
            TestFixture::datQuyen({QLatin1String(PermissionKeys::taoTK), QLatin1String(PermissionKeys::thaiDoiTK),
                                   QLatin1String(PermissionKeys::adkd)});
            const QString typed = QStringLiteral("Kế toán trưởng 'A' \\ 1234567.895");
            boxes.clear();
            {
                FormTaiKhoan accounts;
                auto *view = accounts.findChild<QTableView *>(QStringLiteral("tableViewTaiKhoan"));
                QCOMPARE(view->model()->index(0, 0).data().toString(), QString::fromUtf8(kAdviser));
                // Tab on to the next cell.
                QLineEdit *editor = openCellEditor(view, view->model()->index(0, 9));
                QVERIFY(editor);
                typeText(editor, typed);
                QTest::keyClick(editor, Qt::Key_Tab);
            }
            same("the accounts grid", boxes.texts().join(QLatin1Char('\n')), QString());
            same("the accounts grid", limitStored(QStringLiteral("SELECT TEN_CHUC_VU FROM TAI_KHOAN")), typed);
            boxes.clear();
            {
                DanhMucMaSc codes;
                auto *view = codes.findChild<QTableView *>(QStringLiteral("tableViewMasc"));
                codes.findChild<QPushButton *>(QStringLiteral("pushButtonThemMasc"))->click();
                QCOMPARE(view->model()->rowCount(), 2);
                // A new code, then its factor, each cell left for the other row.
                QLineEdit *editor = openCellEditor(view, view->model()->index(1, 0));
                QVERIFY(editor);
                typeText(editor, QStringLiteral("SC77"));
                view->setCurrentIndex(view->model()->index(0, 1));
                typeIntoCell(view, view->model()->index(1, 2), QStringLiteral("12345678"), CellEditor::Number);
            }
            same("the repair codes grid", boxes.texts().join(QLatin1Char('\n')), QString());
            same("the repair codes grid",
                 limitStored(QStringLiteral("SELECT HE_SO_TINH_GIA_VT FROM MA_SC WHERE MASCID = 'SC77'")),
                 limitExact(12345678.0));
            boxes.clear();
            {
                DialogPhongBan departments;
                auto *view = departments.findChild<QTableView *>(QStringLiteral("tableView"));
                QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("PB1"));
                // Tab on, from the row's last cell to the next row.
                QLineEdit *editor = openCellEditor(view, view->model()->index(0, 1));
                QVERIFY(editor);
                typeText(editor, typed);
                QTest::keyClick(editor, Qt::Key_Tab);
                QCOMPARE(view->currentIndex().row(), 1);
            }
            same("the departments grid", boxes.texts().join(QLatin1Char('\n')), QString());
            same("the departments grid",
                 limitStored(QStringLiteral("SELECT TEN_PHONG_BAN FROM PHONG_BAN WHERE PHONGBANID = 'PB1'")), typed);
            TestFixture::dangNhap(QString::fromUtf8(kAdviser), QString::fromUtf8(kAdviserName), false);
        }

        // A parts sale's save: its version, its number's lock, its header
        // and a line with a cost of seven digits.
        {
            boxes.clear();
            DV_PhieuBanVT order{QString()};
            themDongBan(&order, QStringLiteral("VT7"), 1.5);
            QVERIFY(QMetaObject::invokeMethod(&order, "on_pushButtonUpdate_clicked"));
            same("a parts sale's save", boxes.texts().join(QLatin1Char('\n')), QString());
            same("a parts sale's save", dongDaLuu(order.maPhieu()), QStringLiteral("VT7 1.5 1851851.25"));
        }

        // A report's read, a price bound.
        qint64 left = qint64(1) << 30;
        LimeReport::StatementRows rows;
        QString why;
        ran("a report's read",
            LimeReport::readStatement(
                program,
                QStringLiteral("SELECT VTPTID, DON_GIA_DL, ? FROM DC_DANH_MUC_VTPT WHERE DON_GIA_BAN = ? ORDER BY VTPTID"),
                {kLimitPriceSmall, kLimitPrice7}, 10000, &left, &rows, &why)
                == LimeReport::StatementEnd::Read,
            why);
        QStringList read;
        for (const QVector<QVariant> &row : qAsConst(rows.rows))
            read << QStringLiteral("%1 %2 %3").arg(row.at(0).toString(), limitExact(row.at(1).toDouble()),
                                                   limitExact(row.at(2).toDouble()));
        same("a report's read", read.join(QStringLiteral(", ")),
             QStringLiteral("VT1 %1 %2, VT3 %2 %2").arg(limitExact(kLimitPrice8), limitExact(kLimitPriceSmall)));

        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A report reads at the limit what it reads below it: the same columns,
    // types and values, for every kind of column.
    void reportReadsAtTheLimitAsBelowIt()
    {
        QCOMPARE(TestDb::exec(
                     {QStringLiteral("DROP TABLE IF EXISTS LIMIT_TYPES"),
                      QStringLiteral("CREATE TABLE LIMIT_TYPES (N INT PRIMARY KEY, TI TINYINT, TU TINYINT UNSIGNED, "
                                     "SI SMALLINT, MI MEDIUMINT, I INT, IU INT UNSIGNED, BI BIGINT, BU BIGINT UNSIGNED, "
                                     "DE DECIMAL(15,2), FL FLOAT, DO DOUBLE, DA DATE, DT DATETIME, DT3 DATETIME(3), "
                                     "TS TIMESTAMP NULL, TM TIME, YE YEAR, VC VARCHAR(100), TX TEXT, BL BLOB, "
                                     "EN ENUM('a','b'), BO BOOLEAN, BT BIT(8))"),
                      QStringLiteral("INSERT INTO LIMIT_TYPES VALUES (1, -5, 200, -300, -8000000, -2000000000, 4000000000, "
                                     "-9000000000000000000, 18000000000000000000, 1234567.89, 2980769, 1234567.895, "
                                     "'2017-03-26', '2017-03-26 08:05:00', '2017-03-26 08:05:00.123', "
                                     "'2017-03-26 08:05:00', '10:30:15', 2024, 'Đà Nẵng', 'Ghi chú 😀', 0x00FF10, 'b', "
                                     "TRUE, b'10100101')"),
                      QStringLiteral("INSERT INTO LIMIT_TYPES (N) VALUES (2)")}),
                 QString());
        const QSqlDatabase program = QSqlDatabase::database();
        const QString sql = QStringLiteral("SELECT * FROM LIMIT_TYPES WHERE N >= ? AND ? > 0 ORDER BY N");
        const QVariantList values{1, kLimitPrice7};
        const auto read = [&](LimeReport::StatementRows *rows) {
            qint64 left = qint64(1) << 30;
            QString why;
            const LimeReport::StatementEnd end = LimeReport::readStatement(program, sql, values, 10000, &left, rows, &why);
            return end == LimeReport::StatementEnd::Read ? why : QStringLiteral("ended %1: %2").arg(int(end)).arg(why);
        };
        LimeReport::StatementRows below;
        QCOMPARE(read(&below), QString());
        LimeReport::StatementRows atTheLimit;
        {
            const LimitReached limit;
            QVERIFY2(limit.error().isEmpty(), qPrintable(limit.error()));
            QCOMPARE(read(&atTheLimit), QString());
        }
        QCOMPARE(atTheLimit.fields, below.fields);
        QCOMPARE(atTheLimit.rows.size(), 2);
        QCOMPARE(below.rows.size(), 2);
        QStringList differ;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < below.fields.size(); ++c) {
                const QVariant a = atTheLimit.rows.at(r).at(c);
                const QVariant b = below.rows.at(r).at(c);
                if (a.userType() != b.userType() || a.isNull() != b.isNull() || a != b)
                    differ << QStringLiteral("row %1, %2: %3 %4 where below the limit %5 %6")
                                  .arg(r)
                                  .arg(below.fields.at(c), a.typeName(), a.toString(), b.typeName(), b.toString());
            }
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    }

    // A number lock that an earlier session of the program still holds on
    // the server (its client side lost in the middle of a save, the save
    // rolled back since) is the program's own: at the limit too, that
    // session is ended and the lock taken.
    void numberLockTakenBackAtTheLimit()
    {
        DropProxy proxy;
        QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
        ThroughProxy route(proxy);
        QVERIFY2(route.opened(), qPrintable(route.error()));
        QSqlDatabase program = QSqlDatabase::database();
        const QString number = QStringLiteral("torvo-limit-test-number");
        quint64 earlier = 0;
        {
            Transaction tx(program);
            QVERIFY2(tx.ok(), qPrintable(tx.errorText()));
            QCOMPARE(int(DQReconnect::holdLock(program, number)), int(DQReconnect::NamedLock::Taken));
            earlier = DQReconnect::sessionId(program);
            // The save's next statement never reaches the server, which
            // keeps the session with its lock.
            proxy.holdAtStatement(2);
            QVERIFY(!Sql::exec(QStringLiteral("SELECT 1")));
            QVERIFY(proxy.fired());
        }
        QVERIFY(DQReconnect::sessionId(program) != earlier);
        QCOMPARE(limitStored(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(number)), QString::number(earlier));

        const LimitReached limit;
        QVERIFY2(limit.error().isEmpty(), qPrintable(limit.error()));
        QCOMPARE(int(DQReconnect::holdLock(program, number)), int(DQReconnect::NamedLock::Taken));
        QCOMPARE(limitStored(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(number)),
                 QString::number(DQReconnect::sessionId(program)));
        DQReconnect::releaseHeldLocks(program);
    }
};

QTEST_MAIN(TestStatementLimit)
#include "tst_statement_limit.moc"
