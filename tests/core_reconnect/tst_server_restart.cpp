// The database server stopped and started again on the same port while the
// program runs: every road a statement takes says so while the server is
// down, in Vietnamese and once per action, and works again at once when it
// is back (a register opened while it was down reads again, the status bar
// says when it is lost and back); a batch and an import stop at the loss; whichever way the
// connection comes back, its session talks utf8mb4, so 4-byte characters
// (emoji) are read and stored as typed; a session the server ended between
// two actions is opened again before the next statement, so that the first
// save after it is stored at the first press; one that cannot be opened
// again runs nothing and says the connection is lost.
//
// The server is this program's own (scripts/db.sh on a temporary directory),
// so stopping it disturbs no other test running at the same time. Each stop
// and start takes a while on a busy machine, and there are some thirty: the
// checks run as four programs, each with a server of its own
// (tests/core_reconnect/CMakeLists.txt), so that none comes near its time
// bound there.
#include "calendarstate.h"
#include "celltyping.h"
#include "chamcong.h"
#include "connectionsettings.h"
#include "connectionwatch.h"
#include "dataaccess.h"
#include "dichvumain.h"
#include "dividerumainwindow.h"
#include "dv_baogia.h"
#include "dv_phieubanvt.h"
#include "dv_phieuchung.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "formquanlyluong.h"
#include "gridformat.h"
#include "kd_dvt.h"
#include "kd_formbaogia.h"
#include "kd_themkhachhang.h"
#include "khachhang.h"
#include "killwhileholding.h"
#include "loginstate.h"
#include "mainwindow.h"
#include "namedsheet.h"
#include "nhapexcel.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "serverguard.h"
#include "serveroutofreach.h"
#include "sqllistmodel.h"
#include "testdb.h"
#include "thamso.h"
#include "xlsxdocument.h"

#include <dqconnection.h>
#include <dqreconnect.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRelationalTableModel>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

// What the programs below share: a server of their own, which every
// connection of the program uses, with one customer in it before each check.
class ServerRestartTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

protected:
    // Runs scripts/db.sh COMMAND on the program's own server (or on the one
    // in dir, with the options given); the error output when it fails.
    QString server(const QString &command, const QString &dir = QString(), const QStringList &options = {});
    // Stops the server, lets one read find it gone, starts it again.
    void restartWithReadWhileGone();
    // The rows of everyRoadAcrossRestart, one for each road named, and the
    // check of the road of the current row.
    static void addRoads(std::initializer_list<const char *> roads);
    void acrossRestart();
    // The roads of a run the server stops under.
    void payrollBatchAcrossRestart();
    void attendanceImportAcrossRestart();

    QTemporaryDir m_serverDir{QDir::tempPath() + QStringLiteral("/torvo-restart-XXXXXX")};
    ServerGuard m_serverGuard{QStringLiteral(TORVO_DB_SCRIPT), m_serverDir.path()};
    bool m_started = false;
    DQConnection m_layer;
};

// The roads of statements, models and a dialog across a restart.
class TstServerRestart : public ServerRestartTest
{
    Q_OBJECT
private slots:
    void everyRoadAcrossRestart_data()
    {
        addRoads({"record layer", "record's own query", "member query", "statement", "query model", "table model",
                  "dialog"});
    }
    void everyRoadAcrossRestart() { acrossRestart(); }
};

// The roads of the documents, the catalogue and the desks' registers across
// a restart, and a part code typed after one.
class TstServerRestartWindows : public ServerRestartTest
{
    Q_OBJECT
private slots:
    void everyRoadAcrossRestart_data()
    {
        addRoads({"quotation", "repair order", "catalogue", "sales desk register", "service desk register",
                  "HR desk register"});
    }
    void everyRoadAcrossRestart() { acrossRestart(); }
    void partCodeTypedAfterRestart();
};

// A batch and an import the server's stop interrupts, and sessions ended
// between or in the middle of actions.
class TstServerRestartSessions : public ServerRestartTest
{
    Q_OBJECT
private slots:
    void everyRoadAcrossRestart_data() { addRoads({"payroll batch", "attendance import"}); }
    void everyRoadAcrossRestart() { acrossRestart(); }
    void emojiKeptAcrossRestart_data();
    void emojiKeptAcrossRestart();
    void sessionNotSetUpOpenedAgain_data();
    void sessionNotSetUpOpenedAgain();
    void savesWholeAfterKilledSession_data();
    void savesWholeAfterKilledSession();
    void firstSaveAfterKilledSession_data();
    void firstSaveAfterKilledSession();
};

// A query its caller prepared, across a killed session or a restart.
class TstServerRestartPrepared : public ServerRestartTest
{
    Q_OBJECT
private slots:
    void callerPreparedQueryAcrossNewSession_data();
    void callerPreparedQueryAcrossNewSession();
};

namespace {

const QString kCustomer = QStringLiteral("Khách 😀");
const char kCustomerHex[] = "4B68C3A1636820F09F9880";
const char kRestartCheck[] = "restart_check";

// The test's own connections (checking, killing) went with the server: the
// next use opens them anew.
void closeTestConnections()
{
    const QStringList names{QLatin1String(kRestartCheck),
                            QLatin1String(QSqlDatabase::defaultConnection) + QStringLiteral("_killer"),
                            QStringLiteral("testdb_admin_") + qEnvironmentVariable("TORVO_DB_NAME")};
    for (const QString &name : names) {
        if (QSqlDatabase::contains(name))
            QSqlDatabase::database(name, false).close();
    }
}

// A column of a customer, read on a connection of its own.
QString stored(const QString &column, const QString &khid)
{
    QSqlQuery q(TestDb::open(QLatin1String(kRestartCheck)));
    q.prepare(QStringLiteral("SELECT %1 FROM KHACH_HANG WHERE KHID = ?").arg(column));
    q.addBindValue(khid);
    if (!q.exec() || !q.next())
        return QStringLiteral("(no row: %1)").arg(q.lastError().text());
    return q.value(0).toString();
}

// The bytes stored in a customer's name, read on a connection of its own.
QString storedNameHex(const QString &khid)
{
    return stored(QStringLiteral("HEX(TEN)"), khid);
}

// The first value of a statement, read on a connection of its own.
QVariant checked(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(TestDb::open(QLatin1String(kRestartCheck)));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0) : QVariant(q.lastError().text());
}

// What a document saved on the roads holds as stored: a quotation's contact
// name, a repair order's request.
QString storedInDocument(const kd_FormBaogia *quotation, DV_PhieuSC *repair)
{
    if (quotation)
        return checked(QStringLiteral("SELECT TEN_NGUOI_LIEN_HE FROM BANG_BAO_GIA WHERE BAOGIAID = ?"),
                       {quotation->baoGiaId()})
            .toString();
    return checked(QStringLiteral("SELECT YEU_CAU_KH FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID = ?"), {repair->maPhieu()})
        .toString();
}

// Whether a window's lists show the customer's name.
bool showsCustomer(const QWidget *window)
{
    for (const QSqlQueryModel *list : window->findChildren<QSqlQueryModel *>())
        for (int r = 0; r < list->rowCount(); ++r)
            for (int c = 0; c < list->columnCount(); ++c)
                if (list->index(r, c).data().toString() == kCustomer)
                    return true;
    return false;
}

// Stops the program's own server while one of its sessions, in a trigger
// made for the test, holds the lock kStopLock and waits (waitHere()): a
// thread of its own waits for the lock on a connection of its own, then
// stops the server, whose shutdown ends the waiting session.
const char kStopLock[] = "torvo_restart_stop";

class StopWhileHolding
{
public:
    explicit StopWhileHolding(std::function<QString()> stop)
        : m_stop(std::move(stop))
        , m_thread([this] { run(); })
    {
    }
    ~StopWhileHolding() { wait(); }
    StopWhileHolding(const StopWhileHolding &) = delete;
    StopWhileHolding &operator=(const StopWhileHolding &) = delete;

    static QString waitHere() { return QStringLiteral("do get_lock('%1', 0); do sleep(120);").arg(QLatin1String(kStopLock)); }

