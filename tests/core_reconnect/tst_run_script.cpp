// scripts/run.sh, the README's run command, opened twice on one folder as a
// clerk does with a second terminal or a double click: the second uses the
// server the first started, on its port and with its passwords, and closing
// either program leaves the server to the other; the last to close stops it,
// also when the run command that started it was killed while it ran. The
// kept database writes every commit to disk before it answers. A kept
// database made by an earlier program is brought up to the program's schema
// with every row it holds, whether its server was stopped, still serves, or
// was killed under the programs open; a server killed so comes back on its
// port with its passwords, so that the programs open reach it again. The
// notes that upgrade leaves (documents whose number cannot be their table's
// key yet) are printed after everything else, just before the program
// opens, and shown in a window the program opens after. A run
// command killed by itself while it starts the server leaves that start
// running on: the next run command, coming after it or during it, uses the
// server it started (waiting for it), and its last program to close stops
// it. A checkout whose path makes the server's socket longer than the system
// allows is told so in one sentence, and nothing is started.
//
// The run command runs from a folder of the test's own: its scripts and the
// schema are the real ones, the installer and the build are left out (the
// suite has done both) and the program is the real one, shown offscreen,
// started through a small wrapper that notes its process id; the window of
// notes is a small program that notes what it was given to show. A program is
// closed as the system closes a window's program, with SIGTERM. Each row
// starts the program and its server twice or more, which takes long on a busy
// machine: the checks run as three programs, each with a checkout of its own
// (tests/core_reconnect/CMakeLists.txt), so that none comes near its time
// bound there.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include "notedpids.h"
#include "serverguard.h"

// What the programs below share: a checkout of their own, its run commands
// and programs, and what its server holds.
class RunScriptTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

protected:
    QString dbDir() const { return m_root.filePath(QStringLiteral(".run/db")); }
    // Lays a checkout out in root: the real scripts and schema, the installer
    // and the build left out, the program started through the wrapper.
    static bool makeCheckout(const QString &root);
    // Starts the run command of the checkout in root (the test's own when
    // empty): its program is the next one the wrapper notes. The values in
    // extra are added to its environment; with a log, its output goes there
    // (a run command killed leaves its start writing to it).
    void startRun(int which, const QProcessEnvironment &extra = QProcessEnvironment(),
                  const QString &log = QString(), const QString &root = QString());
    // Waits until program `which` (0, 1) runs and holds a session of the
    // program's account on the server: the ids of the sessions then.
    QList<QByteArray> waitForProgram(int which, const QList<QByteArray> &before);
    // The process ids the wrapper noted, in the order the programs started.
    QList<qint64> programs() const;
    // What the window of notes was given to show ("notice: TITLE", then the
    // text) and, after it, "program" for each program that started.
    QByteArray notices() const;
    // Whether pid is the program (not a process that took its id since).
    static bool isProgram(qint64 pid);
    // The parent of process pid, or 0.
    static qint64 parentOf(qint64 pid);
    // When process pid started, while it runs (not a zombie); empty once it
    // has ended. With the pid, it tells the process from one that takes the
    // pid over later.
    static QByteArray runningSince(qint64 pid);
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
    // The rows of keptDatabaseBroughtUpToTheSchema for the states of the
    // server named ("stopped", "serving", "killed"), and its check.
    static void addKeptDatabaseRows(const QStringList &servers);
    void bringsKeptDatabaseUp();

    QTemporaryDir m_root{QDir::tempPath() + QStringLiteral("/torvo-run-XXXXXX")};
    ServerGuard m_server{QStringLiteral(TORVO_DB_SCRIPT), m_root.filePath(QStringLiteral(".run/db"))};
    std::unique_ptr<QProcess> m_runs[2];
};

// Two run commands on one folder, and a checkout too deep for the socket.
class TstRunScript : public RunScriptTest
{
    Q_OBJECT
private slots:
    void secondRunKeepsTheFirstsServer_data();
    void secondRunKeepsTheFirstsServer();
    void checkoutTooDeepForTheSocket();
};

// A kept database brought up to the schema, its server stopped or serving.
class TstRunScriptUpgrade : public RunScriptTest
{
    Q_OBJECT
private slots:
    void keptDatabaseBroughtUpToTheSchema_data()
    {
        addKeptDatabaseRows({QStringLiteral("stopped"), QStringLiteral("serving")});
    }
    void keptDatabaseBroughtUpToTheSchema() { bringsKeptDatabaseUp(); }
};

