#pragma once

// What the benchmarks that run the command line share: a program run to its end with its wall and
// processor time and the peak resident memory it reached.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <vector>

struct Usage {
    double seconds = 0;
    double cpu = 0;
    double peakMiB = 0;
    int status = -1;
};

// Runs a program to its end, its output dropped.
inline Usage runMeasured(const QString& program, const QStringList& arguments) {
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString& a : arguments) args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);  // the child would write out a copy of what is buffered
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Usage u;
    int status = 0;
    rusage r{};
    if (child > 0 && wait4(child, &status, 0, &r) == child) {
        u.seconds = timer.elapsed() / 1000.0;
        u.cpu = r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
        u.peakMiB = r.ru_maxrss / 1024.0;
        u.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return u;
}
