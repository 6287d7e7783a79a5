// scripts/db.sh, as the suite and the run command use it on a busy machine:
// a server started beside another leaves the other's temporary tables alone,
// and a restart waits for the port the server stopped just before may still
// hold (it takes long to end, or the port is not given back yet) and answers
// before the restart returns, instead of failing with its error log; and the
// port is one no outgoing connection can take while the server is down.
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TstDbScript : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverBesideKeepsTemporaryTables();
    void restartWaitsForThePort();
    void portOutsideTheEphemeralRange();

private:
    // Runs db.sh with the arguments: empty when it worked, else its exit
    // code and output.
    static QString run(const QStringList &arguments);
    // A value of DIR/env.
    static QString envValue(const QString &dir, const QByteArray &name);

    QTemporaryDir m_dir{QStringLiteral("/tmp/torvo-dbscript-XXXXXX")};
};

QString TstDbScript::run(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(TORVO_DB_SCRIPT)} + arguments);
    if (!p.waitForFinished(600000))
        return QStringLiteral("db.sh %1 did not finish").arg(arguments.join(QLatin1Char(' ')));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("exit %1: ").arg(p.exitCode()) + QString::fromLocal8Bit(p.readAll());
    return QString();
}

QString TstDbScript::envValue(const QString &dir, const QByteArray &name)
{
    QFile env(dir + QStringLiteral("/env"));
    if (!env.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : env.readAll().split('\n'))
        if (line.startsWith("export " + name + '='))
            return QString::fromUtf8(line.mid(8 + name.size()));
    return QString();
}

void TstDbScript::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(run({QStringLiteral("start"), m_dir.path()}), QString());
}

void TstDbScript::cleanupTestCase()
{
    run({QStringLiteral("stop"), m_dir.path()});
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

        QTemporaryDir beside(QStringLiteral("/tmp/torvo-dbscript-XXXXXX"));
        QVERIFY(beside.isValid());
        QCOMPARE(run({QStringLiteral("start"), beside.path()}), QString());
        QCOMPARE(run({QStringLiteral("stop"), beside.path()}), QString());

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
    holder.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import socket, sys, time\n"
                                 "s = socket.socket()\n"
                                 "s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
                                 "s.bind(('127.0.0.1', %1))\n"
                                 "s.listen()\n"
                                 "print('held', flush=True)\n"
                                 "time.sleep(4)\n")
                      .arg(port)});
    QVERIFY2(holder.waitForReadyRead(60000), holder.readAllStandardError().constData());
    QCOMPARE(holder.readAll().trimmed(), QByteArray("held"));

    QCOMPARE(run({QStringLiteral("restart"), m_dir.path()}), QString());
    QVERIFY(holder.waitForFinished(60000));
    // The server the restart left answers on its port.
    QProcess client;
    client.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"), QStringLiteral(". '%1/env' && mariadb --no-defaults -h 127.0.0.1 -P "
                                                       "\"$TORVO_DB_PORT\" -u \"$TORVO_DB_USER\" "
                                                       "-p\"$TORVO_DB_PASS\" -N -e 'SELECT 41 + 1'")
                                            .arg(m_dir.path())});
    QVERIFY(client.waitForFinished(60000));
    QCOMPARE(client.readAllStandardOutput().trimmed(), QByteArray("42"));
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

QTEST_GUILESS_MAIN(TstDbScript)
#include "tst_db_script.moc"