    // Until the thread is done (the server stopped, or the wait given up).
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::atomic<bool> stopped{false};
    QString error;

private:
    void run()
    {
        const QString name = QStringLiteral("stop_while_holding");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            db.setHostName(qEnvironmentVariable("TORVO_DB_HOST"));
            db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
            db.setUserName(qEnvironmentVariable("TORVO_DB_USER"));
            db.setPassword(qEnvironmentVariable("TORVO_DB_PASS"));
            db.setDatabaseName(qEnvironmentVariable("TORVO_DB_NAME"));
            if (db.open()) {
                QSqlQuery holder(db);
                holder.prepare(QStringLiteral("SELECT IS_USED_LOCK(?)"));
                holder.addBindValue(QLatin1String(kStopLock));
                QDeadlineTimer deadline(120000);
                bool held = false;
                while (!held && !deadline.hasExpired()) {
                    held = holder.exec() && holder.next() && !holder.value(0).isNull();
                    if (!held)
                        QThread::msleep(20);
                }
                holder.finish();
                if (held) {
                    error = m_stop();
                    stopped = true;
                } else {
                    error = QStringLiteral("no session took the lock within 120 s");
                }
                db.close();
            } else {
                error = db.lastError().text();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    std::function<QString()> m_stop;
    std::thread m_thread;
};

} // namespace

QString ServerRestartTest::server(const QString &command, const QString &dir, const QStringList &options)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(TORVO_DB_SCRIPT), command,
                                                dir.isEmpty() ? m_serverDir.path() : dir}
                                        + options);
    if (!p.waitForFinished(180000))
        return QStringLiteral("db.sh %1 did not finish").arg(command);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // All of it in the test's log (a comparison shows only its start):
        // the server's error log ends with why it did not come up.
        const QString out = QString::fromLocal8Bit(p.readAll());
        qWarning().noquote() << "db.sh" << command << "failed:\n" << out;
        return out;
    }
    return QString();
}

void ServerRestartTest::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(m_serverDir.isValid());
    QCOMPARE(server(QStringLiteral("start")), QString());
    m_started = true;
    // Every connection of this program goes to that server, on the database
    // its start made from the schema.
    QCOMPARE(useServerEnvironment(m_serverDir.path()), QString());
    QVERIFY(TestDb::open(QLatin1String(kRestartCheck)).isOpen());
    // The program's own way in.
    QVERIFY(ConnectionSettings::write(qEnvironmentVariable("TORVO_DB_HOST"), qEnvironmentVariable("TORVO_DB_USER"),
                                      qEnvironmentVariable("TORVO_DB_PASS"), qEnvironmentVariable("TORVO_DB_NAME"),
                                      qEnvironmentVariableIntValue("TORVO_DB_PORT")));
    ConnectionSettings settings;
    QVERIFY(settings.openFromSettings());
    QVERIFY(m_layer.open(settings.database()));
}

void ServerRestartTest::init()
{
    QCOMPARE(TestDb::clear({"KHACH_HANG"}, QLatin1String(kRestartCheck)), QString());
    KhachHang kh;
    kh.KHID = QStringLiteral("KH-E1");
    kh.TEN = kCustomer;
    QVERIFY2(kh.save(), qPrintable(kh.error));
    QCOMPARE(storedNameHex(QStringLiteral("KH-E1")), QLatin1String(kCustomerHex));
}

void ServerRestartTest::cleanupTestCase()
{
    if (m_started)
        server(QStringLiteral("stop"));
}

void ServerRestartTest::restartWithReadWhileGone()
{
    // A new action of the user's.
    QCoreApplication::processEvents();
    NoticeRecorder boxes;
    QCOMPARE(server(QStringLiteral("stop")), QString());
    SqlListModel list;
    QVERIFY(!Sql::setQuery(&list, QStringLiteral("SELECT KHID, TEN FROM KHACH_HANG ORDER BY KHID")));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("Mất kết nối"));
    QCOMPARE(server(QStringLiteral("restart")), QString());
    closeTestConnections();
}

// Each road a statement takes, with what a window holds before the server
// stops (a member query, a statement prepared once, a list, a table model, a
// quotation and a repair order saved once, a desk's main window): while the
// server is down every read says so, each time the user tries (the record
// layer and a dialog in their own words, the others through the notifier),
// and a dialog does not open; a register chosen again reads again and says
// so again; each road's first write is refused in Vietnamese, at most one
// box; the status bar says the connection is lost. The server back, the
// first read and the first save of the road work, without a failed try
// first, the register chosen again shows the rows, the status bar says so.
// Nothing the clerk is shown carries the driver's English. A batch and an
// import that the server's stop interrupts: their own rows.
void ServerRestartTest::addRoads(std::initializer_list<const char *> roads)
{
    QTest::addColumn<QString>("road");
    for (const char *road : roads)
        QTest::newRow(road) << QString::fromLatin1(road);
}

