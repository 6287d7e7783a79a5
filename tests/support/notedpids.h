#pragma once
// The process ids that small programs of a test note in a file as they start
// (`echo $$ >>FILE`), in the order they wrote them. The shell makes the file
// before it writes the id, and on a busy machine a reader may come in
// between: only lines written whole (ended by their newline) count, so a
// test waits for the id it needs, never merely for the file
// (waitForNotedPids).
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QtTest>

inline QList<qint64> notedPids(const QString &path)
{
    QList<qint64> pids;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return pids;
    const QByteArray text = f.readAll();
    // What follows the last newline is still being written.
    for (const QByteArray &line : text.left(text.lastIndexOf('\n') + 1).split('\n')) {
        bool ok = false;
        const qint64 pid = line.trimmed().toLongLong(&ok);
        if (ok && pid > 0)
            pids << pid;
    }
    return pids;
}

// Waits until at least one id is noted in the file whole, while `starter`
// (the program whose children note theirs) still runs, at most `ms`, and
// gives the ids noted then (none when it waited in vain). The file may exist
// long before: it does not end the wait. Events are handled meanwhile.
inline QList<qint64> waitForNotedPids(const QString &path, const QProcess &starter, int ms = 600000)
{
    QElapsedTimer waited;
    waited.start();
    QList<qint64> pids;
    while ((pids = notedPids(path)).isEmpty() && starter.state() != QProcess::NotRunning && waited.elapsed() < ms)
        QTest::qWait(50);
    return pids;
}
