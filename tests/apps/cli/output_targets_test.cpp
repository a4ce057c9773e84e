// What the command line writes over: only a regular file it creates or, with --force, replaces. A
// symbolic link (whether it leads anywhere or not, or to another link), a folder, a FIFO, a socket
// or a device at the target is refused and left as it was, and so is what a link leads to; without
// --force a file that appears while the statement runs is kept.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "output_run.h"
#include "support/build_paths.h"

namespace {

using namespace output_run;

const QString kExistingFile = QStringLiteral("O Arquivo informado já existe.");

// Makes what stands at `target`, maybe with things in `victims` (a folder beside the output
// folder); returns why it cannot be made on this machine, or an empty text.
using Make = std::function<QString(const QString& target, const QString& victims)>;

QString link(const QString& to, const QString& at) {
    if (::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

struct Target {
    const char* what;
    Make make;
    const char* reason;  // what the message says of it
};

const Target kTargets[] = {
    {"a link that leads nowhere",
     [](const QString& target, const QString&) {
         return link(QStringLiteral("../victims/cron-job"), target);
     },
     "é um link simbólico"},
    {"a link to a file of someone else's",
     [](const QString& target, const QString& victims) {
         put(victims + QStringLiteral("/passwd"), "root:x:0:0\n");
         return link(victims + QStringLiteral("/passwd"), target);
     },
     "é um link simbólico"},
    {"a link to a link to a file",
     [](const QString& target, const QString& victims) {
         put(victims + QStringLiteral("/passwd"), "root:x:0:0\n");
         const QString middle =
             link(victims + QStringLiteral("/passwd"), victims + QStringLiteral("/middle"));
         return middle.isEmpty() ? link(victims + QStringLiteral("/middle"), target) : middle;
     },
     "é um link simbólico"},
    {"a folder",
     [](const QString& target, const QString&) {
         return QDir().mkdir(target) ? QString() : QStringLiteral("mkdir failed");
     },
     "é uma pasta, não um arquivo"},
    {"a FIFO",
     [](const QString& target, const QString&) {
         return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0
                    ? QString()
                    : QString::fromLocal8Bit(std::strerror(errno));
     },
     "não é um arquivo comum"},
    {"a socket",
     [](const QString& target, const QString&) {
         const QByteArray path = QFile::encodeName(target);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (size_t(path.size()) >= sizeof address.sun_path)
             return QStringLiteral("path too long for a socket");
         std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         const QString error = bound ? QString() : QString::fromLocal8Bit(std::strerror(errno));
         if (fd >= 0) ::close(fd);
         return error;
     },
     "não é um arquivo comum"},
    {"a character device",
     [](const QString& target, const QString&) {
         // The null device's numbers, in a folder of the test's: no device of the machine is at stake.
         if (::geteuid() != 0) return QStringLiteral("making a device node needs root");
         if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
             return QStringLiteral("mknod: ") + QString::fromLocal8Bit(std::strerror(errno));
         return QString();
     },
     "não é um arquivo comum"},
};

// Each output onto each kind of target, with and without --force: exit 3, the message names the
// file and what it is, and neither the output folder nor the folder of the files a link leads to
// changes in any way.
TEST(OutputTargets, WhatIsNotARegularFileIsRefusedAndLeftAsItWas) {
    for (const Target& t : kTargets) {
        {
            QTemporaryDir probe;
            const QString skip = t.make(probe.filePath(QStringLiteral("probe")), probe.path());
            if (!skip.isEmpty()) {
                std::printf("[ SKIPPED  ] %s: %s\n", t.what, skip.toUtf8().constData());
                continue;
            }
        }
        for (const Output& o : kOutputs) {
            for (const bool force : {false, true}) {
                SCOPED_TRACE(std::string(t.what) + ", " + nameOf(o) + (force ? " --force" : ""));
                QTemporaryDir base;
                const QString out = base.filePath(QStringLiteral("out"));
                const QString victims = base.filePath(QStringLiteral("victims"));
                ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(victims));
                const QString target = out + QLatin1Char('/') + QString::fromLatin1(o.file);
                ASSERT_EQ(t.make(target, victims), QString());
                const auto before = snapshot(base.path());
                const Finished r = run(force ? replacing(o, target) : creating(o, target));
                EXPECT_EQ(r.status, 3) << r.err.toStdString();
                EXPECT_TRUE(r.err.contains(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                                               .arg(target, QString::fromUtf8(t.reason))))
                    << r.err.toStdString();
                EXPECT_FALSE(r.err.contains(kExistingFile)) << r.err.toStdString();
                EXPECT_EQ(snapshot(base.path()), before);
            }
        }
    }
}

// Without --force, a file that appears at the target while the statement runs is kept: whether it
// comes while the output is written or just before the output takes its name, the run is refused
// as for a file that was there from the start (exit 1) and the file stays as it came.
TEST(OutputTargets, AFileThatAppearsWhileTheStatementRunsIsKept) {
    for (const Output& o : kOutputs) {
        for (const char* phase : {"writing", "publishing"}) {
            SCOPED_TRACE(nameOf(o) + " at " + phase);
            QTemporaryDir out;
            const QString target = out.filePath(QString::fromLatin1(o.file));
            HeldRun held(creating(o, target), QString::fromLatin1(phase));
            ASSERT_EQ(held.reached(), QString::fromLatin1(phase));
            put(target, "de outro programa");
            const auto before = snapshot(out.path());
            ASSERT_TRUE(held.resume());
            const Finished r = held.finished();
            EXPECT_EQ(r.status, 1) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(kExistingFile)) << r.err.toStdString();
            EXPECT_EQ(snapshot(out.path()), before);
        }
    }
}

// With --force a link that appears while the statement runs is refused like one that was there.
TEST(OutputTargets, ALinkThatAppearsWhileTheStatementRunsIsRefusedWithForce) {
    for (const Output& o : kOutputs) {
        for (const char* phase : {"writing", "publishing"}) {
            SCOPED_TRACE(nameOf(o) + " at " + phase);
            QTemporaryDir base;
            const QString out = base.filePath(QStringLiteral("out"));
            const QString victims = base.filePath(QStringLiteral("victims"));
            ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(victims));
            const QString target = out + QLatin1Char('/') + QString::fromLatin1(o.file);
            put(victims + QStringLiteral("/passwd"), "root:x:0:0\n");
            HeldRun held(replacing(o, target), QString::fromLatin1(phase));
            ASSERT_EQ(held.reached(), QString::fromLatin1(phase));
            ASSERT_EQ(link(victims + QStringLiteral("/passwd"), target), QString());
            const auto before = snapshot(base.path());
            ASSERT_TRUE(held.resume());
            const Finished r = held.finished();
            EXPECT_EQ(r.status, 3) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("é um link simbólico"))) << r.err.toStdString();
            EXPECT_EQ(snapshot(base.path()), before);
        }
    }
}