void ServerRestartTest::acrossRestart()
{
    QFETCH(QString, road);
    if (road == QLatin1String("payroll batch"))
        return payrollBatchAcrossRestart();
    if (road == QLatin1String("attendance import"))
        return attendanceImportAcrossRestart();
    const QString khid = QStringLiteral("KH-E1");
    const QString readSql = QStringLiteral("SELECT TEN FROM KHACH_HANG WHERE KHID = ?");
    QSqlQuery member;
    KhachHang own;
    Sql::Statement readOnce(readSql);
    Sql::Statement writeOnce(QStringLiteral("UPDATE KHACH_HANG SET DIEN_THOAI = ? WHERE KHID = ?"));
    SqlListModel list;
    QSqlTableModel table;
    QVERIFY(readOnce.exec({khid}));
    QVERIFY(writeOnce.exec({QStringLiteral("0"), khid}));
    QVERIFY(Sql::setQuery(&list, readSql, {khid}));
    Sql::setTable(&table, QStringLiteral("KHACH_HANG"));
    table.setEditStrategy(QSqlTableModel::OnManualSubmit);
    QVERIFY(Sql::select(&table));

    // The documents, saved once, and the desks, open before the server
    // stops; the user may do everything.
    TestFixture::dangNhap(QStringLiteral("an"), QStringLiteral("An"),
                          {QJsonObject{{"adkd", true}, {"xemChiTietNV", true},
                                       {"danhSach", QJsonObject{{"PB-E1", "Phòng Một"}}}}});
    thamSo.reset(new ThamSo);
    thamSo->VAT = 10;
    thamSo->khoHienTai = QStringLiteral("1");
    QCOMPARE(TestDb::clear({"BANG_BAO_GIA", "PHIEU_SUA_CHUA", "XE_SUA_CHUA", "NHAN_VIEN", "PHONG_BAN", "DVT"},
                           QLatin1String(kRestartCheck)),
             QString());
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO XE_SUA_CHUA (BIEN_SO, KHID) VALUES ('29C-000.01', 'KH-E1')"),
                           QStringLiteral("INSERT INTO DVT (DVTID, TEN) VALUES ('DVT-E1', 'Cái')"),
                           QStringLiteral("INSERT INTO PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) VALUES ('PB-E1', 'Phòng Một')")},
                          QLatin1String(kRestartCheck)),
             QString());
    // The program's own session stores the emoji.
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID) VALUES ('NV-E1', ?, "
                                     "'PB-E1')"),
                      {kCustomer}));
    std::unique_ptr<kd_FormBaogia> quotation;
    std::unique_ptr<DV_PhieuSC> repair;
    std::unique_ptr<KD_Dvt> catalogue;
    if (road == QLatin1String("quotation")) {
        QVERIFY(own.loadKhachHang(khid));
        quotation = std::make_unique<kd_FormBaogia>(QString(), &own);
        QVERIFY(quotation->luuBaoGia());
    } else if (road == QLatin1String("catalogue")) {
        catalogue = std::make_unique<KD_Dvt>();
        QCOMPARE(catalogue->findChild<QSqlTableModel *>()->rowCount(), 1);
    } else if (road == QLatin1String("repair order")) {
        repair = std::make_unique<DV_PhieuSC>(QString());
        QVERIFY(QMetaObject::invokeMethod(repair.get(), "on_pushButtonUpdate_clicked"));
        QVERIFY(!checked(QStringLiteral("SELECT SOPHIEUID FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID = ?"),
                         {repair->maPhieu()})
                     .toString()
                     .isEmpty());
    }
    // A desk and the action of its register.
    std::unique_ptr<QMainWindow> desk;
    QString registerAction;
    if (road == QLatin1String("sales desk register")) {
        desk = std::make_unique<DiviDeruvMainWindow>();
        registerAction = QStringLiteral("actionTiepXucKhachHang");
    } else if (road == QLatin1String("service desk register")) {
        desk = std::make_unique<DichVuMain>();
        registerAction = QStringLiteral("actionXe_s_a_ch_a");
    } else if (road == QLatin1String("HR desk register")) {
        desk = std::make_unique<MainWindow>();
        registerAction = QStringLiteral("actionNhanVien");
    }
    const auto statusText = [&] { return desk->findChild<QLabel *>(QStringLiteral("labelKetNoi"))->text(); };

    auto storedPhone = [&]() -> QString {
        if (quotation || repair)
            return storedInDocument(quotation.get(), repair.get());
        if (catalogue)
            return checked(QStringLiteral("SELECT TEN FROM DVT WHERE DVTID = 'DVT-E1'")).toString();
        return stored(QStringLiteral("DIEN_THOAI"), khid);
    };
    // The road's first read (the customer's name, empty with *error), none
    // for the documents, and first save (a phone number, a contact's name, a
    // customer's request), with the value it stored.
    const bool document = quotation || repair || catalogue;
    auto read = [&](QString *error) -> QString {
        if (road == QLatin1String("record layer")) {
            KhachHang kh;
            kh.KHID = khid;
            if (kh.load())
                return kh.TEN.get(false).toString();
            const QSqlError lost = kh.connection().lastQuery().lastError();
            *error = DQReconnect::isConnectionLost(lost) ? QStringLiteral("lost: ") + lost.text() : lost.text();
        } else if (road == QLatin1String("record's own query")) {
            if (own.loadKhachHang(khid))
                return own.TEN.get(false).toString();
        } else if (road == QLatin1String("member query")) {
            member.prepare(readSql);
            member.addBindValue(khid);
            if (Sql::exec(member, error) && member.next())
                return member.value(0).toString();
        } else if (road == QLatin1String("statement")) {
            if (readOnce.exec({khid}, error) && readOnce.query().next())
                return readOnce.query().value(0).toString();
        } else if (road == QLatin1String("query model")) {
            if (Sql::rerun(&list, error) && list.rowCount() == 1)
                return list.index(0, 0).data().toString();
        } else if (road == QLatin1String("table model")) {
            table.setFilter(QStringLiteral("KHID = 'KH-E1'"));
            if (Sql::select(&table) && table.rowCount() == 1)
                return table.index(0, table.fieldIndex(QStringLiteral("TEN"))).data().toString();
            *error = table.lastError().text();
        } else if (desk) {
            // The register, chosen from the desk's panel or menu.
            desk->findChild<QAction *>(registerAction)->trigger();
            QCoreApplication::processEvents();
            const QList<QMdiSubWindow *> shown = desk->findChildren<QMdiSubWindow *>();
            if (shown.size() != 1)
                *error = QStringLiteral("%1 registers").arg(shown.size());
            else if (showsCustomer(shown.first()))
                return kCustomer;
        } else {
            kd_ThemKhachHang dialog(khid);
            dialog.show();
            QCoreApplication::processEvents();
            if (dialog.isVisible())
                return dialog.findChild<QLineEdit *>(QStringLiteral("lineEditTenKh"))->text();
            *error = dialog.loiCuoi();
        }
        return QString();
    };
    auto save = [&](const QString &phone, QString *error) -> bool {
        if (road == QLatin1String("record layer") || road == QLatin1String("record's own query")) {
            KhachHang kh;
            kh.DIEN_THOAI = phone;
            const bool ok = kh.update(khid);
            *error = kh.error;
            return ok;
        }
        if (road == QLatin1String("member query")) {
            member.prepare(QStringLiteral("UPDATE KHACH_HANG SET DIEN_THOAI = ? WHERE KHID = ?"));
            member.addBindValue(phone);
            member.addBindValue(khid);
            return Sql::exec(member, error);
        }
        if (road == QLatin1String("statement"))
            return writeOnce.exec({phone, khid}, error);
        if (road == QLatin1String("query model"))
            return Sql::exec(QStringLiteral("UPDATE KHACH_HANG SET DIEN_THOAI = ? WHERE KHID = ?"), {phone, khid},
                             error);
        if (road == QLatin1String("table model")) {
            table.setData(table.index(0, table.fieldIndex(QStringLiteral("DIEN_THOAI"))), phone);
            const bool ok = Sql::submitAll(&table);
            // As a window tells it.
            *error = DQReconnect::userText(table.lastError());
            return ok;
        }
        if (quotation) {
            quotation->findChild<QLineEdit *>(QStringLiteral("lineEditTenNLH"))->setText(phone);
            return quotation->luuBaoGia();
        }
        if (catalogue) {
            // The grid's pending edit, written by OK.
            QSqlTableModel *units = catalogue->findChild<QSqlTableModel *>();
            units->setData(units->index(0, units->fieldIndex(QStringLiteral("TEN"))), phone);
            QMetaObject::invokeMethod(catalogue.get(), "on_buttonBox_accepted");
            return catalogue->result() == QDialog::Accepted;
        }
        if (repair) {
            repair->findChild<QTextEdit *>(QStringLiteral("textEditYeuCauKH"))->setPlainText(phone);
            QMetaObject::invokeMethod(repair.get(), "on_pushButtonUpdate_clicked");
            return storedPhone() == phone;
        }
        kd_ThemKhachHang dialog(khid);
        dialog.show();
        QCoreApplication::processEvents();
        dialog.findChild<QLineEdit *>(QStringLiteral("lineEditDienThoai"))->setText(phone);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        *error = dialog.loiCuoi();
        return dialog.result() == QDialog::Accepted;
    };
    const QString before = storedPhone();

    NoticeRecorder boxes;
    QCOMPARE(server(QStringLiteral("stop")), QString());
    // Whatever fails, the tests after this one find the server again.
    bool stopped = true;
    const auto back = qScopeGuard([&] {
        if (stopped) {
            server(QStringLiteral("restart"));
            closeTestConnections();
        }
    });
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QString error;
        if (!document) {
            boxes.clear();
            QCOMPARE(read(&error), QString());
            // One box, the shared one, in Vietnamese: the dialog that cannot
            // load its record does not open and says nothing more.
            if (road == QLatin1String("record layer"))
                QVERIFY2(error.startsWith(QStringLiteral("lost: ")), qPrintable(error));
            else
                QVERIFY2(boxes.count() == 1 && boxes.lastTitle() == QStringLiteral("Mất kết nối")
                             && boxes.lastText() == Sql::connectionLostText(),
                         qPrintable(QStringLiteral("attempt %1 (%2): %3")
                                        .arg(attempt)
                                        .arg(error, boxes.texts().join(QLatin1Char('\n')))));
            QCOMPARE(boxes.driverEnglish(), QStringList());
            if (desk)
                QCOMPARE(statusText(), ConnectionWatch::lostStatusText());
            // The user's next try is another action.
            QCoreApplication::processEvents();
        }
        // A desk's register has nothing to write; a dialog that cannot load
        // its record does not open, and nothing of it can be saved.
        if (desk || road == QLatin1String("dialog"))
            continue;
        // The first write after the loss: refused, in the clerk's words.
        boxes.clear();
        QVERIFY(!save(QStringLiteral("0808"), &error));
        QVERIFY2(boxes.count() <= 1, qPrintable(boxes.texts().join(QLatin1Char('\n'))));
        QCOMPARE(boxes.driverEnglish(), QStringList());
        if (document)
            error = boxes.lastText();
        // The documents' own words before the reason.
        if (quotation)
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi lưu báo giá|Báo giá %1 chưa được lưu: không bắt "
                                                               "đầu lưu được. ")
                                                    .arg(quotation->baoGiaId())
                                                + DQReconnect::notRunText()});
        if (repair)
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi cập nhật phiếu SC|Lỗi cập nhật phiếu SC: ")
                                                + DQReconnect::notRunText() + QStringLiteral("\n\n")
                                                + PhieuChung::chuaLuuGi()});
        QVERIFY2(DQReconnect::saysConnectionLost(error), qPrintable(error));
        QVERIFY2(!NoticeRecorder::hasDriverEnglish(error), qPrintable(error));
        QCoreApplication::processEvents();
    }
    stopped = false;
    QCOMPARE(server(QStringLiteral("restart")), QString());
    closeTestConnections();
    QCOMPARE(storedPhone(), before);

    boxes.clear();
    QString error;
    if (!document) {
        const QString name = read(&error);
        QVERIFY2(name == kCustomer, qPrintable(QStringLiteral("read \"%1\": %2").arg(name, error)));
    }
    if (desk) {
        QCOMPARE(statusText(), QStringLiteral("Đã kết nối. "));
    } else {
        QVERIFY2(save(QStringLiteral("0909"), &error), qPrintable(error + boxes.texts().join(QLatin1Char('\n'))));
        QCOMPARE(storedPhone(), QStringLiteral("0909"));
    }
    QCOMPARE(boxes.texts(), QStringList());
}

