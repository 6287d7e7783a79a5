// scripts/db.sh restart on a busy machine: the server stopped just before
// may still hold the port for a while (it takes long to end, or the port is
// not given back yet); the new server waits for it and answers before the
// restart returns, instead of failing with its error log.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TstDbScript : public QObject
{
    Q_OBJECT
private slots:
    void restartWaitsForThePort();

private:
    QString run(const QStringList &arguments);
};

QString TstDbScript::run(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(TORVO_DB_SCRIPT)} + arguments);
    if (!p.waitForFinished(600000))
        return QStringLiteral("db.sh %1 did not finish").arg(arguments.join(QLatin1Char(' ')));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAll());
    return QString();
}

void TstDbScript::restartWaitsForThePort()
{
    QTemporaryDir dir(QStringLiteral("/tmp/torvo-dbscript-XXXXXX"));
    QVERIFY(dir.isValid());
    QCOMPARE(run({QStringLiteral("start"), dir.path()}), QString());
    const auto stop = qScopeGuard([&] { run({QStringLiteral("stop"), dir.path()}); });
    QCOMPARE(run({QStringLiteral("stop"), dir.path()}), QString());

    QFile env(dir.filePath(QStringLiteral("env")));
    QVERIFY(env.open(QIODevice::ReadOnly));
    const QByteArray text = env.readAll();
    const int at = text.indexOf("TORVO_DB_PORT=");
    QVERIFY(at >= 0);
    const quint16 port = quint16(text.mid(at + 14, text.indexOf('\n', at) - at - 14).toUInt());
    QVERIFY(port > 0);

    // Something still holds the port for a few seconds after the stop (as
    // the old server on a loaded machine does), then lets go of it.
    QProcess holder;
    holder.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import socket, sys, time\n"
                                 "s = socket.socket()\n"
                                 "s.bind(('127.0.0.1', %1))\n"
                                 "s.listen()\n"
                                 "print('held', flush=True)\n"
                                 "time.sleep(4)\n")
                      .arg(port)});
    QVERIFY(holder.waitForReadyRead(60000));
    QCOMPARE(holder.readAll().trimmed(), QByteArray("held"));

    QCOMPARE(run({QStringLiteral("restart"), dir.path()}), QString());
    QVERIFY(holder.waitForFinished(60000));
    // The server the restart left answers on its port.
    QProcess client;
    client.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"), QStringLiteral(". '%1/env' && mariadb --no-defaults -h 127.0.0.1 -P "
                                                       "\"$TORVO_DB_PORT\" -u \"$TORVO_DB_USER\" "
                                                       "-p\"$TORVO_DB_PASS\" -N -e 'SELECT 41 + 1'")
                                            .arg(dir.path())});
    QVERIFY(client.waitForFinished(60000));
    QCOMPARE(client.readAllStandardOutput().trimmed(), QByteArray("42"));
}

QTEST_GUILESS_MAIN(TstDbScript)
#include "tst_db_script.moc"
