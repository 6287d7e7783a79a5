// scripts/db.sh, as the suite and the run command use it on a busy machine:
// a server started beside another leaves the other's temporary tables alone,
// and a restart waits for the port the server stopped just before may still
// hold (it takes long to end, or the port is not given back yet) and answers
// before the restart returns, instead of failing with its error log; a
// restart finds the server by its data directory, not by the pid file the
// server rewrites, and leaves exactly one server on it, also when the parent
// of the server it stopped lets go of the server's lock only a while later;
// the port is one no outgoing connection can take while the server is down.
// A start that fails shows what it wrote to the error log, not what earlier
// starts did; a second start while one is under way leaves it alone, and a
// start killed during its setup does not hold off the next one. A folder
// whose path makes the server's socket longer than the system allows is
// refused in one sentence before anything is started; the demo a start
// loads keeps its texts as written, whatever the locale. A database
// made by an earlier schema and brought up to date by db/upgrade.sql has
// the shape of one made from the current schema, with its rows (a table
// holding a document number twice keeps it, without its unique index).
//
// Each of these starts servers of its own, which takes long on a busy
// machine: the checks run as five programs (tests/core_reconnect/
// CMakeLists.txt), so that none comes near its time bound there.
#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "notedpids.h"
#include "serverguard.h"

// What the programs below share: db.sh run with arguments, the values a
// start wrote, what a server answers, the processes on a data directory.
struct DbScriptCalls
{
    // Runs db.sh with the arguments: empty when it worked, else its exit
    // code and output.
    static QString run(const QStringList &arguments,
                       const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
    // A value of DIR/env.
    static QString envValue(const QString &dir, const QByteArray &name);
    // What the server in dir answers to the statement on its port, as the
    // program's account.
    static QByteArray ask(const QString &dir, const QString &statement);
    // The processes running on the data directory in dir: its server, or a
    // program about to become one.
    static int serversOn(const QString &dir);
    // Whether a process started through the program at path runs on the
    // data directory in dir.
    static bool startingThrough(const QString &dir, const QString &path);
    // Writes an executable script.
    static bool script(const QString &path, const QByteArray &text);
    // Runs the input as root over the socket of the server in dir, in the
    // database (none when empty): empty when it ran, else the client's
    // words. Its output (tab-separated, no headings) goes to output.
    static QString asRoot(const QString &dir, const QString &database, const QByteArray &input,
                          QByteArray *output = nullptr);
};

// A program with a server of its own in m_dir, started (with the demo when
// asked) before its checks: the one they restart, or a folder already set up.
class DbScriptServerTest : public QObject, protected DbScriptCalls
{
    Q_OBJECT
public:
    explicit DbScriptServerTest(bool demo = false) : m_demo(demo) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

protected:
    const bool m_demo;
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/torvo-dbscript-XXXXXX")};
    ServerGuard m_server{QStringLiteral(TORVO_DB_SCRIPT), m_dir.path()};
};

// Starts and restarts beside the program's own server.
class TstDbScript : public DbScriptServerTest
{
    Q_OBJECT
private slots:
    void serverBesideKeepsTemporaryTables();
    void restartWaitsForThePort();
    void portOutsideTheEphemeralRange();
    void failedStartShowsItsOwnLog();
};

// Restarts of the program's own server while its pid file or its lock is
// not what it was.
class TstDbScriptRestart : public DbScriptServerTest
{
    Q_OBJECT
private slots:
    void restartWhileThePidFileIsRewritten_data();
    void restartWhileThePidFileIsRewritten();
    void restartWhileTheLockIsHeld_data();
    void restartWhileTheLockIsHeld();
};

// Two starts at once, and starts in a folder too deep for the socket.
class TstDbScriptStarts : public DbScriptServerTest
{
    Q_OBJECT
private slots:
    void secondStartWhileOneIsUnderWay_data();
    void secondStartWhileOneIsUnderWay();
    void startWhereTheSocketFits_data();
    void startWhereTheSocketFits();
};

// A start after one killed during its setup, in new folders.
class TstDbScriptKilledStart : public QObject, DbScriptCalls
{
    Q_OBJECT
private slots:
    void startAfterOneKilledDuringItsSetup_data();
    void startAfterOneKilledDuringItsSetup();
    void waitsForTheNotedIdNotTheFile_data();
    void waitsForTheNotedIdNotTheFile();
};

// The demo a start loads, and db/upgrade.sql, on the program's own server
// started with the demo.
class TstDbScriptUpgrade : public DbScriptServerTest
{
    Q_OBJECT
public:
    TstDbScriptUpgrade() : DbScriptServerTest(true) {}

private slots:
    void demoLoadedAsWritten();
    void upgradeGivesTheCurrentSchema_data();
    void upgradeGivesTheCurrentSchema();

private:
    // The shape of the database as lines: its tables, columns, indexes,
    // foreign keys, checks and triggers, with everything that defines each.
    static QStringList shape(const QString &dir, const QString &database);
};

QString DbScriptCalls::run(const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(TORVO_DB_SCRIPT)} + arguments);
    if (!p.waitForFinished(600000))
        return QStringLiteral("db.sh %1 did not finish").arg(arguments.join(QLatin1Char(' ')));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("exit %1: ").arg(p.exitCode()) + QString::fromLocal8Bit(p.readAll());
    return QString();
}

QString DbScriptCalls::envValue(const QString &dir, const QByteArray &name)
{
    QFile env(dir + QStringLiteral("/env"));
    if (!env.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : env.readAll().split('\n'))
        if (line.startsWith("export " + name + '='))
            return QString::fromUtf8(line.mid(8 + name.size()));
    return QString();
}

QByteArray DbScriptCalls::ask(const QString &dir, const QString &statement)
{
    QProcess client;
    client.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"), QStringLiteral(". '%1/env' && mariadb --no-defaults -h 127.0.0.1 -P "
                                                       "\"$TORVO_DB_PORT\" -u \"$TORVO_DB_USER\" "
                                                       "-p\"$TORVO_DB_PASS\" -N -e \"$1\"")
                                            .arg(dir),
                  QStringLiteral("ask"), statement});
    if (!client.waitForFinished(60000))
        return QByteArray();
    return client.readAllStandardOutput().trimmed();
}