// The payroll batch, the server stopped while the third employee's slip is
// being inserted: the run stops there and tries no other employee (the
// statements that meet the lost connection are that insert's and the
// window's refresh after the run, not one per employee left); the clerk
// sees at most one box and the run's summary, which names every employee
// left without a slip. The server back, the next run computes them.
void ServerRestartTest::payrollBatchAcrossRestart()
{
    const QString check = QLatin1String(kRestartCheck);
    const int employees = 40;
    QStringList people, days;
    for (int i = 1; i <= employees; ++i) {
        const QString id = QStringLiteral("NV%1").arg(i, 5, 10, QLatin1Char('0'));
        people << QStringLiteral("('%1', 'Người %2', 'PB00001', 5000000, 9000000)").arg(id).arg(i);
        days << QStringLiteral("('%1', 2, 26, 26)").arg(id);
    }
    QCOMPARE(TestDb::clear({"PHIEU_LUONG", "CHAMCONG", "NHAN_VIEN", "PHONG_BAN", "KY"}, check), QString());
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO KY (KYID, NAM, THANG, DIEN_GIAI) VALUES (2, 2024, 1, 'T1/2024')"),
                           QStringLiteral("INSERT INTO PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) VALUES ('PB00001', 'Một')"),
                           QStringLiteral("INSERT INTO NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, LUONG_CO_BAN, "
                                          "LUONG_THOI_GIAN) VALUES ")
                               + people.join(QStringLiteral(", ")),
                           QStringLiteral("INSERT INTO CHAMCONG (NHANVIENID, KYID, TONG_SO_NGAY_CONG, SO_NGAY_QUY_DINH) "
                                          "VALUES ")
                               + days.join(QStringLiteral(", ")),
                           QStringLiteral("CREATE TRIGGER PHIEU_LUONG_DUNG BEFORE INSERT ON PHIEU_LUONG FOR EACH ROW "
                                          "BEGIN IF (SELECT COUNT(*) FROM PHIEU_LUONG WHERE KYID = 2) = 2 THEN %1 "
                                          "END IF; END")
                               .arg(StopWhileHolding::waitHere())},
                          check),
             QString());
    const auto slips = [&] { return checked(QStringLiteral("SELECT COUNT(*) FROM PHIEU_LUONG WHERE KYID = 2")).toInt(); };
    namHienTai = 2024;
    kyHienTai = 2;
    TestFixture::datQuyen({"xemTinhLuong"});
    thamSo.reset(new ThamSo);
    NoticeRecorder boxes;
    FormQuanLyLuong payroll;

    bool stopped = false;
    const auto back = qScopeGuard([&] {
        if (stopped) {
            server(QStringLiteral("restart"));
            closeTestConnections();
        }
        TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS PHIEU_LUONG_DUNG")}, QLatin1String(kRestartCheck));
    });
    const quint64 lossesBefore = DQReconnect::lossCount();
    StopWhileHolding stop([this] { return server(QStringLiteral("stop")); });
    payroll.on_pushButtonTinhLaiLuong_clicked();
    stop.wait();
    stopped = stop.stopped;
    QVERIFY2(stop.stopped, qPrintable(QStringLiteral("the server was not stopped: ") + stop.error));
    QCOMPARE(stop.error, QString());

    QCOMPARE(boxes.driverEnglish(), QStringList());
    QList<Notifier::Notice> others = boxes.notices;
    QList<Notifier::Notice> summary;
    for (int i = others.size() - 1; i >= 0; --i)
        if (others.at(i).title == QStringLiteral("Tính lương"))
            summary << others.takeAt(i);
    QVERIFY2(summary.size() == 1 && others.size() <= 1, qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    QVERIFY2(summary.first().text.startsWith(QStringLiteral("Mất kết nối với máy chủ cơ sở dữ liệu, chưa tính được "
                                                            "lương cho (%1 nhân viên): ")
                                                 .arg(employees - 2)),
             qPrintable(summary.first().text));
    const quint64 losses = DQReconnect::lossCount() - lossesBefore;
    QVERIFY2(losses <= 10, qPrintable(QStringLiteral("%1 statements met the lost connection").arg(losses)));

    stopped = false;
    QCOMPARE(server(QStringLiteral("restart")), QString());
    closeTestConnections();
    QCOMPARE(slips(), 2);
    QCOMPARE(TestDb::exec({QStringLiteral("DROP TRIGGER PHIEU_LUONG_DUNG")}, check), QString());
    boxes.clear();
    payroll.on_pushButtonTinhLaiLuong_clicked();
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(slips(), employees);
}

// The attendance import, the server stopped after its one row was written
// and before the import's commit: nothing is stored, and the clerk reads in
// Vietnamese, in one box, that the connection was lost and nothing was
// imported, as for a row that met the loss.
void ServerRestartTest::attendanceImportAcrossRestart()
{
    const QString check = QLatin1String(kRestartCheck);
    const int period = 4;
    const int firstDay = 27;
    QCOMPARE(TestDb::clear({"PHIEU_LUONG", "CHAMCONG", "NHAN_VIEN", "PHONG_BAN", "KY"}, check), QString());
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO KY (KYID, NAM, THANG, DIEN_GIAI) VALUES (4, 2017, 3, 'T3/2017')"),
                           QStringLiteral("INSERT INTO PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) VALUES ('PB00001', 'Một')"),
                           QStringLiteral("INSERT INTO NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, NGAY_VAO) VALUES "
                                          "('NV00003', 'Châu', 'PB00001', '2015-03-10')")},
                          check),
             QString());
    TestFixture::dangNhap(QStringLiteral("cong"), QStringLiteral("Chấm Công"),
                          {QJsonObject{{"chamCong", QJsonObject{{"PB00001", "Một"}}}}});
    {
        ChamCong row(period);
        row.taoCongMacDinh();
        row.nhanVienId = QStringLiteral("NV00003");
        row.tinhToan();
        QVERIFY(row.them());
    }
    const auto unpaidLeave = [&] {
        return checked(QStringLiteral("SELECT KHONG_PHEP FROM CHAMCONG WHERE NHANVIENID = 'NV00003' AND KYID = 4"))
            .toDouble();
    };
    QCOMPARE(unpaidLeave(), 0.0);
    QTemporaryDir dir;
    QXlsx::Document book;
    book.write(9, 2, QStringLiteral("NV00003"));
    book.write(9, firstDay + 2, QStringLiteral("KP"));
    const QString file = dir.filePath(QStringLiteral("3.2017.xlsx"));
    QVERIFY(TestWorkbook::saveWithSheetName(book, file, QStringLiteral("3.2017")));

    bool stopped = false;
    const auto back = qScopeGuard([&] {
        if (stopped) {
            server(QStringLiteral("restart"));
            closeTestConnections();
        }
    });
    ChamCong import(period);
    QString stopError = QStringLiteral("not stopped");
    connect(&import, &ChamCong::setViTriDangXuLy, this, [&](int row) {
        if (row == 9) {
            stopError = server(QStringLiteral("stop"));
            stopped = true;
        }
    });
    NoticeRecorder boxes;
    const KetQuaNhap result = import.nhapExcel(file, period, 100, firstDay);
    QCOMPARE(stopError, QString());
    thongBaoNhap(nullptr, result, QStringLiteral("Import từ excel"));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Import từ excel|Không ghi được chấm công (mất kết nối với máy "
                                                       "chủ cơ sở dữ liệu): không có dòng nào được nhập, xin nhập "
                                                       "lại.\nKhông có dòng nào được nhập.")});

    stopped = false;
    QCOMPARE(server(QStringLiteral("restart")), QString());
    closeTestConnections();
    QCOMPARE(unpaidLeave(), 0.0);
}

