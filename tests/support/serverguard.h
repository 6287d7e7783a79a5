#pragma once
// A server that scripts/db.sh starts in a folder of a test's own, stopped
// when the guard goes, however the test ends: made right before the start
// (a start that fails half way may leave a server all the same) and after
// the folder's QTemporaryDir, so that a failed check returning early stops
// the server before its folder is removed, never leaving it running on a
// removed data directory. A test killed or crashed leaves its server to
// scripts/test.sh, which stops every server under its run's folder.
//
//     QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/torvo-demo-XXXXXX"));
//     ServerGuard server(QStringLiteral(TORVO_DB_SCRIPT), dir.path());
//     QCOMPARE(...db.sh start dir..., QString());
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class ServerGuard
{
public:
    ServerGuard(const QString &script, const QString &dir) : m_script(script), m_dir(dir) {}
    ~ServerGuard() { stop(); }
    ServerGuard(const ServerGuard &) = delete;
    ServerGuard &operator=(const ServerGuard &) = delete;

    // Stops the server now (once; nothing is left for the guard to do
    // then): empty when db.sh stopped it, else db.sh's exit and output.
    QString stop()
    {
        if (m_dir.isEmpty())
            return QString();
        const QString dir = m_dir;
        m_dir.clear();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {m_script, QStringLiteral("stop"), dir});
        // A stop waits 60 s for the server to shut down, then kills it.
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("db.sh stop %1 did not finish").arg(dir);
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("exit %1: ").arg(p.exitCode()) + QString::fromLocal8Bit(p.readAll());
        return QString();
    }

private:
    QString m_script;
    QString m_dir;
};

// The connection values the server scripts/db.sh started in `dir` exports
// in its `DIR/env` (TORVO_DB_HOST, TORVO_DB_PORT, ...), by name; *error
// (when given) says why the file could not be read.
inline QMap<QByteArray, QByteArray> serverEnvironmentOf(const QString &dir, QString *error = nullptr)
{
    QMap<QByteArray, QByteArray> values;
    QFile env(dir + QStringLiteral("/env"));
    if (!env.open(QIODevice::ReadOnly)) {
        if (error)
            *error = env.fileName() + QStringLiteral(": ") + env.errorString();
        return values;
    }
    for (const QByteArray &line : env.readAll().split('\n')) {
        const QByteArray assignment = line.startsWith("export ") ? line.mid(7) : line;
        const int eq = assignment.indexOf('=');
        if (eq > 0)
            values.insert(assignment.left(eq), assignment.mid(eq + 1));
    }
    return values;
}

// Points this process at the server scripts/db.sh started in `dir`: the
// connection values its `DIR/env` exports become the environment's, and
// TORVO_SCHEMA goes (its database is the one the start made from the
// schema). The error text, empty when the file was read.
inline QString useServerEnvironment(const QString &dir)
{
    QString error;
    const QMap<QByteArray, QByteArray> values = serverEnvironmentOf(dir, &error);
    if (!error.isEmpty())
        return error;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        qputenv(it.key().constData(), it.value());
    qunsetenv("TORVO_SCHEMA");
    return QString();
}
