// scripts/run.sh, the README's run command, opened twice on one folder as a
// clerk does with a second terminal or a double click: the second uses the
// server the first started, on its port and with its passwords, and closing
// either program leaves the server to the other; the last to close stops it.
// The kept database writes every commit to disk before it answers. A kept
// database made by an earlier program is brought up to the program's schema
// with every row it holds, whether its server was stopped, still serves, or
// was killed under the programs open; a server killed so comes back on its
// port with its passwords, so that the programs open reach it again.
//
// The run command runs from a folder of the test's own: its scripts and the
// schema are the real ones, the installer and the build are left out (the
// suite has done both) and the program is the real one, shown offscreen,
// started through a small wrapper that notes its process id. A program is
// closed as the system closes a window's program, with SIGTERM.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <signal.h>

#include "serverguard.h"

class TstRunScript : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void secondRunKeepsTheFirstsServer_data();
    void secondRunKeepsTheFirstsServer();
    void keptDatabaseBroughtUpToTheSchema_data();
    void keptDatabaseBroughtUpToTheSchema();

private:
    QString dbDir() const { return m_root.filePath(QStringLiteral(".run/db")); }
    // Starts the run command: its program is the next one the wrapper notes.
    void startRun(int which);
    // Waits until program `which` (0, 1) runs and holds a session of the
    // program's account on the server: the ids of the sessions then.
    QList<QByteArray> waitForProgram(int which, const QList<QByteArray> &before);
    // The process ids the wrapper noted, in the order the programs started.
    QList<qint64> programs() const;
    // Whether pid is the program (not a process that took its id since).
    static bool isProgram(qint64 pid);
    // The program account's sessions on the server, asked as root over the
    // socket, each as the server's process id and the session's (a server
    // started anew numbers its sessions from 1 again); empty when the
    // server does not answer.
    QList<QByteArray> sessions() const;
    // The process id of the server on the data directory, or 0.
    qint64 serverPid() const;
    // What the server answers to the statement on its port, with the values
    // of an env file read before (port, account, password).
    static QByteArray ask(const QByteArray &env, const QString &statement);
    QByteArray env() const;
    // What the server answers to the statements, run as root over the
    // socket in the run database; "failed: ..." when it refused them.
    QByteArray asRoot(const QString &statements) const;
    // The processes running on the data directory: its server, or a
    // program about to become one.
    int serversOn() const;

    QTemporaryDir m_root{QDir::tempPath() + QStringLiteral("/torvo-run-XXXXXX")};
    ServerGuard m_server{QStringLiteral(TORVO_DB_SCRIPT), m_root.filePath(QStringLiteral(".run/db"))};
    std::unique_ptr<QProcess> m_runs[2];
};

void TstRunScript::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QString source = QStringLiteral(TORVO_SOURCE_DIR);
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("scripts")) && root.mkpath(QStringLiteral("reports"))
            && root.mkpath(QStringLiteral("build/app")));
    QVERIFY(QFile::link(source + QStringLiteral("/scripts/run.sh"), root.filePath(QStringLiteral("scripts/run.sh"))));
    QVERIFY(QFile::link(source + QStringLiteral("/scripts/db.sh"), root.filePath(QStringLiteral("scripts/db.sh"))));
    QVERIFY(QFile::link(source + QStringLiteral("/db"), root.filePath(QStringLiteral("db"))));
    const auto script = [](const QString &path, const QByteArray &text) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size()
               && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const QByteArray done = "#!/usr/bin/env bash\n# The suite has installed and built everything.\n";
    QVERIFY(script(root.filePath(QStringLiteral("scripts/deps.sh")), done));
    QVERIFY(script(root.filePath(QStringLiteral("scripts/build.sh")), done));
    QVERIFY(script(root.filePath(QStringLiteral("build/app/torvo")),
                   "#!/usr/bin/env bash\n"
                   "echo $$ >>\"$(dirname \"$0\")/programs\"\n"
                   "exec '" TORVO_PROGRAM "' \"$@\"\n"));
    // A copy: it writes connect.conf next to itself.
    QVERIFY(QFile::copy(QStringLiteral(TORVO_SETTINGS_PROGRAM), root.filePath(QStringLiteral("build/app/torvo-settings"))));
}

void TstRunScript::startRun(int which)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BUILD_DIR"), m_root.filePath(QStringLiteral("build")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("TORVO_RESET_DB"));
    m_runs[which].reset(new QProcess);
    m_runs[which]->setProcessEnvironment(environment);
    m_runs[which]->setProcessChannelMode(QProcess::MergedChannels);
    m_runs[which]->start(QStringLiteral("bash"), {m_root.filePath(QStringLiteral("scripts/run.sh"))});
}

QList<QByteArray> TstRunScript::waitForProgram(int which, const QList<QByteArray> &before)
{
    // A first start makes the database and loads the demo: minutes on a
    // busy machine.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 600000) {
        if (m_runs[which]->state() == QProcess::NotRunning)
            break;
        if (programs().size() > which && isProgram(programs().at(which))) {
            const QList<QByteArray> now = sessions();
            for (const QByteArray &id : now)
                if (!before.contains(id))
                    return now;
        }
        QTest::qWait(200);
    }
    return QList<QByteArray>();
}