// After the restart the first statement is the register's list or a
// record's, each opening the connection again; then the register is read,
// the customer opened and saved back, a new one saved: every name keeps its
// bytes.
void TstServerRestartSessions::emojiKeptAcrossRestart_data()
{
    QTest::addColumn<bool>("recordFirst");
    QTest::newRow("register first") << false;
    QTest::newRow("record first") << true;
}

void TstServerRestartSessions::emojiKeptAcrossRestart()
{
    QFETCH(bool, recordFirst);
    restartWithReadWhileGone();
    if (recordFirst) {
        QVERIFY(QSqlDatabase::database().isOpen());
        KhachHang kh;
        kh.KHID = QStringLiteral("KH-E1");
        QVERIFY2(kh.load(), qPrintable(kh.error));
        QCOMPARE(kh.TEN.get(false).toString(), kCustomer);
    }
    SqlListModel list;
    QVERIFY(Sql::setQuery(&list, QStringLiteral("SELECT KHID, TEN FROM KHACH_HANG ORDER BY KHID")));
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.index(0, 1).data().toString(), kCustomer);
    QCOMPARE(Sql::value(QStringLiteral("SELECT @@character_set_connection")).toString(), QStringLiteral("utf8mb4"));

    KhachHang kh;
    QVERIFY(kh.loadKhachHang(QStringLiteral("KH-E1")));
    QCOMPARE(kh.TEN.get(false).toString(), kCustomer);
    kh.DIEN_THOAI = QStringLiteral("0901234567");
    QVERIFY2(kh.update(QStringLiteral("KH-E1")), qPrintable(kh.error));
    QCOMPARE(storedNameHex(QStringLiteral("KH-E1")), QLatin1String(kCustomerHex));

    KhachHang moi;
    moi.KHID = QStringLiteral("KH-E2");
    moi.TEN = QStringLiteral("Xe 🚚");
    QVERIFY2(moi.save(), qPrintable(moi.error));
    QCOMPARE(storedNameHex(QStringLiteral("KH-E2")), QStringLiteral("586520F09F9A9A"));
}

// After the restart, on a connection left closed (as an open that failed
// leaves it), Qt opens the connection by itself when asked for it; that
// session is dropped before anything ran on it. The write goes on a session
// opened again and set up, at once (it talks utf8mb4); with the server out
// of reach it is refused with the lost-connection message and stores
// nothing, and the next one works.
void TstServerRestartSessions::sessionNotSetUpOpenedAgain_data()
{
    QTest::addColumn<bool>("record");
    QTest::newRow("statement") << false;
    QTest::newRow("record") << true;
}