// The same, its server killed; a run command killed during its start.
class TstRunScriptKilled : public RunScriptTest
{
    Q_OBJECT
private slots:
    void keptDatabaseBroughtUpToTheSchema_data() { addKeptDatabaseRows({QStringLiteral("killed")}); }
    void keptDatabaseBroughtUpToTheSchema() { bringsKeptDatabaseUp(); }
    void runKilledDuringItsStart_data();
    void runKilledDuringItsStart();
};

static bool runScriptWrite(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size()
           && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool RunScriptTest::makeCheckout(const QString &path)
{
    const QString source = QStringLiteral(TORVO_SOURCE_DIR);
    QDir root(path);
    const QByteArray done = "#!/usr/bin/env bash\n# The suite has installed and built everything.\n";
    return root.mkpath(QStringLiteral("scripts")) && root.mkpath(QStringLiteral("reports"))
           && root.mkpath(QStringLiteral("build/app"))
           && QFile::link(source + QStringLiteral("/scripts/run.sh"), root.filePath(QStringLiteral("scripts/run.sh")))
           && QFile::link(source + QStringLiteral("/scripts/db.sh"), root.filePath(QStringLiteral("scripts/db.sh")))
           && QFile::link(source + QStringLiteral("/db"), root.filePath(QStringLiteral("db")))
           && runScriptWrite(root.filePath(QStringLiteral("scripts/deps.sh")), done)
           && runScriptWrite(root.filePath(QStringLiteral("scripts/build.sh")), done)
           && runScriptWrite(root.filePath(QStringLiteral("build/app/torvo")),
                             "#!/usr/bin/env bash\n"
                             "echo $$ >>\"$(dirname \"$0\")/programs\"\n"
                             "echo program >>\"$(dirname \"$0\")/notices\"\n"
                             "exec '" TORVO_PROGRAM "' \"$@\"\n")
           // The window of notes, closed as soon as it was shown.
           && runScriptWrite(root.filePath(QStringLiteral("build/app/torvo-notice")),
                             "#!/usr/bin/env bash\n"
                             "{ echo \"notice: $1\"; cat; } >>\"$(dirname \"$0\")/notices\"\n")
           // A copy: it writes connect.conf next to itself.
           && QFile::copy(QStringLiteral(TORVO_SETTINGS_PROGRAM), root.filePath(QStringLiteral("build/app/torvo-settings")));
}

void RunScriptTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(makeCheckout(m_root.path()));
}

void RunScriptTest::startRun(int which, const QProcessEnvironment &extra, const QString &log, const QString &root)
{
    const QDir checkout(root.isEmpty() ? m_root.path() : root);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BUILD_DIR"), checkout.filePath(QStringLiteral("build")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("TORVO_RESET_DB"));
    environment.insert(extra);
    m_runs[which].reset(new QProcess);
    m_runs[which]->setProcessEnvironment(environment);
    m_runs[which]->setProcessChannelMode(QProcess::MergedChannels);
    if (!log.isEmpty())
        m_runs[which]->setStandardOutputFile(log);
    m_runs[which]->start(QStringLiteral("bash"), {checkout.filePath(QStringLiteral("scripts/run.sh"))});
}

QList<QByteArray> RunScriptTest::waitForProgram(int which, const QList<QByteArray> &before)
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

QList<qint64> RunScriptTest::programs() const
{
    return notedPids(m_root.filePath(QStringLiteral("build/app/programs")));
}

QByteArray RunScriptTest::notices() const
{
    QFile f(m_root.filePath(QStringLiteral("build/app/notices")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool RunScriptTest::isProgram(qint64 pid)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))
           == QFileInfo(QStringLiteral(TORVO_PROGRAM)).canonicalFilePath();
}

qint64 RunScriptTest::parentOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("PPid:"))
                return line.mid(5).trimmed().toLongLong();
    return 0;
}

QByteArray RunScriptTest::runningSince(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray line = stat.readAll();
    // After the name in parentheses: the state, then the start time as
    // the 20th field.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20 || fields.at(0) == "Z" || fields.at(0) == "X")
        return QByteArray();
    return fields.at(19);
}

QList<QByteArray> RunScriptTest::sessions() const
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