QList<qint64> TstRunScript::programs() const
{
    QList<qint64> pids;
    QFile f(m_root.filePath(QStringLiteral("build/app/programs")));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                pids << line.trimmed().toLongLong();
    return pids;
}

bool TstRunScript::isProgram(qint64 pid)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))
           == QFileInfo(QStringLiteral(TORVO_PROGRAM)).canonicalFilePath();
}

QList<QByteArray> TstRunScript::sessions() const
{
    QProcess client;
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("-S"), dbDir() + QStringLiteral("/mysqld.sock"),
                  QStringLiteral("-uroot"), QStringLiteral("-N"), QStringLiteral("-e"),
                  QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = 'torvo' ORDER BY ID")});
    if (!client.waitForFinished(60000) || client.exitCode() != 0)
        return QList<QByteArray>();
    const QByteArray server = QByteArray::number(serverPid()) + ':';
    QList<QByteArray> ids;
    for (const QByteArray &id : client.readAllStandardOutput().split('\n'))
        if (!id.isEmpty())
            ids << server + id;
    return ids;
}

qint64 TstRunScript::serverPid() const
{
    const QByteArray argument = "--datadir=" + QFile::encodeName(dbDir()) + "/data";
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.at(0).isDigit() && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(argument))
            return pid.toLongLong();
    }
    return 0;
}

QByteArray TstRunScript::ask(const QByteArray &env, const QString &statement)
{
    QProcess client;
    client.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"), QStringLiteral("eval \"$1\" && mariadb --no-defaults -h 127.0.0.1 -P \"$TORVO_DB_PORT\" "
                                                       "-u \"$TORVO_DB_USER\" -p\"$TORVO_DB_PASS\" -N -e \"$2\""),
                  QStringLiteral("ask"), QString::fromUtf8(env), statement});
    if (!client.waitForFinished(60000))
        return QByteArray();
    return client.readAllStandardOutput().trimmed();
}

QByteArray TstRunScript::env() const
{
    QFile f(dbDir() + QStringLiteral("/env"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray TstRunScript::asRoot(const QString &statements) const
{
    QProcess client;
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("-S"),
                                             dbDir() + QStringLiteral("/mysqld.sock"), QStringLiteral("-uroot"),
                                             QStringLiteral("-N"), QStringLiteral("-e"), statements,
                                             QStringLiteral("torvo")});
    if (!client.waitForFinished(60000))
        return "failed: the client did not finish";
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return "failed: " + client.readAllStandardError();
    return client.readAllStandardOutput().trimmed();
}

int TstRunScript::serversOn() const
{
    const QByteArray argument = "--datadir=" + QFile::encodeName(dbDir()) + "/data";
    int found = 0;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.at(0).isDigit() && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(argument))
            ++found;
    }
    return found;
}

// However a row ends, its programs are closed and its run commands end.
void TstRunScript::cleanup()
{
    for (qint64 pid : programs())
        if (isProgram(pid))
            ::kill(pid_t(pid), SIGKILL);
    QFile::remove(m_root.filePath(QStringLiteral("build/app/programs")));
    for (auto &run : m_runs) {
        if (run && run->state() != QProcess::NotRunning && !run->waitForFinished(300000))
            qWarning("a run command did not end: %s", run->readAll().constData());
        run.reset();
    }
}

void TstRunScript::cleanupTestCase()
{
    m_server.stop();
}

void TstRunScript::secondRunKeepsTheFirstsServer_data()
{
    QTest::addColumn<int>("closedFirst");
    QTest::newRow("the second program closed first") << 1;
    QTest::newRow("the first program closed first") << 0;
}

void TstRunScript::secondRunKeepsTheFirstsServer()
{
    QFETCH(int, closedFirst);
    const int left = 1 - closedFirst;

    startRun(0);
    const QList<QByteArray> first = waitForProgram(0, QList<QByteArray>());
    QVERIFY2(!first.isEmpty(), m_runs[0]->readAll().constData());
    const QByteArray values = env();
    QVERIFY(values.contains("TORVO_DB_PORT="));
    QCOMPARE(serversOn(), 1);
    // The kept database writes every commit to disk before it answers.
    QCOMPARE(ask(values, QStringLiteral("SELECT @@innodb_flush_log_at_trx_commit")), QByteArray("1"));

    startRun(1);
    const QList<QByteArray> both = waitForProgram(1, first);
    QVERIFY2(!both.isEmpty(), m_runs[1]->readAll().constData());
    // The first program's session is still there: its server was not
    // stopped under it.
    for (const QByteArray &id : first)
        QVERIFY2(both.contains(id), id.constData());
    QList<QByteArray> second = both;
    for (const QByteArray &id : first)
        second.removeAll(id);
    const QList<QByteArray> kept = closedFirst == 1 ? first : second;

    QVERIFY(::kill(pid_t(programs().at(closedFirst)), SIGTERM) == 0);
    QVERIFY2(m_runs[closedFirst]->waitForFinished(300000), "the run command did not end");
    QByteArray output = m_runs[closedFirst]->readAll();

    // The other program's server still runs, on its port, with its
    // passwords, and the other program's session on it.
    QVERIFY2(isProgram(programs().at(left)), output.constData());
    QCOMPARE(serversOn(), 1);
    QCOMPARE(env(), values);
    QCOMPARE(ask(values, QStringLiteral("SELECT 41 + 1")), QByteArray("42"));
    const QList<QByteArray> now = sessions();
    for (const QByteArray &id : kept)
        QVERIFY2(now.contains(id), output.constData());

    // The last program to close stops the server.
    QVERIFY(::kill(pid_t(programs().at(left)), SIGTERM) == 0);
    QVERIFY2(m_runs[left]->waitForFinished(300000), "the run command did not end");
    output = m_runs[left]->readAll();
    QVERIFY2(serversOn() == 0, output.constData());
}