void TstServerRestartSessions::sessionNotSetUpOpenedAgain()
{
    QFETCH(bool, record);
    auto write = [&](const QString &name, QString *error) {
        if (!record)
            return Sql::exec(QStringLiteral("UPDATE KHACH_HANG SET TEN = ? WHERE KHID = ?"), {name, QStringLiteral("KH-E1")},
                             error);
        KhachHang kh;
        kh.TEN = name;
        const bool ok = kh.update(QStringLiteral("KH-E1"));
        *error = kh.error;
        return ok;
    };
    auto hex = [](const QString &name) { return QString::fromLatin1(name.toUtf8().toHex().toUpper()); };
    auto droppedSessionQtOpened = [] {
        QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
        QVERIFY(QSqlDatabase::database().isOpen());
        QCOMPARE(TestDb::killSession(), QString());
    };
    restartWithReadWhileGone();
    droppedSessionQtOpened();
    const QString renamed = QStringLiteral("Khách 😀 đã sửa");
    QString error;
    QVERIFY2(write(renamed, &error), qPrintable(error));
    QCOMPARE(storedNameHex(QStringLiteral("KH-E1")), hex(renamed));
    QCOMPARE(Sql::value(QStringLiteral("SELECT @@character_set_connection")).toString(), QStringLiteral("utf8mb4"));

    droppedSessionQtOpened();
    const QString again = QStringLiteral("Khách 😀 sửa lần hai");
    {
        // Its session already gone, nothing more to kill.
        ServerOutOfReach gone;
        QVERIFY(!write(again, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Mất kết nối với máy chủ cơ sở dữ liệu")), qPrintable(error));
        QCOMPARE(storedNameHex(QStringLiteral("KH-E1")), hex(renamed));
    }
    QVERIFY2(write(again, &error), qPrintable(error));
    QCOMPARE(storedNameHex(QStringLiteral("KH-E1")), hex(again));
    QCOMPARE(Sql::value(QStringLiteral("SELECT @@character_set_connection")).toString(), QStringLiteral("utf8mb4"));
}

// A session the server killed (an administrator, a watchdog) between two
// saves, or in the middle of one, or the server stopped in the middle of
// one, while a window holds a grid that saved before: a save after the loss
// may be refused (once, saying that nothing was stored), never again, and
// whatever a save stores of a document is the whole of it: its header with
// all its lines, the header's total the sum of the stored lines. Nothing
// typed is lost on the way: the lines' new quantities (a receipt's VAT) and
// the header's text edited before the loss are stored by the save that
// works, also when the loss came after the first line was written.
namespace {

enum class KilledDoc { Grid, RelationalGrid, Repair, Quotation, PartsSale, Receipt };
// Where the session ends: between two saves, or while a save writes its
// second line (killed, or the server stopped).
enum class LossAt { BetweenSaves, KilledInLines, StoppedInLines };

struct KilledSave
{
    KilledDoc doc;
    const char *add;        // the slot of the grid's "+"
    const char *grid;       // the line grid
    const char *typed;      // the lines' cell typed after the first save
    const char *header;     // the document's table, its text column and the widget showing it
    const char *text;
    const char *textWidget;
    const char *lines;      // the line table
};

} // namespace

void TstServerRestartSessions::savesWholeAfterKilledSession_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<int>("lossAt");
    QTest::newRow("table model") << int(KilledDoc::Grid) << int(LossAt::BetweenSaves);
    QTest::newRow("relational table model") << int(KilledDoc::RelationalGrid) << int(LossAt::BetweenSaves);
    QTest::newRow("repair order") << int(KilledDoc::Repair) << int(LossAt::BetweenSaves);
    QTest::newRow("repair order, killed in its lines") << int(KilledDoc::Repair) << int(LossAt::KilledInLines);
    QTest::newRow("repair order, server stopped in its lines") << int(KilledDoc::Repair) << int(LossAt::StoppedInLines);
    QTest::newRow("service quotation") << int(KilledDoc::Quotation) << int(LossAt::BetweenSaves);
    QTest::newRow("service quotation, killed in its lines") << int(KilledDoc::Quotation) << int(LossAt::KilledInLines);
    QTest::newRow("parts sale") << int(KilledDoc::PartsSale) << int(LossAt::BetweenSaves);
    QTest::newRow("parts sale, killed in its lines") << int(KilledDoc::PartsSale) << int(LossAt::KilledInLines);
    QTest::newRow("stock receipt") << int(KilledDoc::Receipt) << int(LossAt::BetweenSaves);
    QTest::newRow("stock receipt, killed in its lines") << int(KilledDoc::Receipt) << int(LossAt::KilledInLines);
}

void TstServerRestartSessions::savesWholeAfterKilledSession()
{
    QFETCH(int, doc);
    QFETCH(int, lossAt);
    static const QMap<KilledDoc, KilledSave> docs{
        {KilledDoc::Grid, {KilledDoc::Grid, nullptr, nullptr, nullptr, "KHACH_HANG", "DIEN_THOAI", nullptr, nullptr}},
        {KilledDoc::RelationalGrid,
         {KilledDoc::RelationalGrid, nullptr, nullptr, nullptr, "KHACH_HANG", "DIEN_THOAI", nullptr, nullptr}},
        {KilledDoc::Repair,
         {KilledDoc::Repair, "on_toolButtonInsert_clicked", "tableViewVTPTGC", "SL_YEU_CAU", "PHIEU_SUA_CHUA",
          "YEU_CAU_KH", "textEditYeuCauKH", "PHIEU_SUA_CHUA_VTPT_GC"}},
        {KilledDoc::Quotation,
         {KilledDoc::Quotation, "on_toolButtonInsert_clicked", "tableViewVTPTGC", "SL_YEU_CAU", "PHIEU_BAO_GIA",
          "YEU_CAU_KH", "textEditYeuCauKH", "PHIEU_BAO_GIA_VTPT_GC"}},
        {KilledDoc::PartsSale,
         {KilledDoc::PartsSale, "on_toolButtonInsert_clicked", "tableViewVTPTGC", "SL_YEU_CAU", "PHIEU_BAN_VT",
          "YEU_CAU_KH", "textEditYcKh", "PHIEU_BAN_VT_CHI_TIET"}},
        // A receipt's quantities come from the request: the clerk types its VAT.
        {KilledDoc::Receipt,
         {KilledDoc::Receipt, "on_toolButtonThemVtpt_clicked", "tableView", "VAT", "PHK_NHAP_XUAT", "GHI_CHU",
          "textEditGhiChu", "PHK_NHAP_XUAT_CHI_TIET"}},
    };
    const KilledSave d = docs.value(KilledDoc(doc));
    const QString lines = QLatin1String(d.lines);
    const QString check = QLatin1String(kRestartCheck);
    QCOMPARE(TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS killed_in_lines")}, check), QString());
    QCOMPARE(TestDb::clear({"PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC", "PHIEU_BAO_GIA", "PHIEU_BAO_GIA_VTPT_GC",
                            "PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET", "MA_SC",
                            "DC_DANH_MUC_VTPT", "TON_KHO"},
                           check),
             QString());
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN, HE_SO_TINH_GIA_VT, THEO_GIA_BAN, "
                                          "HE_SO_TINH_GIA_CLD, MAP_TINH_GIA_CLD, TINH_TRANG) VALUES "
                                          "('SC01', 'Khách lẻ', 1, 1, 1, 0, 1)"),
                           QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, "
                                          "DON_GIA_DL) VALUES ('VT1', 'Lọc dầu', 'Cái', 100000, 80000), "
                                          "('VT2', 'Dầu máy', 'Lít', 50000, 40000)"),
                           QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT) VALUES ('VT1', '1', 50), "
                                          "('VT2', '1', 50)")},
                          check),
             QString());
    thamSo.reset(new ThamSo);
    thamSo->khoHienTai = QStringLiteral("1");
    thamSo->VAT = 10;
    tenDangNhap = QStringLiteral("cvdv1");
    hoTenNguoiDung = QStringLiteral("Nguyễn Cố Vấn");
    useGridDateFormat();
    NoticeRecorder boxes;

    // The window and its grid with two lines, saved once.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QSqlTableModel> grid;
    switch (d.doc) {
    case KilledDoc::Grid: grid.reset(new QSqlTableModel); break;
    case KilledDoc::RelationalGrid: grid.reset(new QSqlRelationalTableModel); break;
    case KilledDoc::Repair: window.reset(new DV_PhieuSC(QString())); break;
    case KilledDoc::Quotation: window.reset(new DV_BaoGia(QString())); break;
    case KilledDoc::PartsSale: window.reset(new DV_PhieuBanVT(QString())); break;
    case KilledDoc::Receipt: window.reset(new DV_PhieuNhap(QString())); break;
    }
    auto save = [&] {
        if (window)
            return QMetaObject::invokeMethod(window.get(), "on_pushButtonUpdate_clicked");
        Sql::submitAll(grid.get());
        return true;
    };
    const QString edited = window ? QStringLiteral("Thay dầu") : QStringLiteral("0902");
    QTableView *view = nullptr;
    QSqlTableModel *table = grid.get();
    auto typeLines = [&](const QString &text) {
        for (int row = 0; row < 2; ++row)
            typeIntoCell(view, table->index(row, table->fieldIndex(QLatin1String(d.typed))), text, CellEditor::Number);
    };
    if (window) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        view = window->findChild<QTableView *>(QLatin1String(d.grid));
        QVERIFY(view);
        table = qobject_cast<QSqlTableModel *>(view->model());
        QVERIFY(table);
        for (int row = 0; row < 2; ++row) {
            QVERIFY(QMetaObject::invokeMethod(window.get(), d.add));
            if (d.doc == KilledDoc::Repair || d.doc == KilledDoc::Quotation)
                QVERIFY(table->setData(table->index(row, table->fieldIndex(QStringLiteral("MASCID"))),
                                       QStringLiteral("SC01")));
            QVERIFY(table->setData(table->index(row, table->fieldIndex(QStringLiteral("VTPTID"))),
                                   QStringLiteral("VT%1").arg(row + 1)));
        }
    } else {
        Sql::setTable(table, QStringLiteral("KHACH_HANG"));
        table->setEditStrategy(QSqlTableModel::OnManualSubmit);
        if (auto *relational = qobject_cast<QSqlRelationalTableModel *>(table)) {
            relational->setJoinMode(QSqlRelationalTableModel::LeftJoin);
            relational->setRelation(table->fieldIndex(QStringLiteral("NHOMKHID")),
                                    QSqlRelation(QStringLiteral("NHOM_KHACH_HANG"), QStringLiteral("NHOMKHID"),
                                                 QStringLiteral("TEN")));
        }
        QVERIFY(Sql::select(table));
        QVERIFY(table->setData(table->index(0, table->fieldIndex(QLatin1String(d.text))), QStringLiteral("0901")));
    }
    QVERIFY(save());
    QCOMPARE(boxes.texts(), QStringList());

    // What the database holds: the header's text, its total, the lines' sum
    // and their typed cells (lowest and highest).
    const QString storedText = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(d.text), QLatin1String(d.header));
    auto storedCells = [&](const char *which) {
        return checked(QStringLiteral("SELECT %1(%2) FROM %3").arg(QLatin1String(which), QLatin1String(d.typed), lines))
            .toDouble();
    };
    auto storedLines = [&](double value) {
        return qFuzzyCompare(storedCells("MIN"), value) && qFuzzyCompare(storedCells("MAX"), value);
    };
    auto wholeOrNothing = [&](const QString &when) {
        if (!window)
            return;
        const qlonglong total =
            checked(QStringLiteral("SELECT TONG_TIEN FROM %1").arg(QLatin1String(d.header))).toLongLong();
        const qlonglong sum = checked(QStringLiteral("SELECT SUM(THANH_TIEN) FROM %1").arg(lines)).toLongLong();
        QVERIFY2(total == sum && sum > 0,
                 qPrintable(QStringLiteral("%1: total %2, lines %3").arg(when).arg(total).arg(sum)));
        QCOMPARE(checked(QStringLiteral("SELECT COUNT(*) FROM %1").arg(lines)).toInt(), 2);
        const bool headerNew = checked(storedText).toString() == edited;
        QVERIFY2(storedLines(headerNew ? 5.0 : 2.0) || when == QLatin1String("first save"),
                 qPrintable(when + QStringLiteral(": header and lines stored apart")));
    };
    wholeOrNothing(QStringLiteral("first save"));
    if (window) {
        // A second save writes the lines again (updates of the cell, whose
        // statement the model keeps), then come the edits the loss meets.
        typeLines(QStringLiteral("2"));
        QVERIFY(save());
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(storedLines(2.0));
        wholeOrNothing(QStringLiteral("second save"));
        typeLines(QStringLiteral("5"));
        auto *text = window->findChild<QTextEdit *>(QLatin1String(d.textWidget));
        QVERIFY2(text, d.textWidget);
        text->setPlainText(edited);
    } else {
        QVERIFY(table->setData(table->index(0, table->fieldIndex(QLatin1String(d.text))), edited));
    }

    QCoreApplication::processEvents();
    const quint64 sessionBefore = DQReconnect::session(QSqlDatabase::database());
    int refused = 0;
    if (LossAt(lossAt) == LossAt::BetweenSaves) {
        QCOMPARE(TestDb::killSession(), QString());
    } else {
        // The loss comes as the save writes the second line of the grid
        // (the lines are written in the grid's order), the header and the
        // first line written.
        const QString second = table->index(1, table->fieldIndex(QStringLiteral("VTPTID"))).data().toString();
        QCOMPARE(TestDb::exec({QStringLiteral("CREATE TRIGGER killed_in_lines BEFORE UPDATE ON %1 FOR EACH ROW BEGIN "
                                              "IF NEW.VTPTID = '%2' AND NEW.%3 = 5 THEN %4 END IF; END")
                                   .arg(lines, second, QLatin1String(d.typed), KillWhileHolding::waitHere())},
                              check),
                 QString());
        const bool stop = LossAt(lossAt) == LossAt::StoppedInLines;
        {
            std::unique_ptr<KillWhileHolding> kill(
                stop ? new KillWhileHolding([this] { return server(QStringLiteral("stop")); }) : new KillWhileHolding);
            QVERIFY(save());
            QVERIFY2(kill->killed() && kill->error().isEmpty(), qPrintable(kill->error()));
        }
        if (stop) {
            QCOMPARE(server(QStringLiteral("restart")), QString());
            closeTestConnections();
        }
        QCOMPARE(TestDb::exec({QStringLiteral("DROP TRIGGER killed_in_lines")}, check), QString());
        wholeOrNothing(QStringLiteral("save that lost its session"));
        QVERIFY(storedLines(2.0));
        ++refused;
    }
    // The next save stores everything: after a session killed between two
    // saves the first press already does; the save the loss met was refused.
    while (checked(storedText).toString() != edited && refused < 2) {
        QCoreApplication::processEvents();
        QVERIFY(save());
        wholeOrNothing(QStringLiteral("save %1 after the loss").arg(refused + 1));
        if (checked(storedText).toString() != edited)
            ++refused;
    }
    QVERIFY2(refused == (LossAt(lossAt) == LossAt::BetweenSaves ? 0 : 1),
             qPrintable(QStringLiteral("%1 saves refused after the loss: %2")
                            .arg(refused)
                            .arg(boxes.texts().join(QLatin1Char('\n')))));
    QCOMPARE(checked(storedText).toString(), edited);
    if (window)
        QVERIFY(storedLines(5.0));
    // One new session for the loss, none for the saves after it.
    QVERIFY2(DQReconnect::session(QSqlDatabase::database()) <= sessionBefore + 1,
             qPrintable(QStringLiteral("sessions %1 -> %2")
                            .arg(sessionBefore)
                            .arg(DQReconnect::session(QSqlDatabase::database()))));
    // Each refused save said so, once.
    QCOMPARE(boxes.count(), window ? refused : 0);
    for (const Notifier::Notice &n : qAsConst(boxes.notices))
        QVERIFY2(n.text.endsWith(PhieuChung::chuaLuuGi()), qPrintable(n.text));
}

