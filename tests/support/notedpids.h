#pragma once
// The process ids that small programs of a test note in a file as they start
// (`echo $$ >>FILE`), in the order they wrote them. The shell makes the file
// before it writes the id, and on a busy machine a reader may come in
// between: only lines written whole (ended by their newline) count, so a
// test waits for the id it needs, never merely for the file.
//
//     while (notedPids(noted).isEmpty() && starter.state() != QProcess::NotRunning && ...)
//         QTest::qWait(50);
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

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
