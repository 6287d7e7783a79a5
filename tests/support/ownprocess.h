#pragma once
// Runs a program in a process of its own, started with fork() and exec (not
// a spawn that borrows this process's memory: the peak the system reports
// for the child then starts from this process's size at the fork, not from
// its own peak), with a bound on its address space and, when given, on its
// time, and gives back what it printed, how it ended and its peak memory.
// Used where a test or a benchmark measures a reading's memory.
#include <QByteArray>
#include <QList>

#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace OwnProcess {

struct Run {
    bool started = false;  // forked and waited for
    bool exited = false;   // ended by itself (not by a signal)
    int exitCode = -1;     // when it exited
    int signal = 0;        // the signal that ended it, when one did
    double peakMiB = 0;    // the peak resident memory of the process
    QByteArray output;     // what it printed on its standard output
};

// argv[0] is the program's path. addressSpace in bytes; seconds 0 sets no
// alarm.
inline Run run(QList<QByteArray> argv, quint64 addressSpace, unsigned seconds = 0)
{
    Run result;
#ifdef Q_OS_UNIX
    int out[2];
    if (argv.isEmpty() || pipe(out) != 0)
        return result;
    std::vector<char *> args;
    for (QByteArray &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit space = {rlim_t(addressSpace), rlim_t(addressSpace)};
        setrlimit(RLIMIT_AS, &space);
        if (seconds)
            alarm(seconds);
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execv(args.front(), args.data());
        _exit(127);
    }
    close(out[1]);
    char buf[4096];
    ssize_t n;
    while (pid > 0 && (n = read(out[0], buf, sizeof buf)) > 0)
        result.output.append(buf, int(n));
    close(out[0]);
    int status = 0;
    rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.started = true;
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.peakMiB = usage.ru_maxrss / 1024.0; // KiB on Linux
#else
    Q_UNUSED(addressSpace);
    Q_UNUSED(seconds);
#endif
    return result;
}

} // namespace OwnProcess