// A clerk back from a break: the session of the program was killed (or timed
// out, or the server restarted) between two actions. The first save on each
// road after it is stored at the first press, without a box: nothing of it
// had been sent, so the connection is opened again first and the save runs
// there. With the server out of reach the same press is refused once, in
// Vietnamese.
void TstServerRestartSessions::firstSaveAfterKilledSession_data()
{
    QTest::addColumn<QString>("road");
    for (const char *road : {"record layer", "statement", "member query", "plain statement", "table model",
                             "transaction", "customer dialog", "quotation", "repair order"})
        QTest::newRow(road) << QString::fromLatin1(road);
}

void TstServerRestartSessions::firstSaveAfterKilledSession()
{
    QFETCH(QString, road);
    const QString khid = QStringLiteral("KH-E1");
    const QString update = QStringLiteral("UPDATE KHACH_HANG SET DIEN_THOAI = ? WHERE KHID = ?");
    TestFixture::dangNhap(QStringLiteral("an"), QStringLiteral("An"), {QJsonObject{{"adkd", true}}});
    thamSo.reset(new ThamSo);
    thamSo->VAT = 10;
    QCOMPARE(TestDb::clear({"BANG_BAO_GIA", "PHIEU_SUA_CHUA"}, QLatin1String(kRestartCheck)), QString());

    // Each road written once before the session ends, so that whatever it
    // prepared belongs to the session that goes.
    Sql::Statement statement(update);
    QSqlQuery member;
    QSqlTableModel table;
    KhachHang own;
    std::unique_ptr<kd_FormBaogia> quotation;
    std::unique_ptr<DV_PhieuSC> repair;
    auto storedValue = [&]() -> QString {
        if (quotation || repair)
            return storedInDocument(quotation.get(), repair.get());
        return stored(QStringLiteral("DIEN_THOAI"), khid);
    };
    // One press of the road with this value; *error the text the clerk or
    // the caller is given.
    auto press = [&](const QString &value, QString *error) -> bool {
        if (road == QLatin1String("record layer")) {
            KhachHang kh;
            kh.DIEN_THOAI = value;
            const bool ok = kh.update(khid);
            *error = kh.error;
            return ok;
        }
        if (road == QLatin1String("statement"))
            return statement.exec({value, khid}, error);
        if (road == QLatin1String("member query")) {
            // Prepared by the window once, bound anew at each press.
            member.bindValue(0, value);
            member.bindValue(1, khid);
            return Sql::exec(member, error);
        }
        if (road == QLatin1String("plain statement"))
            return Sql::exec(update, {value, khid}, error);
        if (road == QLatin1String("table model")) {
            table.setData(table.index(0, table.fieldIndex(QStringLiteral("DIEN_THOAI"))), value);
            const bool ok = Sql::submitAll(&table);
            *error = DQReconnect::userText(table.lastError());
            if (!ok)
                table.revertAll();
            return ok;
        }
        if (road == QLatin1String("transaction")) {
            Transaction tx;
            if (!tx.ok()) {
                *error = tx.errorText();
                return false;
            }
            if (!Sql::exec(update, {value, khid}, error))
                return false;
            const bool ok = tx.commit();
            if (!ok)
                *error = tx.errorText();
            return ok;
        }
        if (road == QLatin1String("customer dialog")) {
            kd_ThemKhachHang dialog(khid);
            dialog.show();
            QCoreApplication::processEvents();
            dialog.findChild<QLineEdit *>(QStringLiteral("lineEditDienThoai"))->setText(value);
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            *error = dialog.loiCuoi();
            return dialog.result() == QDialog::Accepted;
        }
        if (quotation) {
            quotation->findChild<QLineEdit *>(QStringLiteral("lineEditTenNLH"))->setText(value);
            return quotation->luuBaoGia();
        }
        repair->findChild<QTextEdit *>(QStringLiteral("textEditYeuCauKH"))->setPlainText(value);
        QMetaObject::invokeMethod(repair.get(), "on_pushButtonUpdate_clicked");
        return storedValue() == value;
    };

    if (road == QLatin1String("member query"))
        QVERIFY(member.prepare(update));
    if (road == QLatin1String("table model")) {
        Sql::setTable(&table, QStringLiteral("KHACH_HANG"));
        table.setEditStrategy(QSqlTableModel::OnManualSubmit);
        QVERIFY(Sql::select(&table));
    }
    if (road == QLatin1String("quotation")) {
        QVERIFY(own.loadKhachHang(khid));
        quotation = std::make_unique<kd_FormBaogia>(QString(), &own);
    }
    if (road == QLatin1String("repair order"))
        repair = std::make_unique<DV_PhieuSC>(QString());
    NoticeRecorder boxes;
    QString error;
    QVERIFY2(press(QStringLiteral("0101"), &error), qPrintable(error));
    QCOMPARE(storedValue(), QStringLiteral("0101"));
    QCoreApplication::processEvents();

    // The session ends between two actions.
    QCOMPARE(TestDb::killSession(), QString());
    const quint64 sessionBefore = DQReconnect::session(QSqlDatabase::database());
    QCoreApplication::processEvents();
    boxes.clear();
    QVERIFY2(press(QStringLiteral("0202"), &error),
             qPrintable(error + QLatin1Char('\n') + boxes.texts().join(QLatin1Char('\n'))));
    QCOMPARE(storedValue(), QStringLiteral("0202"));
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(DQReconnect::session(QSqlDatabase::database()), sessionBefore + 1);
    QCoreApplication::processEvents();

    // The server out of reach: refused once, in the clerk's words (the
    // customer dialog reads its customer as it opens, and does not open:
    // the road of a dialog that cannot load, everyRoadAcrossRestart).
    if (road != QLatin1String("customer dialog")) {
        ServerOutOfReach gone;
        QCOMPARE(gone.killError(), QString());
        QCoreApplication::processEvents();
        boxes.clear();
        error.clear();
        QVERIFY(!press(QStringLiteral("0303"), &error));
        const bool document = quotation || repair;
        if (document) {
            QCOMPARE(boxes.count(), 1);
            error = boxes.lastText();
        } else {
            QVERIFY2(boxes.count() <= 1, qPrintable(boxes.texts().join(QLatin1Char('\n'))));
        }
        QVERIFY2(DQReconnect::saysConnectionLost(error), qPrintable(error));
        QVERIFY2(!NoticeRecorder::hasDriverEnglish(error), qPrintable(error));
        QCOMPARE(boxes.driverEnglish(), QStringList());
    }
    QCOMPARE(storedValue(), QStringLiteral("0202"));
    QCoreApplication::processEvents();
    // Back: the next press is stored again.
    QVERIFY2(press(QStringLiteral("0404"), &error), qPrintable(error));
    QCOMPARE(storedValue(), QStringLiteral("0404"));
}