int DbScriptCalls::serversOn(const QString &dir)
{
    const QByteArray argument = "--datadir=" + QFile::encodeName(dir) + "/data";
    int found = 0;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.at(0).isDigit() && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(argument))
            ++found;
    }
    return found;
}

bool DbScriptCalls::startingThrough(const QString &dir, const QString &path)
{
    const QByteArray argument = "--datadir=" + QFile::encodeName(dir) + "/data";
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!pid.at(0).isDigit() || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        if (arguments.contains(argument) && arguments.contains(QFile::encodeName(path)))
            return true;
    }
    return false;
}

bool DbScriptCalls::script(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size()
           && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString DbScriptCalls::asRoot(const QString &dir, const QString &database, const QByteArray &input, QByteArray *output)
{
    QProcess client;
    QStringList arguments{QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                          QStringLiteral("-S"), dir + QStringLiteral("/mysqld.sock"), QStringLiteral("-uroot"),
                          QStringLiteral("-N"), QStringLiteral("-B")};
    if (!database.isEmpty())
        arguments << database;
    client.start(QStringLiteral("mariadb"), arguments);
    client.write(input);
    client.closeWriteChannel();
    if (!client.waitForFinished(300000))
        return QStringLiteral("the client did not finish");
    if (output)
        *output = client.readAllStandardOutput();
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return QStringLiteral("exit %1: ").arg(client.exitCode()) + QString::fromUtf8(client.readAllStandardError());
    return QString();
}

QStringList TstDbScriptUpgrade::shape(const QString &dir, const QString &database)
{
    const QString query = QStringLiteral(
        "SELECT CONCAT_WS(' ', 'table', TABLE_NAME, ENGINE, TABLE_COLLATION, CREATE_OPTIONS) "
        "FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' "
        "UNION ALL SELECT CONCAT_WS(' ', 'column', TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, "
        "IS_NULLABLE, IFNULL(COLUMN_DEFAULT, '-'), EXTRA, IFNULL(COLLATION_NAME, '-')) "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1' "
        "UNION ALL SELECT CONCAT_WS(' ', 'index', TABLE_NAME, INDEX_NAME, NON_UNIQUE, SEQ_IN_INDEX, COLUMN_NAME, "
        "IFNULL(SUB_PART, '-'), INDEX_TYPE) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = '%1' "
        "UNION ALL SELECT CONCAT_WS(' ', 'foreign key', k.TABLE_NAME, k.CONSTRAINT_NAME, k.ORDINAL_POSITION, "
        "k.COLUMN_NAME, k.REFERENCED_TABLE_NAME, k.REFERENCED_COLUMN_NAME, r.UPDATE_RULE, r.DELETE_RULE) "
        "FROM information_schema.KEY_COLUMN_USAGE k JOIN information_schema.REFERENTIAL_CONSTRAINTS r "
        "ON r.CONSTRAINT_SCHEMA = k.TABLE_SCHEMA AND r.CONSTRAINT_NAME = k.CONSTRAINT_NAME "
        "AND r.TABLE_NAME = k.TABLE_NAME WHERE k.TABLE_SCHEMA = '%1' "
        "UNION ALL SELECT CONCAT_WS(' ', 'check', TABLE_NAME, CONSTRAINT_NAME, CHECK_CLAUSE) "
        "FROM information_schema.CHECK_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = '%1' "
        "UNION ALL SELECT CONCAT_WS(' ', 'trigger', TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_TIMING, "
        "EVENT_MANIPULATION, ACTION_STATEMENT) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '%1' "
        "ORDER BY 1");
    QByteArray output;
    const QString error = asRoot(dir, QString(), query.arg(database).toUtf8(), &output);
    if (!error.isEmpty())
        return {error};
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void DbScriptServerTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QStringList start{QStringLiteral("start"), m_dir.path()};
    if (m_demo)
        start << QStringLiteral("demo");
    QCOMPARE(run(start), QString());
}

void DbScriptServerTest::cleanupTestCase()
{
    m_server.stop();
}

void TstDbScript::serverBesideKeepsTemporaryTables()
{
    const QString name = QStringLiteral("dbscript_temporary");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(envValue(m_dir.path(), "TORVO_DB_PORT").toInt());
        db.setUserName(envValue(m_dir.path(), "TORVO_DB_ADMIN_USER"));
        db.setPassword(envValue(m_dir.path(), "TORVO_DB_ADMIN_PASS"));
        db.setDatabaseName(envValue(m_dir.path(), "TORVO_DB_NAME"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        // A temporary table on disk, as the server makes for a grouped list.
        QVERIFY2(q.exec(QStringLiteral("CREATE TEMPORARY TABLE held (x INT) ENGINE=Aria")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO held VALUES (7)")));

        QTemporaryDir beside(QDir::tempPath() + QStringLiteral("/torvo-dbscript-XXXXXX"));
        QVERIFY(beside.isValid());
        ServerGuard besideServer(QStringLiteral(TORVO_DB_SCRIPT), beside.path());
        QCOMPARE(run({QStringLiteral("start"), beside.path()}), QString());
        QCOMPARE(besideServer.stop(), QString());

        // Its files are still there to read and to remove (a server whose
        // temporary table's files are gone fails to drop it, or crashes
        // when the table is one of its own for a statement).
        QVERIFY2(q.exec(QStringLiteral("SELECT x FROM held")) && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toInt(), 7);
        QVERIFY2(q.exec(QStringLiteral("DROP TEMPORARY TABLE held")), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

void TstDbScript::restartWaitsForThePort()
{
    QCOMPARE(run({QStringLiteral("stop"), m_dir.path()}), QString());
    const int port = envValue(m_dir.path(), "TORVO_DB_PORT").toInt();
    QVERIFY(port > 0);

    // Something still holds the port for a few seconds after the stop (as
    // the old server on a loaded machine does), then lets go of it.
    QProcess holder;
    holder.start(QStringLiteral("perl"),
                 {QStringLiteral("-MSocket"), QStringLiteral("-e"),
                  QStringLiteral("socket(my $s, PF_INET, SOCK_STREAM, 0) or die \"socket: $!\";\n"
                                 "setsockopt($s, SOL_SOCKET, SO_REUSEADDR, 1);\n"
                                 "bind($s, sockaddr_in(%1, INADDR_LOOPBACK)) or die \"bind: $!\";\n"
                                 "listen($s, 5);\n"
                                 "$| = 1;\n"
                                 "print \"held\\n\";\n"
                                 "sleep 4;\n")
                      .arg(port)});
    QVERIFY2(holder.waitForReadyRead(60000), holder.readAllStandardError().constData());
    QCOMPARE(holder.readAll().trimmed(), QByteArray("held"));

    QCOMPARE(run({QStringLiteral("restart"), m_dir.path()}), QString());
    QVERIFY(holder.waitForFinished(60000));
    // The server the restart left answers on its port.
    QCOMPARE(ask(m_dir.path(), QStringLiteral("SELECT 41 + 1")), QByteArray("42"));
}

// The server truncates its pid file and writes it again late in its start,
// and on a busy machine the file stays empty for a while. A restart neither
// takes that for a server that did not come up nor, finding the file empty,
// starts a second server on the data of one still running.
void TstDbScriptRestart::restartWhileThePidFileIsRewritten_data()
{
    QTest::addColumn<bool>("whileStarting");
    QTest::newRow("emptied by the server starting, which answers two seconds later") << true;
    QTest::newRow("empty while the server runs") << false;
}

void TstDbScriptRestart::restartWhileThePidFileIsRewritten()
{
    QFETCH(bool, whileStarting);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    if (whileStarting) {
        // The server, started through a program that empties the pid file
        // and starts the real server two seconds later in its place.
        QFile server(bin.filePath(QStringLiteral("server")));
        QVERIFY(server.open(QIODevice::WriteOnly));
        server.write("#!/usr/bin/env bash\n"
                     "sleep 0.2\n"
                     "for a in \"$@\"; do case \"$a\" in --pid-file=*) : > \"${a#--pid-file=}\" ;; esac; done\n"
                     "sleep 2\n"
                     "exec \"$(command -v mariadbd || command -v mysqld || echo /usr/sbin/mariadbd)\" \"$@\"\n");
        server.close();
        QVERIFY(server.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        env.insert(QStringLiteral("TORVO_DB_SERVER"), server.fileName());
    } else {
        QFile pid(m_dir.filePath(QStringLiteral("mysqld.pid")));
        QVERIFY(pid.exists());
        QVERIFY(pid.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    QCOMPARE(run({QStringLiteral("restart"), m_dir.path()}, env), QString());
    QCOMPARE(serversOn(m_dir.path()), 1);
    QCOMPARE(ask(m_dir.path(), QStringLiteral("SELECT 41 + 1")), QByteArray("42"));
}

// The small parent a server runs under holds the server's lock until it
// ends, and on a busy machine it runs a while after its server is gone: a
// restart right after a stop then found the lock taken and refused, leaving
// no server. A lock held while no server runs on the data directory is
// waited for, as long as a stop waits for a server to end
// (TORVO_DB_STOP_GRACE); one held longer is still refused.
void TstDbScriptRestart::restartWhileTheLockIsHeld_data()
{
    QTest::addColumn<bool>("letGo");
    QTest::newRow("let go two seconds after the stop") << true;
    QTest::newRow("held past the bound") << false;
}

void TstDbScriptRestart::restartWhileTheLockIsHeld()
{
    QFETCH(bool, letGo);
    QCOMPARE(run({QStringLiteral("stop"), m_dir.path()}), QString());
    QProcess holder;
    holder.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"), QStringLiteral("exec 9>>\"$1\" && flock 9 && echo held && exec sleep \"$2\""),
                  QStringLiteral("hold"), m_dir.filePath(QStringLiteral("server.lock")),
                  letGo ? QStringLiteral("2") : QStringLiteral("600")});
    QVERIFY2(holder.waitForReadyRead(60000), holder.readAllStandardError().constData());
    QCOMPARE(holder.readAll().trimmed(), QByteArray("held"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!letGo)
        env.insert(QStringLiteral("TORVO_DB_STOP_GRACE"), QStringLiteral("3"));
    const QString restart = run({QStringLiteral("restart"), m_dir.path()}, env);
    if (letGo) {
        QCOMPARE(restart, QString());
        QVERIFY(holder.waitForFinished(60000));
    } else {
        QVERIFY2(restart.startsWith(QStringLiteral("exit 1: ")) && restart.contains(QStringLiteral("not starting")),
                 qPrintable(restart));
        QCOMPARE(serversOn(m_dir.path()), 0);
        holder.kill();
        QVERIFY(holder.waitForFinished(60000));
        QCOMPARE(run({QStringLiteral("restart"), m_dir.path()}), QString());
    }
    QCOMPARE(serversOn(m_dir.path()), 1);
    QCOMPARE(ask(m_dir.path(), QStringLiteral("SELECT 41 + 1")), QByteArray("42"));
}

// The kernel gives every outgoing connection a local port of its ephemeral
// range; one that got the port of a server down for a restart (the suite
// holds hundreds of connections at once) kept it for as long as it lived, and
// the restarted server could not listen there. The server's port lies
// outside that range.
void TstDbScript::portOutsideTheEphemeralRange()
{
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (!range.open(QIODevice::ReadOnly))
        QSKIP("no ephemeral port range to read");
    const QList<QByteArray> bounds = range.readAll().simplified().split(' ');
    QCOMPARE(bounds.size(), 2);
    const int port = envValue(m_dir.path(), "TORVO_DB_PORT").toInt();
    QVERIFY(port > 0);
    QVERIFY2(port < bounds.at(0).toInt() || port > bounds.at(1).toInt(),
             qPrintable(QStringLiteral("port %1 in %2 to %3").arg(port).arg(bounds.at(0).constData(), bounds.at(1).constData())));
}

// DIR/error.log keeps the lines of every start in the folder (the run
// command's is kept between runs): a start whose server fails shows only
// those it added.
void TstDbScript::failedStartShowsItsOwnLog()
{
    QFile log(m_dir.filePath(QStringLiteral("error.log")));
    QVERIFY(log.open(QIODevice::Append));
    log.write("an earlier start's line\n");
    log.close();
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString server = bin.filePath(QStringLiteral("server"));
    QVERIFY(script(server, "#!/usr/bin/env bash\n"
                           "for a in \"$@\"; do case \"$a\" in --log-error=*) "
                           "echo \"this start's line\" >>\"${a#--log-error=}\" ;; esac; done\n"
                           "exit 1\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVO_DB_SERVER"), server);
    const QString start = run({QStringLiteral("start"), m_dir.path(), QStringLiteral("keep")}, env);
    QVERIFY2(start.startsWith(QStringLiteral("exit 1: ")), qPrintable(start));
    QVERIFY2(start.contains(QStringLiteral("this start's line")), qPrintable(start));
    QVERIFY2(!start.contains(QStringLiteral("an earlier start's line")), qPrintable(start));
    QVERIFY2(!start.contains(QStringLiteral("ready for connections")), qPrintable(start));

    QCOMPARE(run({QStringLiteral("restart"), m_dir.path()}), QString());
    QCOMPARE(ask(m_dir.path(), QStringLiteral("SELECT 41 + 1")), QByteArray("42"));
}

// Two starts on one folder at once: the second stopped the first's server
// while it started (on a new folder, before it was set up) or, once it was,
// put a server of its own in its place with a new port and passwords. One
// start at a time works in a folder; the second refuses and leaves the
// first's server alone.
void TstDbScriptStarts::secondStartWhileOneIsUnderWay_data()
{
    QTest::addColumn<bool>("newFolder");
    QTest::newRow("a new folder") << true;
    QTest::newRow("a kept folder") << false;
}

void TstDbScriptStarts::secondStartWhileOneIsUnderWay()
{
    QFETCH(bool, newFolder);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/torvo-dbscript-XXXXXX"));
    QVERIFY(folder.isValid());
    ServerGuard guard(QStringLiteral(TORVO_DB_SCRIPT), folder.path());
    const QString dir = newFolder ? folder.path() : m_dir.path();
    QStringList arguments{QStringLiteral("start"), dir};
    if (!newFolder)
        arguments << QStringLiteral("keep");

    // The first start's server answers two seconds after it is started.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString server = bin.filePath(QStringLiteral("server"));
    QVERIFY(script(server, "#!/usr/bin/env bash\n"
                           "sleep 2\n"
                           "exec \"$(command -v mariadbd || command -v mysqld || echo /usr/sbin/mariadbd)\" \"$@\"\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVO_DB_SERVER"), server);
    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral("bash"), QStringList{QStringLiteral(TORVO_DB_SCRIPT)} + arguments);
    QElapsedTimer waited;
    waited.start();
    bool starting = false;
    while (!(starting = startingThrough(dir, server)) && first.state() != QProcess::NotRunning
           && waited.elapsed() < 600000)
        QTest::qWait(50);
    QVERIFY2(starting, first.readAll().constData());

    const QString second = run(arguments);
    QVERIFY2(first.waitForFinished(600000), "the first start did not end");
    const QByteArray firstOutput = first.readAll();
    QVERIFY2(first.exitStatus() == QProcess::NormalExit && first.exitCode() == 0, firstOutput.constData());
    QVERIFY2(second.startsWith(QStringLiteral("exit 1: ")) && second.contains(QStringLiteral("under way")),
             qPrintable(second));
    // The server the first start set up, with the passwords it wrote.
    QCOMPARE(serversOn(dir), 1);
    QVERIFY2(firstOutput.contains("127.0.0.1:" + envValue(dir, "TORVO_DB_PORT").toUtf8() + " (pid"),
             firstOutput.constData());
    QCOMPARE(ask(dir, QStringLiteral("SELECT 41 + 1")), QByteArray("42"));
}

// A start killed while it sets a new folder up (the data directory being
// made, the schema being loaded) left its programs running with the start's
// lock open, and the next start was refused as "under way" for half a minute
// and more. The programs a start runs hold no lock of it; the next start ends
// what the killed one left on the folder and sets it up. The setup programs
// are found through the PATH, where a small program of the test's notes them
// (and keeps the schema's client waiting on the server, as a long load). It
// notes each a moment after it made its file, as a busy machine may have it:
// the test is to wait for the process id, not for the file.
void TstDbScriptKilledStart::startAfterOneKilledDuringItsSetup_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("while the data directory is made") << "mariadb-install-db";
    QTest::newRow("while the schema is loaded") << "mariadb";
}

void TstDbScriptKilledStart::startAfterOneKilledDuringItsSetup()
{
    QFETCH(QString, program);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/torvo-dbscript-XXXXXX"));
    QVERIFY(folder.isValid());
    ServerGuard guard(QStringLiteral(TORVO_DB_SCRIPT), folder.path());
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString real = QStandardPaths::findExecutable(program);
    QVERIFY2(!real.isEmpty(), qPrintable(program));
    const QString noted = bin.filePath(QStringLiteral("noted"));
    // The install runs as it is; the client that loads the schema into the
    // database (named on its command line) waits on the server instead.
    QVERIFY(script(bin.filePath(program),
                   QStringLiteral("#!/usr/bin/env bash\n"
                                  "note() { exec 3>>'%1'; sleep 1; echo $$ >&3; exec 3>&-; }\n"
                                  "case \" $* \" in\n"
                                  "*' --datadir='*) note; exec '%2' \"$@\" ;;\n"
                                  "*' torvo ') note; exec '%2' \"$@\" -e 'SELECT SLEEP(600)' ;;\n"
                                  "esac\n"
                                  "exec '%2' \"$@\"\n")
                       .arg(noted, real)
                       .toUtf8()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral("bash"), {QStringLiteral(TORVO_DB_SCRIPT), QStringLiteral("start"), folder.path()});
    const QList<qint64> pids = waitForNotedPids(noted, first);
    QVERIFY2(!pids.isEmpty(), first.readAll().constData());
    first.kill();
    QVERIFY(first.waitForFinished(60000));

    QCOMPARE(run({QStringLiteral("start"), folder.path()}), QString());
    QCOMPARE(serversOn(folder.path()), 1);
    QCOMPARE(ask(folder.path(), QStringLiteral("SELECT COUNT(*) FROM torvo.DAU_LUU")), QByteArray("0"));
    // Nothing the killed start ran is left on the folder (its client ends
    // with the server it waited on).
    for (const qint64 pid : pids) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QElapsedTimer waited;
        waited.start();
        while (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(QFile::encodeName(folder.path()))
               && waited.elapsed() < 60000) {
            cmdline.close();
            QTest::qWait(100);
        }
        QVERIFY2(waited.elapsed() < 60000, qPrintable(QString::number(pid)));
    }
}

// The wait above, for the process id a program notes: its file is made
// before the id is written whole in it, and a wait that ended with the file
// read it empty (or a part of the id) on a busy machine, where the program
// is slow to write. Here the program makes the file, writes what the row
// says, and writes the rest only when the test tells it, from within the
// wait (its events): the wait gives the program's id, never less.
void TstDbScriptKilledStart::waitsForTheNotedIdNotTheFile_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("the file empty") << QString() << QStringLiteral("echo $$ >&3");
    QTest::newRow("the id without its newline") << QStringLiteral("printf %s $$ >&3") << QStringLiteral("echo >&3");
}

void TstDbScriptKilledStart::waitsForTheNotedIdNotTheFile()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString noted = bin.filePath(QStringLiteral("noted"));
    QProcess starter;
    starter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    starter.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                           QStringLiteral("exec 3>>\"$1\"; %1; read -r; %2; read -r").arg(
                                               before.isEmpty() ? QStringLiteral(":") : before, after),
                                           QStringLiteral("bash"), noted});
    QVERIFY(starter.waitForStarted(60000));
    // The file made, and what comes before the word written in it.
    const qint64 written = before.isEmpty() ? 0 : 1;
    QElapsedTimer waited;
    waited.start();
    while (!(QFileInfo::exists(noted) && QFileInfo(noted).size() >= written)
           && starter.state() != QProcess::NotRunning && waited.elapsed() < 600000)
        QTest::qWait(50);
    QVERIFY2(QFileInfo::exists(noted) && QFileInfo(noted).size() >= written, qPrintable(noted));
    QCOMPARE(notedPids(noted), QList<qint64>());

    QTimer::singleShot(0, &starter, [&starter] { starter.write("\n"); });
    QCOMPARE(waitForNotedPids(noted, starter), QList<qint64>{starter.processId()});
    starter.closeWriteChannel();
    QVERIFY(starter.waitForFinished(60000));
}

// The server's socket, DIR/mysqld.sock, takes a path of at most 107
// characters (the system's limit, less the ending zero): a deeper folder got
// the server's abort and its log. It is refused in one plain sentence, before
// anything is made or started; a folder at the limit starts.
void TstDbScriptStarts::startWhereTheSocketFits_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("at the limit") << 107;
    QTest::newRow("one character over it") << 108;
}

void TstDbScriptStarts::startWhereTheSocketFits()
{
    QFETCH(int, length);
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/torvo-dbscript-XXXXXX"));
    QVERIFY(base.isValid());
    const int depth = length - int(QFile::encodeName(base.path()).size()) - 1 - int(qstrlen("/mysqld.sock"));
    QVERIFY(depth > 1);
    const QString dir = base.filePath(QString(depth, QLatin1Char('x')));
    const QString socket = dir + QStringLiteral("/mysqld.sock");
    QCOMPARE(int(QFile::encodeName(socket).size()), length);
    ServerGuard guard(QStringLiteral(TORVO_DB_SCRIPT), dir);
    const QString start = run({QStringLiteral("start"), dir});
    if (length <= 107) {
        QCOMPARE(start, QString());
        QCOMPARE(ask(dir, QStringLiteral("SELECT 41 + 1")), QByteArray("42"));
        QCOMPARE(guard.stop(), QString());
        return;
    }
    QCOMPARE(start, QStringLiteral("exit 1: Nothing was started: the path of the database server's socket, %1, is "
                                   "%2 characters long and the system allows at most 107, so use a folder (or a "
                                   "checkout) with a shorter path.\n")
                        .arg(socket)
                        .arg(length));
    QCOMPARE(serversOn(dir), 0);
    QVERIFY(!QFile::exists(dir + QStringLiteral("/data")));
}

// The demo a server starts with holds its texts as db/demo.sql writes them
// (UTF-8), whatever the locale db.sh runs under: its client would otherwise
// take the text in the locale's character set (latin1 under a locale the
// machine lacks) and store every Vietnamese letter garbled.
void TstDbScriptUpgrade::demoLoadedAsWritten()
{
    QCOMPARE(ask(m_dir.path(),
                 QStringLiteral("SELECT HEX(TEN_PHONG_BAN) FROM torvo.PHONG_BAN WHERE PHONGBANID = 'PB00001'")),
             QStringLiteral("Phòng Hành chính - Nhân sự").toUtf8().toHex().toUpper());
}

// db/schema.sql is loaded into a new database only; db/upgrade.sql brings a
// database made by an earlier schema up to it (the run command runs it at
// every start of its kept database; a firm runs it on its server). Made from
// the schema as it was before the save marks and the document versions
// (checked in beside this test), or before that without the unique document
// numbers, or from the current schema less what a later change added (the
// versions' marks of their saves), or from the current schema, and upgraded
// twice (it may run any number of times), a database has exactly the shape
// of one made from the current schema, and every row it had. Documents whose
// number is stored twice from before it was unique, or who have none, keep
// their numbers (the clerks have printed and filed them): their table keeps
// its id as its key (with a unique index on the number when none is stored
// twice), and each run of the upgrade ends with notes for the maintainer:
// per table, how many documents share a number and how many have none, each
// by its number, id and date (at most twenty, then how many more and the
// statement that lists them all) and the statement that numbers one of
// them, and what to do: number them by hand and run the upgrade again,
// which the run command does at its every start, and how to reach the run
// command's server (only while a program is open) or the firm's.
// Every other table has its number as its key.
void TstDbScriptUpgrade::upgradeGivesTheCurrentSchema_data()
{
    QTest::addColumn<QString>("schema");
    // Statements that take from the schema loaded what the earlier one lacked.
    QTest::addColumn<QString>("lacking");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("upgraded");
    // The tables whose number is not made their key (its column and their
    // indexes as they were), and what each run prints.
    QTest::addColumn<QStringList>("unkeyed");
    QTest::addColumn<QStringList>("printed");
    // Statements that renumber those documents by hand.
    QTest::addColumn<QString>("renumbered");
    const QString old = QStringLiteral(TORVO_SOURCE_DIR "/tests/core_reconnect/schema-d6a4db9.sql");
    const QString rows = QStringLiteral(
        "INSERT INTO KY (KYID, NAM, THANG) VALUES (1, 2026, 11), (2, 2026, 12);"
        "INSERT INTO PHIEU_BAO_GIA (PHIEUBAOGIAID, SOPHIEUID) VALUES ('a', 'BG1'), ('b', 'BG2'), ('c', NULL);"
        "INSERT INTO PHK_DN_THONG_THUONG (PHKDNTTID, SOPHIEUID) VALUES ('x', 'TT1'), ('y', 'TT2');"
        "INSERT INTO PHK_DN_THONG_THUONG_CHI_TIET (PHKDNTTID, VTPTID, SOPHIEUID) "
        "VALUES ('x', 'v1', 'TT1'), ('y', 'v1', 'TT2'), ('y', 'v2', 'TT2');");
    const QString kept = QStringLiteral("1:2026:11,2:2026:12 a=BG1,b=BG2,c=- x=TT1,y=TT2 xv1=TT1,yv1=TT2,yv2=TT2 -");
    // The current schema stores no document without a number.
    QString numbered = rows;
    numbered.replace(QStringLiteral("('c', NULL)"), QStringLiteral("('c', 'BG3')"));
    QString keptNumbered = kept;
    keptNumbered.replace(QStringLiteral("c=-"), QStringLiteral("c=BG3"));
    const QStringList toDo{
        QStringLiteral("Việc cần làm: đặt bằng tay cho mỗi phiếu kể trên một số riêng bằng lệnh UPDATE của bảng nó "
                       "(phiếu nào giữ số cũ là do công ty chọn; phiếu không có số cũng được một số), rồi chạy lại "
                       "nâng cấp. Khi mọi phiếu đã có số riêng, nâng cấp đặt số phiếu làm khóa của bảng. Đến lúc đó "
                       "chương trình vẫn làm việc như trước, mọi dữ liệu được giữ nguyên."),
        QStringLiteral("- Cơ sở dữ liệu của lệnh chạy chương trình (scripts/run.sh): máy chủ của nó chỉ chạy khi có "
                       "chương trình đang mở. Mở chương trình bằng lệnh chạy (hoặc để chương trình đang mở), rồi ở "
                       "một cửa sổ lệnh khác, tại thư mục mã nguồn (nơi có scripts/run.sh), vào máy chủ bằng: "
                       "(. .run/db/env && MYSQL_PWD=\"$TORVO_DB_PASS\" mariadb --no-defaults "
                       "--default-character-set=utf8mb4 -h \"$TORVO_DB_HOST\" -P \"$TORVO_DB_PORT\" -u "
                       "\"$TORVO_DB_USER\" \"$TORVO_DB_NAME\"), chạy các lệnh UPDATE ở trên, thoát (exit), rồi chạy "
                       "lại lệnh chạy chương trình: nó chạy lại nâng cấp ở mỗi lần khởi động."),
        QStringLiteral("- Cơ sở dữ liệu của công ty: chạy các lệnh UPDATE trên máy chủ của công ty, rồi chạy "
                       "mariadb -u ADMIN -p FIRMDB < db/upgrade.sql.")};
    const QString heading = QStringLiteral("Bảng %1: số phiếu (SOPHIEUID) chưa làm được khóa của bảng vì %2. Các phiếu "
                                           "đó:");
    // The statement that gives one of a table's documents its own number.
    const auto update = [](const char *table, const char *id) {
        return QStringLiteral("  Đặt số riêng cho từng phiếu đó bằng: UPDATE %1 SET SOPHIEUID = '<số mới>' WHERE %2 = "
                              "'<%2 của phiếu>';")
            .arg(QLatin1String(table), QLatin1String(id));
    };
    QString notUnique;
    for (const char *index : {"PHIEU_BAO_GIA.PHIEU_BAO_GIA_SOPHIEUID", "PHIEU_SUA_CHUA.PHIEU_SUA_CHUA_SOPHIEUID",
                              "PHIEU_BAN_VT.PHIEU_BAN_VT_SOPHIEUID", "PHK_NHAP_XUAT.PHK_NHAP_XUAT_SOPHIEUID",
                              "PHK_DN_DU_TRU.PHK_DN_DU_TRU_SOPHIEUID",
                              "PHK_DN_THONG_THUONG.PHK_DN_THONG_THUONG_SOPHIEUID",
                              "PHIEU_DX_CHI_HOA_HONG.PHIEU_DX_CHI_HOA_HONG_SO_PHIEU"}) {
        const QStringList names = QString::fromLatin1(index).split(QLatin1Char('.'));
        notUnique += QStringLiteral("ALTER TABLE %1 DROP INDEX %2;").arg(names.at(0), names.at(1));
    }
    QTest::newRow("made before the save marks and the document versions")
        << old << QString() << rows << kept << QStringList{QStringLiteral("PHIEU_BAO_GIA SOPHIEUID")}
        << QStringList{heading.arg(QStringLiteral("PHIEU_BAO_GIA"), QStringLiteral("1 phiếu không có số")),
                       QStringLiteral("  - không có số, PHIEUBAOGIAID c, NGAY_BAO_GIA trống"),
                       update("PHIEU_BAO_GIA", "PHIEUBAOGIAID")}
               + toDo
        << QStringLiteral("UPDATE PHIEU_BAO_GIA SET SOPHIEUID = 'BG3' WHERE PHIEUBAOGIAID = 'c';");
    // Twenty-two reserve requests without a number: the first twenty named.
    QStringList requests{heading.arg(QStringLiteral("PHK_DN_DU_TRU"), QStringLiteral("22 phiếu không có số"))};
    for (int i = 1; i <= 20; ++i)
        requests << QStringLiteral("  - không có số, PHKDNDUTRUID r%1, NGAY_LAP trống").arg(i, 2, 10, QLatin1Char('0'));
    requests << QStringLiteral("  - … và 2 phiếu nữa; xem hết bằng: SELECT `SOPHIEUID`, `PHKDNDUTRUID`, `NGAY_LAP` "
                               "FROM `PHK_DN_DU_TRU` WHERE `SOPHIEUID` IS NULL OR `SOPHIEUID` IN (SELECT `SOPHIEUID` "
                               "FROM `PHK_DN_DU_TRU` GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) ORDER BY `SOPHIEUID` "
                               "IS NULL, `SOPHIEUID`, `NGAY_LAP`, `PHKDNDUTRUID`;")
             << update("PHK_DN_DU_TRU", "PHKDNDUTRUID");
    QTest::newRow("made before the document numbers were unique")
        << old << notUnique
        << QStringLiteral("INSERT INTO KY (KYID, NAM, THANG) VALUES (1, 2026, 11), (2, 2026, 12);"
                          "INSERT INTO PHIEU_BAO_GIA (PHIEUBAOGIAID, SOPHIEUID, NGAY_BAO_GIA) VALUES "
                          "('a', 'BG1', NULL), ('b', 'BG2', NULL), ('c', NULL, NULL), ('d', 'BG1', '2024-03-05'), "
                          "('e', 'BG3', NULL), ('f', 'BG2', NULL), ('g', 'BG1', NULL), ('h', NULL, '2023-12-31');"
                          "INSERT INTO PHK_DN_THONG_THUONG (PHKDNTTID, SOPHIEUID) VALUES ('x', 'TT1'), ('y', 'TT1');"
                          "INSERT INTO PHK_DN_DU_TRU (PHKDNDUTRUID) SELECT CONCAT('r', LPAD(seq, 2, '0')) "
                          "FROM seq_1_to_22;"
                          "INSERT INTO PHK_DN_THONG_THUONG_CHI_TIET (PHKDNTTID, VTPTID, SOPHIEUID) "
                          "VALUES ('x', 'v1', 'TT1'), ('y', 'v1', 'TT1'), ('y', 'v2', 'TT1');")
        << QStringLiteral("1:2026:11,2:2026:12 a=BG1,b=BG2,c=-,d=BG1,e=BG3,f=BG2,g=BG1,h=- x=TT1,y=TT1 "
                          "xv1=TT1,yv1=TT1,yv2=TT1 -")
        << QStringList{QStringLiteral("PHIEU_BAO_GIA SOPHIEUID"), QStringLiteral("PHK_DN_DU_TRU SOPHIEUID"),
                       QStringLiteral("PHK_DN_THONG_THUONG SOPHIEUID")}
        << QStringList{heading.arg(QStringLiteral("PHIEU_BAO_GIA"),
                                   QStringLiteral("5 phiếu dùng chung 2 số và 2 phiếu không có số")),
                       QStringLiteral("  - số BG1, PHIEUBAOGIAID a, NGAY_BAO_GIA trống"),
                       QStringLiteral("  - số BG1, PHIEUBAOGIAID g, NGAY_BAO_GIA trống"),
                       QStringLiteral("  - số BG1, PHIEUBAOGIAID d, NGAY_BAO_GIA 05/03/2024"),
                       QStringLiteral("  - số BG2, PHIEUBAOGIAID b, NGAY_BAO_GIA trống"),
                       QStringLiteral("  - số BG2, PHIEUBAOGIAID f, NGAY_BAO_GIA trống"),
                       QStringLiteral("  - không có số, PHIEUBAOGIAID c, NGAY_BAO_GIA trống"),
                       QStringLiteral("  - không có số, PHIEUBAOGIAID h, NGAY_BAO_GIA 31/12/2023"),
                       update("PHIEU_BAO_GIA", "PHIEUBAOGIAID")}
               + requests
               + QStringList{heading.arg(QStringLiteral("PHK_DN_THONG_THUONG"), QStringLiteral("2 phiếu dùng chung 1 số")),
                             QStringLiteral("  - số TT1, PHKDNTTID x, NGAY_LAP trống"),
                             QStringLiteral("  - số TT1, PHKDNTTID y, NGAY_LAP trống"),
                             update("PHK_DN_THONG_THUONG", "PHKDNTTID")}
               + toDo
        << QStringLiteral("UPDATE PHIEU_BAO_GIA SET SOPHIEUID = CONCAT(IFNULL(SOPHIEUID, 'BG'), PHIEUBAOGIAID) "
                          "WHERE PHIEUBAOGIAID IN ('c', 'd', 'f', 'g', 'h');"
                          "UPDATE PHK_DN_DU_TRU SET SOPHIEUID = PHKDNDUTRUID;"
                          "UPDATE PHK_DN_THONG_THUONG SET SOPHIEUID = 'TT2' WHERE PHKDNTTID = 'y';");
    const QString current = QStringLiteral(TORVO_SOURCE_DIR "/db/schema.sql");
    const QString versions = QStringLiteral("INSERT INTO PHIEN_BAN_PHIEU (BANG, KHOA, PHIEN_BAN) "
                                            "VALUES ('PHIEU_BAO_GIA', 'a', 3), ('PHK_DN_THONG_THUONG', 'x', 1);");
    QTest::newRow("made before the versions named their saves")
        << current << QStringLiteral("ALTER TABLE PHIEN_BAN_PHIEU DROP COLUMN DAULUUID;") << numbered + versions
        << QStringLiteral("1:2026:11,2:2026:12 a=BG1,b=BG2,c=BG3 x=TT1,y=TT2 xv1=TT1,yv1=TT2,yv2=TT2 "
                          "PHIEU_BAO_GIA:a:3:-,PHK_DN_THONG_THUONG:x:1:-")
        << QStringList() << QStringList() << QString();
    QTest::newRow("made from the current schema")
        << current << QString() << numbered << keptNumbered << QStringList() << QStringList() << QString();
}

void TstDbScriptUpgrade::upgradeGivesTheCurrentSchema()
{
    QFETCH(QString, schema);
    QFETCH(QString, lacking);
    QFETCH(QString, rows);
    QFETCH(QString, upgraded);
    QFETCH(QStringList, unkeyed);
    QFETCH(QStringList, printed);
    QFETCH(QString, renumbered);
    const QString dir = m_dir.path();
    const auto file = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray current = file(QStringLiteral(TORVO_SOURCE_DIR "/db/schema.sql"));
    const QByteArray upgrade = file(QStringLiteral(TORVO_SOURCE_DIR "/db/upgrade.sql"));
    const QByteArray earlier = file(schema);
    QVERIFY(!current.isEmpty() && !upgrade.isEmpty() && !earlier.isEmpty());
    QCOMPARE(asRoot(dir, QString(),
                    "DROP DATABASE IF EXISTS shape_now; DROP DATABASE IF EXISTS shape_upgraded;"
                    "CREATE DATABASE shape_now CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"
                    "CREATE DATABASE shape_upgraded CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"),
             QString());
    QCOMPARE(asRoot(dir, QStringLiteral("shape_now"), current), QString());
    QCOMPARE(asRoot(dir, QStringLiteral("shape_upgraded"), earlier), QString());
    if (!lacking.isEmpty())
        QCOMPARE(asRoot(dir, QStringLiteral("shape_upgraded"), lacking.toUtf8()), QString());
    QCOMPARE(asRoot(dir, QStringLiteral("shape_upgraded"), rows.toUtf8()), QString());

    for (int run = 0; run < 2; ++run) {
        QByteArray output;
        QCOMPARE(asRoot(dir, QStringLiteral("shape_upgraded"), upgrade, &output), QString());
        QCOMPARE(QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts), printed);
    }

    const QStringList now = shape(dir, QStringLiteral("shape_now"));
    const QStringList got = shape(dir, QStringLiteral("shape_upgraded"));
    QVERIFY(now.size() > 100);
    QStringList expected = now;
    QStringList upgradedShape = got;
    // A table left with its id as its key: its number column and its
    // indexes are compared apart, all else as the rest.
    for (const QString &table : unkeyed) {
        const QStringList names = table.split(QLatin1Char(' '));
        const auto asItWas = [&](const QString &line) {
            return line.startsWith(QStringLiteral("index ") + names.at(0) + QLatin1Char(' '))
                   || (line.startsWith(QStringLiteral("column ") + names.at(0) + QLatin1Char(' '))
                       && line.section(QLatin1Char(' '), 3, 3) == names.at(1));
        };
        for (QStringList *lines : {&expected, &upgradedShape}) {
            const int before = lines->size();
            lines->erase(std::remove_if(lines->begin(), lines->end(), asItWas), lines->end());
            QVERIFY(lines->size() < before);
        }
    }
    QStringList differences;
    for (const QString &line : expected)
        if (!upgradedShape.contains(line))
            differences << QStringLiteral("missing: ") + line;
    for (const QString &line : upgradedShape)
        if (!expected.contains(line))
            differences << QStringLiteral("not in the schema: ") + line;
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    QCOMPARE(upgradedShape, expected);

    QByteArray stored;
    QCOMPARE(asRoot(dir, QStringLiteral("shape_upgraded"),
                    "SELECT CONCAT_WS(' ', "
                    "(SELECT GROUP_CONCAT(KYID, ':', NAM, ':', THANG ORDER BY KYID) FROM KY), "
                    "(SELECT GROUP_CONCAT(PHIEUBAOGIAID, '=', IFNULL(SOPHIEUID, '-') ORDER BY PHIEUBAOGIAID) "
                    "FROM PHIEU_BAO_GIA), "
                    "(SELECT GROUP_CONCAT(PHKDNTTID, '=', SOPHIEUID ORDER BY PHKDNTTID) FROM PHK_DN_THONG_THUONG), "
                    "(SELECT GROUP_CONCAT(PHKDNTTID, VTPTID, '=', SOPHIEUID ORDER BY PHKDNTTID, VTPTID) "
                    "FROM PHK_DN_THONG_THUONG_CHI_TIET), "
                    "IFNULL((SELECT GROUP_CONCAT(BANG, ':', KHOA, ':', PHIEN_BAN, ':', IFNULL(DAULUUID, '-') "
                    "ORDER BY BANG, KHOA) FROM PHIEN_BAN_PHIEU), '-'))",
                    &stored),
             QString());
    QCOMPARE(QString::fromUtf8(stored.trimmed()), upgraded);

    // Once renumbered by hand, the next run makes the numbers the keys.
    if (!renumbered.isEmpty()) {
        QCOMPARE(asRoot(dir, QStringLiteral("shape_upgraded"), renumbered.toUtf8()), QString());
        QByteArray output;
        QCOMPARE(asRoot(dir, QStringLiteral("shape_upgraded"), upgrade, &output), QString());
        QCOMPARE(output, QByteArray());
        QCOMPARE(shape(dir, QStringLiteral("shape_upgraded")), now);
    }
    QCOMPARE(asRoot(dir, QString(), "DROP DATABASE shape_now; DROP DATABASE shape_upgraded;"), QString());
}

QTEST_GUILESS_MAIN(TstDbScript)
QTEST_GUILESS_MAIN(TstDbScriptRestart)
QTEST_GUILESS_MAIN(TstDbScriptStarts)
QTEST_GUILESS_MAIN(TstDbScriptKilledStart)
QTEST_GUILESS_MAIN(TstDbScriptUpgrade)
#include "tst_db_script.moc"