// Two runs to one new name: the one that takes the name first keeps it, the later is refused.
TEST(OutputTargets, OfTwoRunsToOneNewNameTheLaterIsRefused) {
    const Output& o = kOutputs[1];
    QTemporaryDir out;
    const QString target = out.filePath(QString::fromLatin1(o.file));
    HeldRun first(creating(o, target), QStringLiteral("publishing"));
    ASSERT_EQ(first.reached(), QStringLiteral("publishing"));
    // The second asks for other rows, so that its file tells itself apart.
    QStringList second = creating(o, target);
    second[second.indexOf(QStringLiteral("R,D,C,A,P"))] = QStringLiteral("R");
    const Finished earlier = run(second);
    ASSERT_EQ(earlier.status, 0) << earlier.err.toStdString();
    const auto before = snapshot(out.path());
    ASSERT_TRUE(first.resume());
    const Finished later = first.finished();
    EXPECT_EQ(later.status, 1) << later.err.toStdString();
    EXPECT_TRUE(later.err.contains(kExistingFile)) << later.err.toStdString();
    EXPECT_EQ(snapshot(out.path()), before);
}

// With --force the window's own export (the accrual's spreadsheet) replaces the file without
// printing the question it would ask a person.
TEST(OutputTargets, ForceAnswersTheOverwriteQuestionWithoutPrintingIt) {
    for (const Output& o : kOutputs) {
        SCOPED_TRACE(nameOf(o));
        QTemporaryDir out;
        const QString path = oldFileIn(out, o.file);
        const Finished r = run(replacing(o, path));
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Deseja sobrescrever"))) << r.err.toStdString();
        EXPECT_NE(contents(path), kOld);
    }
}

// A temporary folder (TMPDIR) that is full: the spreadsheets, whose library keeps their parts there,
// fail with exit 3 and a message that names the temporary folder and the system's reason, not the
// target; the old file stays. A full folder needs a small file system of its own: a tmpfs mounted
// over TMPDIR in a mount namespace of the run's own (root only).
TEST(OutputTargets, AFullTemporaryFolderIsToldAsSuch) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("true")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "no mount namespace here: " << probe.readAllStandardError().toStdString();
    for (const Output& o : {kOutputs[2], kOutputs[3], Output{"cash", "--report-xlsx", "caixa.xlsx"}}) {
        SCOPED_TRACE(nameOf(o));
        QTemporaryDir out;
        QTemporaryDir temporary;
        const QString path = oldFileIn(out, o.file);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporary.path());
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral("unshare"),
                QStringList{QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                            QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$TMPDIR\" && exec \"$@\""),
                            QStringLiteral("sh"), build_paths::cli()} +
                    replacing(o, path));
        const Finished r = finish(p);
        EXPECT_EQ(r.status, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": falhou a gravação na pasta temporária "
                           "\"%2\" (TMPDIR): %3")
                .arg(path, temporary.path(), QString::fromLocal8Bit(std::strerror(ENOSPC)))))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("[ERROR]"))) << r.err.toStdString();
        EXPECT_EQ(contents(path), kOld);
        EXPECT_EQ(namesIn(out.path()), QStringList{QString::fromLatin1(o.file)});
    }
}

}  // namespace