// A firm that takes a newer program keeps its database: the run command
// brings it up to the program's schema (db/upgrade.sql) before the program
// opens, keeping every row, or every save of the program was refused for the
// tables the database lacked. The database below lacks the tables added
// last, as one made by an earlier schema, and holds a row entered since.
// When the server was killed under the program still open, the next run
// command starts it again on its port with its passwords: the open program
// read its settings once and reaches its data again only there.
void TstRunScript::keptDatabaseBroughtUpToTheSchema_data()
{
    QTest::addColumn<QString>("server");
    // The year of the pay period each row enters.
    QTest::addColumn<int>("year");
    QTest::newRow("stopped when its program closed") << "stopped" << 2101;
    QTest::newRow("still serving the first program") << "serving" << 2102;
    QTest::newRow("killed under the first program") << "killed" << 2103;
}

void TstRunScript::keptDatabaseBroughtUpToTheSchema()
{
    QFETCH(QString, server);
    QFETCH(int, year);
    const QString newTables = QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                             "'torvo' AND TABLE_NAME IN ('DAU_LUU', 'PHIEN_BAN_PHIEU')");
    const QString rows = QStringLiteral("SELECT (SELECT COUNT(*) FROM TAI_KHOAN), (SELECT COUNT(*) FROM KY WHERE NAM = %1)")
                             .arg(year);

    startRun(0);
    const QList<QByteArray> first = waitForProgram(0, QList<QByteArray>());
    QVERIFY2(!first.isEmpty(), m_runs[0]->readAll().constData());
    const QByteArray values = env();
    const QByteArray accounts = asRoot(QStringLiteral("SELECT COUNT(*) FROM TAI_KHOAN"));
    QVERIFY2(accounts.toInt() > 0, accounts.constData());
    QCOMPARE(asRoot(QStringLiteral("DROP TABLE IF EXISTS DAU_LUU, PHIEN_BAN_PHIEU; "
                                   "INSERT INTO KY (KYID, NAM, THANG) VALUES (%1, %1, 1)")
                        .arg(year)),
             QByteArray());
    QCOMPARE(asRoot(newTables), QByteArray("0"));

    QList<QByteArray> before = first;
    if (server == QLatin1String("stopped")) {
        QVERIFY(::kill(pid_t(programs().at(0)), SIGTERM) == 0);
        QVERIFY2(m_runs[0]->waitForFinished(300000), "the run command did not end");
        QVERIFY2(serversOn() == 0, m_runs[0]->readAll().constData());
    } else if (server == QLatin1String("killed")) {
        const qint64 pid = serverPid();
        QVERIFY(pid > 0);
        QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
        QElapsedTimer waited;
        waited.start();
        while (serversOn() > 0 && waited.elapsed() < 60000)
            QTest::qWait(100);
        QCOMPARE(serversOn(), 0);
        before.clear();
    }
    startRun(1);
    QVERIFY2(!waitForProgram(1, before).isEmpty(), m_runs[1]->readAll().constData());
    QCOMPARE(serversOn(), 1);
    QCOMPARE(asRoot(newTables), QByteArray("2"));
    QCOMPARE(asRoot(rows), accounts + "\t1");
    if (server != QLatin1String("stopped")) {
        // The first program's server, where it was, with its passwords.
        QCOMPARE(env(), values);
        QCOMPARE(ask(values, QStringLiteral("SELECT 41 + 1")), QByteArray("42"));
        QVERIFY(isProgram(programs().at(0)));
    }

    // The last program to close stops the server.
    for (int which = server == QLatin1String("stopped") ? 1 : 0; which < 2; ++which) {
        QVERIFY(::kill(pid_t(programs().at(which)), SIGTERM) == 0);
        QVERIFY2(m_runs[which]->waitForFinished(300000), "the run command did not end");
    }
    QVERIFY2(serversOn() == 0, m_runs[1]->readAll().constData());
}

QTEST_GUILESS_MAIN(TstRunScript)
#include "tst_run_script.moc"