// A query a window prepares and binds itself (named placeholders, bound in
// another order than the text names them) and runs through Sql::exec, the
// program's session ended (killed, or the server restarted) around it:
// prepared and bound before the end and run as the first statement after
// it, run after another statement has opened the connection again, or
// prepared on the session that has ended. Nothing of it had run, so it runs
// at the first try, a write (in a transaction too) as a read, reads the
// right row, says nothing, and the connection opens one new session.
void TstServerRestartPrepared::callerPreparedQueryAcrossNewSession_data()
{
    QTest::addColumn<bool>("restart");
    QTest::addColumn<int>("moment");
    QTest::addColumn<QString>("kind");
    const char *const moments[] = {"prepared before, run first", "prepared before, run after another statement",
                                   "prepared on the ended session"};
    for (const bool restart : {false, true})
        for (int moment = 0; moment < 3; ++moment)
            for (const char *kind : {"read", "write", "write in a transaction"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                             .arg(restart ? QStringLiteral("restarted") : QStringLiteral("killed"),
                                                  QLatin1String(moments[moment]), QLatin1String(kind))))
                    << restart << moment << QString::fromLatin1(kind);
}

void TstServerRestartPrepared::callerPreparedQueryAcrossNewSession()
{
    QFETCH(bool, restart);
    QFETCH(int, moment);
    QFETCH(QString, kind);
    enum { RunFirst, RunAfterAnother, PreparedOnEnded };
    const QString khid = QStringLiteral("KH-E2");
    KhachHang other;
    other.KHID = khid;
    other.TEN = QStringLiteral("Bình");
    other.DIEN_THOAI = QStringLiteral("0101");
    QVERIFY2(other.save(), qPrintable(other.error));

    const bool read = kind == QLatin1String("read");
    QSqlQuery member;
    member.setForwardOnly(true);
    auto prepareAndBind = [&](const QString &phone) {
        member.prepare(read ? QStringLiteral("SELECT KHID, DIEN_THOAI FROM KHACH_HANG WHERE TEN = :ten AND KHID = :khid")
                            : QStringLiteral("UPDATE KHACH_HANG SET DIEN_THOAI = :dt WHERE TEN = :ten AND KHID = :khid"));
        member.bindValue(QStringLiteral(":khid"), khid);
        if (!read)
            member.bindValue(QStringLiteral(":dt"), phone);
        member.bindValue(QStringLiteral(":ten"), QStringLiteral("Bình"));
    };
    auto run = [&](QString *error) -> bool {
        if (kind != QLatin1String("write in a transaction"))
            return Sql::exec(member, error);
        Transaction tx;
        if (!tx.ok()) {
            *error = tx.errorText();
            return false;
        }
        if (!Sql::exec(member, error))
            return false;
        if (!tx.commit()) {
            *error = tx.errorText();
            return false;
        }
        return true;
    };
    // Run once on the session that ends.
    QString error;
    prepareAndBind(QStringLiteral("0101"));
    QVERIFY2(run(&error), qPrintable(error));
    QCoreApplication::processEvents();

    if (moment != PreparedOnEnded)
        prepareAndBind(QStringLiteral("0303"));
    if (restart) {
        QCOMPARE(server(QStringLiteral("restart")), QString());
        closeTestConnections();
    } else {
        QCOMPARE(TestDb::killSession(), QString());
    }
    const quint64 sessionBefore = DQReconnect::session(QSqlDatabase::database());
    NoticeRecorder boxes;
    if (moment == RunAfterAnother)
        QCOMPARE(Sql::value(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG")).toInt(), 2);
    if (moment == PreparedOnEnded)
        prepareAndBind(QStringLiteral("0303"));
    QVERIFY2(run(&error), qPrintable(error));
    if (read) {
        QVERIFY(member.next());
        QCOMPARE(member.value(0).toString(), khid);
        QCOMPARE(member.value(1).toString(), QStringLiteral("0101"));
    } else {
        QCOMPARE(stored(QStringLiteral("DIEN_THOAI"), khid), QStringLiteral("0303"));
    }
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(DQReconnect::session(QSqlDatabase::database()), sessionBefore + 1);
}

// The repair order open with its lines while the server restarts: the part
// codes typed into new lines right after it (each in the catalogue with a
// stock row in the desk's warehouse) are taken at the first try, with the
// part's name, place and stock, without a box.
void TstServerRestartWindows::partCodeTypedAfterRestart()
{
    const QString check = QLatin1String(kRestartCheck);
    const QString order = QStringLiteral("5c2b7e10-0d4f-4a8e-9b61-3f2a1c0d9e01");
    QCOMPARE(TestDb::clear({"PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC", "MA_SC", "DC_DANH_MUC_VTPT", "TON_KHO"}, check),
             QString());
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, KHID) VALUES "
                                          "('%1', 'SC17070002', 'KH-E1')")
                               .arg(order),
                           QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN, HE_SO_TINH_GIA_VT, THEO_GIA_BAN, "
                                          "TINH_TRANG) VALUES ('SC01', 'Khách lẻ', 1, 1, 1)"),
                           QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, "
                                          "DON_GIA_DL) VALUES ('VT0001', 'Lọc dầu', 'Cái', 450000, 400000), "
                                          "('VT0003', 'Dầu máy', 'Lít', 50000, 40000), "
                                          "('VT0004', 'Má phanh', 'Bộ', 200000, 150000)"),
                           QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES "
                                          "('VT0001', '1', 5, 'A1'), ('VT0003', '1', 9, 'B2'), "
                                          "('VT0004', '1', 3, 'C3')"),
                           QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, "
                                          "MASCID, VTPTID, TEN_VTPT, SL_YEU_CAU, DON_GIA, VAT, GIAM_GIA, THANH_TIEN) "
                                          "VALUES ('p1', '%1', 'SC01', 'VT0001', 'Lọc dầu', 1, 450000, 10, 0, 495000)")
                               .arg(order)},
                          check),
             QString());
    TestFixture::dangNhap(QStringLiteral("an"), QStringLiteral("An"), {QJsonObject{{"adkd", true}}});
    thamSo.reset(new ThamSo);
    thamSo->VAT = 10;
    thamSo->khoHienTai = QStringLiteral("1");
    DV_PhieuSC repair(order);
    repair.show();
    QVERIFY(QTest::qWaitForWindowExposed(&repair));
    auto *view = repair.findChild<QTableView *>(QStringLiteral("tableViewVTPTGC"));
    QAbstractItemModel *lines = view->model();
    QCOMPARE(lines->rowCount(), 1);
    QCoreApplication::processEvents();

    QCOMPARE(server(QStringLiteral("restart")), QString());
    closeTestConnections();
    NoticeRecorder boxes;
    const struct
    {
        const char *code, *name, *place;
        double stock;
    } typed[] = {{"VT0004", "Má phanh", "C3", 3}, {"VT0003", "Dầu máy", "B2", 9}};
    for (const auto &part : typed) {
        QCoreApplication::processEvents();
        QVERIFY(QMetaObject::invokeMethod(&repair, "on_toolButtonInsert_clicked"));
        const int row = lines->rowCount() - 1;
        typeIntoCell(view, lines->index(row, 3), QLatin1String(part.code));
        QCOMPARE(lines->index(row, 3).data(Qt::EditRole).toString(), QLatin1String(part.code));
        QCOMPARE(lines->index(row, 4).data(Qt::EditRole).toString(), QString::fromUtf8(part.name));
        QCOMPARE(lines->index(row, 7).data(Qt::EditRole).toString(), QLatin1String(part.place));
        QCOMPARE(lines->index(row, 11).data(Qt::EditRole).toDouble(), part.stock);
    }
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TstServerRestart)
QTEST_MAIN(TstServerRestartWindows)
QTEST_MAIN(TstServerRestartSessions)
QTEST_MAIN(TstServerRestartPrepared)
#include "tst_server_restart.moc"