qint64 RunScriptTest::serverPid() const
{
    const QByteArray argument = "--datadir=" + QFile::encodeName(dbDir()) + "/data";
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.at(0).isDigit() && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(argument))
            return pid.toLongLong();
    }
    return 0;
}

QByteArray RunScriptTest::ask(const QByteArray &env, const QString &statement)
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

QByteArray RunScriptTest::env() const
{
    QFile f(dbDir() + QStringLiteral("/env"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray RunScriptTest::asRoot(const QString &statements) const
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

int RunScriptTest::serversOn() const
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
void RunScriptTest::cleanup()
{
    for (qint64 pid : programs())
        if (isProgram(pid))
            ::kill(pid_t(pid), SIGKILL);
    QFile::remove(m_root.filePath(QStringLiteral("build/app/programs")));
    QFile::remove(m_root.filePath(QStringLiteral("build/app/notices")));
    for (auto &run : m_runs) {
        if (run && run->state() != QProcess::NotRunning && !run->waitForFinished(300000))
            qWarning("a run command did not end: %s", run->readAll().constData());
        run.reset();
    }
}

void RunScriptTest::cleanupTestCase()
{
    m_server.stop();
}

void TstRunScript::secondRunKeepsTheFirstsServer_data()
{
    QTest::addColumn<int>("closedFirst");
    // The run command killed by itself (SIGKILL, as a clerk ends a command
    // that seems stuck) while its program runs: its program, closed last,
    // left the server running until another run command's program closed.
    QTest::addColumn<int>("killed");
    QTest::newRow("the second program closed first") << 1 << -1;
    QTest::newRow("the first program closed first") << 0 << -1;
    QTest::newRow("the first run command killed, its program closed last") << 1 << 0;
    QTest::newRow("the second run command killed, its program closed last") << 0 << 1;
}

void TstRunScript::secondRunKeepsTheFirstsServer()
{
    QFETCH(int, closedFirst);
    QFETCH(int, killed);
    const int left = 1 - closedFirst;
    // The killed run command's output goes to a file: its program writes on
    // after it.
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    const QString killedLog = logs.filePath(QStringLiteral("killed.log"));
    const auto logOf = [&](int which) { return which == killed ? killedLog : QString(); };
    const auto outputOf = [&](int which) {
        QFile log(killedLog);
        return which == killed ? (log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray())
                               : m_runs[which]->readAll();
    };

    startRun(0, QProcessEnvironment(), logOf(0));
    const QList<QByteArray> first = waitForProgram(0, QList<QByteArray>());
    QVERIFY2(!first.isEmpty(), outputOf(0).constData());
    const QByteArray values = env();
    QVERIFY(values.contains("TORVO_DB_PORT="));
    QCOMPARE(serversOn(), 1);
    // The kept database writes every commit to disk before it answers.
    QCOMPARE(ask(values, QStringLiteral("SELECT @@innodb_flush_log_at_trx_commit")), QByteArray("1"));

    startRun(1, QProcessEnvironment(), logOf(1));
    const QList<QByteArray> both = waitForProgram(1, first);
    QVERIFY2(!both.isEmpty(), outputOf(1).constData());
    // The first program's session is still there: its server was not
    // stopped under it.
    for (const QByteArray &id : first)
        QVERIFY2(both.contains(id), id.constData());
    QList<QByteArray> second = both;
    for (const QByteArray &id : first)
        second.removeAll(id);
    const QList<QByteArray> kept = closedFirst == 1 ? first : second;

    // The process the killed run command's program runs under, which ends
    // after it.
    qint64 parent = 0;
    QByteArray parentSince;
    if (killed >= 0) {
        parent = parentOf(programs().at(killed));
        parentSince = runningSince(parent);
        QVERIFY(!parentSince.isEmpty());
        m_runs[killed]->kill();
        QVERIFY(m_runs[killed]->waitForFinished(60000));
        QVERIFY(isProgram(programs().at(killed)));
    }
    // Closes a program, and waits for its run command to end, or for the
    // process its program ran under when that was killed.
    const auto close = [&](int which) {
        QVERIFY(::kill(pid_t(programs().at(which)), SIGTERM) == 0);
        if (which != killed) {
            QVERIFY2(m_runs[which]->waitForFinished(300000), "the run command did not end");
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (runningSince(parent) == parentSince && waited.elapsed() < 300000)
            QTest::qWait(100);
        QVERIFY2(runningSince(parent) != parentSince, "the program's parent did not end");
    };

    close(closedFirst);
    if (QTest::currentTestFailed())
        return;
    QByteArray output = outputOf(closedFirst);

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
    close(left);
    if (QTest::currentTestFailed())
        return;
    output = outputOf(left);
    QVERIFY2(serversOn() == 0, output.constData());
}

// A firm that takes a newer program keeps its database: the run command
// brings it up to the program's schema (db/upgrade.sql) before the program
// opens, keeping every row, or every save of the program was refused for the
// tables the database lacked. The database below lacks the tables added
// last, as one made by an earlier schema, and holds a row entered since.
// When the server was killed under the program still open, the next run
// command starts it again on its port with its passwords: the open program
// read its settings once and reaches its data again only there. The
// database also holds two documents of one number and one without a number,
// from before the number was their table's key: the upgrade keeps them as
// they are and leaves notes naming each (its number, id and date) and what
// to do. They were printed among the build output and the program opened as
// usual, where a maintainer who started it by a double click never saw them:
// the run command prints them after everything else, just before the
// program opens, and shows them in a window the program opens after. They
// said to number the documents by hand, neither with what statement nor how
// to reach the server, which runs only while a program is open, under a
// heading in English: they name the table's statement and the client's
// command with the values of .run/db/env, under a heading in Vietnamese as
// they are, and followed as they stand, the next run command makes the
// number the key and leaves no notes.
void RunScriptTest::addKeptDatabaseRows(const QStringList &servers)
{
    QTest::addColumn<QString>("server");
    // The year of the pay period each row enters.
    QTest::addColumn<int>("year");
    const struct
    {
        const char *row, *server;
        int year;
    } rows[] = {{"stopped when its program closed", "stopped", 2101},
                {"still serving the first program", "serving", 2102},
                {"killed under the first program", "killed", 2103}};
    for (const auto &r : rows)
        if (servers.contains(QLatin1String(r.server)))
            QTest::newRow(r.row) << QString::fromLatin1(r.server) << r.year;
}

void RunScriptTest::bringsKeptDatabaseUp()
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
    // Their table's key is the id again, as before (the number is the key
    // of a new database, and again after the row before, which renumbered
    // them: the rows of one program share the folder's database).
    const QString numberIsTheKey =
        QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = 'torvo' "
                       "AND TABLE_NAME = 'PHIEU_BAO_GIA' AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = 'SOPHIEUID'");
    if (asRoot(numberIsTheKey) == "1")
        QCOMPARE(asRoot(QStringLiteral("ALTER TABLE PHIEU_BAO_GIA DROP PRIMARY KEY, MODIFY SOPHIEUID VARCHAR(100) NULL, "
                                       "DROP INDEX PHIEU_BAO_GIA_PHIEUBAOGIAID, ADD PRIMARY KEY (PHIEUBAOGIAID)")),
                 QByteArray());
    QCOMPARE(asRoot(QStringLiteral("DELETE FROM PHIEU_BAO_GIA WHERE PHIEUBAOGIAID IN ('trung-1', 'trung-2', 'khong-so');"
                                   "INSERT INTO PHIEU_BAO_GIA (PHIEUBAOGIAID, SOPHIEUID, NGAY_BAO_GIA) VALUES "
                                   "('trung-1', 'BG-TRUNG', '2024-03-05'), ('trung-2', 'BG-TRUNG', '2024-03-06'), "
                                   "('khong-so', NULL, '2024-01-02')")),
             QByteArray());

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
    QFile::remove(m_root.filePath(QStringLiteral("build/app/notices")));
    startRun(1);
    const bool opened = !waitForProgram(1, before).isEmpty();
    QByteArray output = m_runs[1]->readAll();
    QVERIFY2(opened, output.constData());
    QCOMPARE(serversOn(), 1);
    QCOMPARE(asRoot(newTables), QByteArray("2"));
    QCOMPARE(asRoot(rows), accounts + "\t1");

    // The notes: each document by its number, id and date, the statement
    // that numbers one, and what to do, under a heading in their language.
    const QByteArray notes =
        QStringLiteral("Bảng PHIEU_BAO_GIA: số phiếu (SOPHIEUID) chưa làm được khóa của bảng vì 2 phiếu dùng chung "
                       "1 số và 1 phiếu không có số. Các phiếu đó:\n"
                       "  - số BG-TRUNG, PHIEUBAOGIAID trung-1, NGAY_BAO_GIA 05/03/2024\n"
                       "  - số BG-TRUNG, PHIEUBAOGIAID trung-2, NGAY_BAO_GIA 06/03/2024\n"
                       "  - không có số, PHIEUBAOGIAID khong-so, NGAY_BAO_GIA 02/01/2024\n"
                       "  Đặt số riêng cho từng phiếu đó bằng: UPDATE PHIEU_BAO_GIA SET SOPHIEUID = '<số mới>' WHERE "
                       "PHIEUBAOGIAID = '<PHIEUBAOGIAID của phiếu>';\n"
                       "Việc cần làm: đặt bằng tay cho mỗi phiếu kể trên một số riêng")
            .toUtf8();
    const QByteArray heading = QStringLiteral("Lưu ý sau khi nâng cấp cơ sở dữ liệu (db/upgrade.sql), lưu trong ")
                                   .toUtf8()
                               + QFile::encodeName(dbDir()) + "/upgrade-notes:\n";
    // Printed before the program started: read up to the blank line after.
    const auto printed = [&] {
        const int at = output.indexOf(heading + notes);
        return at >= 0 && output.indexOf("\n\n", at) > at;
    };
    while (!printed() && m_runs[1]->waitForReadyRead(60000))
        output += m_runs[1]->readAll();
    const int at = output.indexOf(heading + notes);
    QVERIFY2(at > 0, output.constData());
    const int end = output.indexOf("\n\n", at);
    QVERIFY2(end > at, output.constData());
    const QByteArray shown = output.mid(at + heading.size(), end - at - heading.size());
    // How to reach the run command's server, and the firm's.
    const QByteArray reached = "vào máy chủ bằng: ";
    const QByteArray updates = ", chạy các lệnh UPDATE ở trên";
    for (const char *what : {"máy chủ của nó chỉ chạy khi có chương trình đang mở. Mở chương trình bằng lệnh chạy",
                             "tại thư mục mã nguồn (nơi có scripts/run.sh)", reached.constData(), updates.constData(),
                             "rồi chạy lại lệnh chạy chương trình: nó chạy lại nâng cấp ở mỗi lần khởi động.",
                             "mariadb -u ADMIN -p FIRMDB < db/upgrade.sql"})
        QVERIFY2(shown.contains(QByteArray(what)), shown.constData());
    // Once, after what db.sh printed (the build prints nothing here).
    QCOMPARE(output.count(notes), 1);
    const char *dbLine = server == QLatin1String("stopped")   ? "MariaDB ready"
                         : server == QLatin1String("serving") ? "this one uses the same server"
                                                              : "MariaDB restarted";
    QVERIFY2(output.contains(dbLine) && output.lastIndexOf(dbLine) < at, output.constData());
    // In the window, which the program opened after.
    QCOMPARE(QString::fromUtf8(notices()),
             QStringLiteral("notice: Torvo: lưu ý sau khi nâng cấp cơ sở dữ liệu\n%1\nprogram\n")
                 .arg(QString::fromUtf8(shown)));
    if (server != QLatin1String("stopped")) {
        // The first program's server, where it was, with its passwords.
        QCOMPARE(env(), values);
        QCOMPARE(ask(values, QStringLiteral("SELECT 41 + 1")), QByteArray("42"));
        QVERIFY(isProgram(programs().at(0)));
    }

    // The maintainer follows them as they stand, a program still open: the
    // client as the notes start it, from the checkout, and the table's
    // statement with its places filled in for each document.
    const int from = shown.indexOf(reached) + reached.size();
    const QByteArray connect = shown.mid(from, shown.indexOf(updates, from) - from);
    const QByteArray update = QStringLiteral("UPDATE PHIEU_BAO_GIA SET SOPHIEUID = '<số mới>' WHERE PHIEUBAOGIAID = "
                                             "'<PHIEUBAOGIAID của phiếu>';")
                                  .toUtf8();
    QByteArray statements;
    for (const char *numbered : {"trung-2:BG-TRUNG-2", "khong-so:BG-KHONG-SO"}) {
        const QList<QByteArray> document = QByteArray(numbered).split(':');
        statements += QByteArray(update)
                          .replace(QStringLiteral("<số mới>").toUtf8(), document.at(1))
                          .replace(QStringLiteral("<PHIEUBAOGIAID của phiếu>").toUtf8(), document.at(0))
                      + '\n';
    }
    QProcess client;
    client.setWorkingDirectory(m_root.path());
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromUtf8(connect)});
    client.write(statements);
    client.closeWriteChannel();
    QVERIFY2(client.waitForFinished(60000) && client.exitCode() == 0,
             (connect + '\n' + client.readAll()).constData());
    QCOMPARE(asRoot(QStringLiteral("SELECT GROUP_CONCAT(PHIEUBAOGIAID, '=', SOPHIEUID ORDER BY PHIEUBAOGIAID) "
                                   "FROM PHIEU_BAO_GIA WHERE PHIEUBAOGIAID IN ('trung-1', 'trung-2', 'khong-so')")),
             QByteArray("khong-so=BG-KHONG-SO,trung-1=BG-TRUNG,trung-2=BG-TRUNG-2"));

    // The last program to close stops the server.
    for (int which = server == QLatin1String("stopped") ? 1 : 0; which < 2; ++which) {
        QVERIFY(::kill(pid_t(programs().at(which)), SIGTERM) == 0);
        QVERIFY2(m_runs[which]->waitForFinished(300000), "the run command did not end");
    }
    QVERIFY2(serversOn() == 0, m_runs[1]->readAll().constData());

    // The next run command upgrades again: no notes, the number the key.
    QFile::remove(m_root.filePath(QStringLiteral("build/app/programs")));
    QFile::remove(m_root.filePath(QStringLiteral("build/app/notices")));
    startRun(0);
    const bool reopened = !waitForProgram(0, QList<QByteArray>()).isEmpty();
    output = m_runs[0]->readAll();
    QVERIFY2(reopened, output.constData());
    QVERIFY2(!output.contains(heading.left(heading.indexOf('('))), output.constData());
    QVERIFY(!QFile::exists(dbDir() + QStringLiteral("/upgrade-notes")));
    QCOMPARE(notices(), QByteArray("program\n"));
    QCOMPARE(asRoot(numberIsTheKey), QByteArray("1"));
    QVERIFY(::kill(pid_t(programs().at(0)), SIGTERM) == 0);
    QVERIFY2(m_runs[0]->waitForFinished(300000), "the run command did not end");
    QVERIFY2(serversOn() == 0, m_runs[0]->readAll().constData());
}

