// A parts sale saved while the server holds as many prepared statements as
// it lets its clients hold together (max_prepared_stmt_count, the last one
// taken by another program): opened, saved new with its lines and saved
// again after an edit, it stores what the window shows, to the last digit of
// a cost, and no box is shown; the server never holds more than it lets.
//
// The limit is the server's, for every program on it: a test program beside
// this one on the shared server would meet it. The test works on a server
// of its own (scripts/db.sh in a folder of its own), where it sets the
// limit as root over the socket, and puts the limit back however the test
// ends.

#include "dv_phieubanvt.h"
#include "messagelog.h"
#include "noticerecorder.h"
#include "repairfixture.h"
#include "serverguard.h"

#include <dqreconnect.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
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
// than they hold now and one more, and another program holds that one.
// Gone, however the test ends: the other program's statement let go, the
// limit the server's own again.
class LimitReached
{
public:
    LimitReached()
    {
        QSqlQuery root(QSqlDatabase::database(QLatin1String(kRoot)));
        const int held = heldOnTheServer();
        if (held < 0 || !root.exec(QStringLiteral("SET GLOBAL max_prepared_stmt_count = %1").arg(held + 1))) {
            m_error = QStringLiteral("limit not set: ") + root.lastError().text();
            return;
        }
        m_set = true;
        QSqlQuery other(QSqlDatabase::database(QLatin1String(kOtherProgram)));
        if (!other.exec(QStringLiteral("PREPARE fill FROM 'SELECT 1'")))
            m_error = QStringLiteral("the other program prepared nothing: ") + other.lastError().text();
        else if (other.exec(QStringLiteral("PREPARE fill_more FROM 'SELECT 2'"))
                 || other.lastError().nativeErrorCode() != QLatin1String("1461"))
            m_error = QStringLiteral("the server prepared one more: ") + other.lastError().text();
    }
    ~LimitReached()
    {
        QSqlQuery(QSqlDatabase::database(QLatin1String(kOtherProgram))).exec(QStringLiteral("DEALLOCATE PREPARE fill"));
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
                                              "DON_GIA_DL) VALUES ('VT7', 'Bơm cao áp', 'Bộ', 1500000, 1234567.5)")}),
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
        QCOMPARE(heldOnTheServer(), held);
    }
};

QTEST_MAIN(TestStatementLimit)
#include "tst_statement_limit.moc"
