#include "output_run.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <climits>
#include <csignal>

#include "support/build_paths.h"

namespace output_run {

QString demoDatabase() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString db = dir.filePath(QStringLiteral("db"));
        QProcess demo;
        demo.start(build_paths::demo(),
                   {QStringLiteral("--out"), db, QStringLiteral("--movements"), QStringLiteral("600"),
                    QStringLiteral("--seed"), QStringLiteral("3")});
        demo.waitForFinished(120000);
        EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
        return db;
    }();
    return path;
}

std::string nameOf(const Output& o) {
    return std::string(o.statement) + " " + o.option;
}

QStringList replacing(const Output& o, const QString& path, const QString& from, const QString& to) {
    return {QString::fromLatin1(o.statement),
            QStringLiteral("--db"),
            demoDatabase(),
            QStringLiteral("--from"),
            from,
            QStringLiteral("--to"),
            to,
            QStringLiteral("--company"),
            QStringLiteral("0"),
            QStringLiteral("--classes"),
            QStringLiteral("R,D,C,A,P"),
            QStringLiteral("--force"),
            QString::fromLatin1(o.option),
            path};
}

QStringList creating(const Output& o, const QString& path) {
    QStringList args = replacing(o, path);
    args.removeOne(QStringLiteral("--force"));
    return args;
}

Finished finish(QProcess& p) {
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

Finished run(const QStringList& args, const Start& start) {
    QProcess p;
    p.setProcessEnvironment(start.environment);
    if (start.beforeProgram) p.setChildProcessModifier(start.beforeProgram);
    p.start(build_paths::cli(), args);
    return finish(p);
}

HeldRun::HeldRun(const QStringList& args, const QString& phases, const Start& start) : hold_(phases) {
    process_.setProcessEnvironment(hold_.environment(start.environment));
    if (start.beforeProgram) process_.setChildProcessModifier(start.beforeProgram);
    process_.start(build_paths::cli(), args);
    EXPECT_TRUE(process_.waitForStarted());
}

QString HeldRun::reached() {
    return hold_.waitReached(process_.processId());
}

void HeldRun::signal(int number) {
    ::kill(pid_t(process_.processId()), number);
}

bool HeldRun::resume() {
    return hold_.resume();
}

Finished HeldRun::finished() {
    return finish(process_);
}

bool HeldRun::killed() {
    signal(SIGKILL);
    return process_.waitForFinished(120000) && process_.exitStatus() == QProcess::CrashExit;
}

QString oldFileIn(const QTemporaryDir& out, const char* name) {
    const QString path = out.filePath(QString::fromLatin1(name));
    put(path, kOld);
    return path;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

namespace {

void describe(const QString& folder, const QString& prefix, std::map<QString, QString>* into) {
    for (const QString& name : namesIn(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0) continue;
        QString what = QStringLiteral("inode %1 mode %2 ").arg(st.st_ino).arg(st.st_mode, 0, 8);
        if (S_ISREG(st.st_mode)) {
            what += QString::fromLatin1(contents(path).toHex());
        } else if (S_ISLNK(st.st_mode)) {
            char target[PATH_MAX];
            const ssize_t n = ::readlink(native.constData(), target, sizeof target);
            what += QStringLiteral("-> ") + QFile::decodeName(QByteArray(target, n > 0 ? int(n) : 0));
        } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
            what += QStringLiteral("device %1,%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
        } else if (S_ISDIR(st.st_mode)) {
            describe(path, prefix + name + QLatin1Char('/'), into);
        }
        (*into)[prefix + name] = what;
    }
}

}  // namespace

std::map<QString, QString> snapshot(const QString& folder) {
    std::map<QString, QString> entries;
    describe(folder, QString(), &entries);
    return entries;
}

}  // namespace output_run