// A run command killed by itself (SIGKILL to it alone, as a clerk ends a
// program that seems stuck) while it starts the server: its start (db.sh)
// runs on and brings the server up. The next run command found that server
// and used it, but nobody stopped it when its program closed, the killed run
// command having noted no server of its own; one coming while that start was
// under way was refused ("another start ... is under way") and the clerk got
// no program. The next run command waits for the start under way and uses
// the server it started; its program, the last to close, stops it.
void TstRunScriptKilled::runKilledDuringItsStart_data()
{
    QTest::addColumn<bool>("duringTheStart");
    QTest::newRow("the next run command after that start") << false;
    QTest::newRow("the next run command during that start") << true;
}

void TstRunScriptKilled::runKilledDuringItsStart()
{
    QFETCH(bool, duringTheStart);
    // No server left on the folder by a row before: the killed run command
    // starts one.
    QCOMPARE(ServerGuard(QStringLiteral(TORVO_DB_SCRIPT), dbDir()).stop(), QString());
    // The killed run command's server waits for a word of the test before
    // it starts, as a server that takes long on a busy machine. It notes its
    // process id a moment after it made the file, as a busy machine may
    // have it: the test waited for the file and read it empty.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString noted = bin.filePath(QStringLiteral("noted"));
    const QString go = bin.filePath(QStringLiteral("go"));
    QVERIFY(runScriptWrite(bin.filePath(QStringLiteral("server")),
                           QStringLiteral("#!/usr/bin/env bash\n"
                                          "exec 3>>'%1'\n"
                                          "sleep 1\n"
                                          "echo $$ >&3\n"
                                          "exec 3>&-\n"
                                          "for i in $(seq 6000); do [ -e '%2' ] && break; sleep 0.1; done\n"
                                          "exec \"$(command -v mariadbd || command -v mysqld || echo /usr/sbin/mariadbd)\" "
                                          "\"$@\"\n")
                               .arg(noted, go)
                               .toUtf8()));
    QProcessEnvironment delayed;
    delayed.insert(QStringLiteral("TORVO_DB_SERVER"), bin.filePath(QStringLiteral("server")));
    const QString killedLog = bin.filePath(QStringLiteral("killed.log"));
    const auto killedOutput = [&killedLog] {
        QFile f(killedLog);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // The killed run command starts no program: the next one's is the
    // first the wrapper notes.
    startRun(1, delayed, killedLog);
    QVERIFY2(waitForNotedPids(noted, *m_runs[1]).size() == 1, killedOutput().constData());
    QElapsedTimer waited;
    waited.start();
    m_runs[1]->kill();
    QVERIFY(m_runs[1]->waitForFinished(60000));
    const qint64 started = notedPids(noted).value(0);
    QVERIFY2(started > 0, killedOutput().constData());

    // The start lock of db.sh is free once the start under way has ended.
    const auto startEnded = [this] {
        const int fd = ::open(QFile::encodeName(dbDir() + QStringLiteral("/start.lock")).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    };
    QByteArray output;
    if (!duringTheStart) {
        QVERIFY(runScriptWrite(go, QByteArray()));
        waited.restart();
        while (!startEnded() && waited.elapsed() < 600000)
            QTest::qWait(100);
        QVERIFY2(startEnded(), killedOutput().constData());
        QCOMPARE(serverPid(), started);
        startRun(0);
    } else {
        // The next run command comes while that start is under way, and
        // meets it before the server starts.
        QVERIFY(!startEnded());
        startRun(0);
        waited.restart();
        while (!output.contains("under way") && m_runs[0]->state() != QProcess::NotRunning
               && waited.elapsed() < 600000) {
            m_runs[0]->waitForReadyRead(100);
            output += m_runs[0]->readAll();
        }
        QVERIFY(runScriptWrite(go, QByteArray()));
    }
    const bool opened = !waitForProgram(0, QList<QByteArray>()).isEmpty();
    output += m_runs[0]->readAll();
    QVERIFY2(opened, (output + "\nkilled run command: " + killedOutput()).constData());
    // The server the killed run command's start made, the only one.
    QCOMPARE(serversOn(), 1);
    QCOMPARE(serverPid(), started);

    // Its program, the last to close, stops it.
    QVERIFY(::kill(pid_t(programs().at(0)), SIGTERM) == 0);
    QVERIFY2(m_runs[0]->waitForFinished(300000), "the run command did not end");
    output += m_runs[0]->readAll();
    QVERIFY2(serversOn() == 0, output.constData());
}

// The server's socket, .run/db/mysqld.sock in the checkout, takes a path of
// at most 107 characters: a checkout deeper than that got the server's abort
// and its log. The run command says so in one sentence and starts nothing.
void TstRunScript::checkoutTooDeepForTheSocket()
{
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/torvo-run-XXXXXX"));
    QVERIFY(base.isValid());
    // One character too many.
    const int depth = 108 - int(QFile::encodeName(base.path()).size()) - 1 - int(qstrlen("/.run/db/mysqld.sock"));
    QVERIFY(depth > 1);
    const QString root = base.filePath(QString(depth, QLatin1Char('x')));
    const QString socket = root + QStringLiteral("/.run/db/mysqld.sock");
    QCOMPARE(QFile::encodeName(socket).size(), 108);
    QVERIFY(makeCheckout(root));
    ServerGuard guard(QStringLiteral(TORVO_DB_SCRIPT), root + QStringLiteral("/.run/db"));

    startRun(0, QProcessEnvironment(), QString(), root);
    QVERIFY2(m_runs[0]->waitForFinished(300000), "the run command did not end");
    const QString output = QString::fromLocal8Bit(m_runs[0]->readAll());
    QCOMPARE(m_runs[0]->exitCode(), 1);
    QCOMPARE(output, QStringLiteral("Nothing was started: the path of the database server's socket, %1, is 108 "
                                    "characters long and the system allows at most 107, so use a folder (or a "
                                    "checkout) with a shorter path.\n")
                         .arg(socket));
    QVERIFY(!QFile::exists(root + QStringLiteral("/.run/db/data")));
    QVERIFY(!QFile::exists(root + QStringLiteral("/build/app/programs")));
}

QTEST_GUILESS_MAIN(TstRunScript)
QTEST_GUILESS_MAIN(TstRunScriptUpgrade)
QTEST_GUILESS_MAIN(TstRunScriptKilled)
#include "tst_run_script.moc"
