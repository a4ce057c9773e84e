// The command line's output files: a file is replaced only by a complete new one; a refusal, a
// failed write or an interruption leaves the old one as it was and nothing beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <climits>
#include <csignal>

#include "support/file_size_limit.h"

namespace {

struct Finished {
    int status;
    QString err;
};

class OutputFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir();
        QProcess demo;
        demo.start(QStringLiteral(DM_DEMO_PATH),
                   {QStringLiteral("--out"), db(), QStringLiteral("--movements"), QStringLiteral("600"),
                    QStringLiteral("--seed"), QStringLiteral("3")});
        demo.waitForFinished(120000);
        ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() { delete dir; }
    static QString db() { return dir->filePath(QStringLiteral("db")); }
    static QTemporaryDir* dir;

    // A folder of its own for a case, holding the old file.
    static QString folderWithOldFile(QTemporaryDir& out, const char* name) {
        const QString path = out.filePath(QString::fromLatin1(name));
        QFile old(path);
        EXPECT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(kOld);
        return path;
    }
    static const QByteArray kOld;
};
QTemporaryDir* OutputFiles::dir = nullptr;
const QByteArray OutputFiles::kOld = "conteúdo anterior\n";

// One case per output: the statement, the option and the file it writes.
struct Output {
    const char* statement;
    const char* option;
    const char* file;
};
const Output kOutputs[] = {
    {"cash", "--pdf", "caixa.pdf"},
    {"cash", "--csv", "caixa.csv"},
    {"cash", "--xlsx", "caixa.xlsx"},
    {"accrual", "--xlsx", "competencia.xlsx"},
};

// The whole year of every company and class, replacing the file: every output is larger than
// 32 KiB, the one database file a run writes is not.
QStringList replacing(const QString& db, const Output& o, const QString& path,
                      const QString& from = QStringLiteral("01/01/2024"),
                      const QString& to = QStringLiteral("31/12/2024")) {
    return {QString::fromLatin1(o.statement),
            QStringLiteral("--db"),
            db,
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

// A run of the command line; with a file-size limit, writing fails once it has begun.
Finished run(const QStringList& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
    QProcess p;
    if (fileSizeLimit != RLIM_INFINITY)
        p.setChildProcessModifier([fileSizeLimit] { test_support::limitFileSize(fileSizeLimit); });
    p.start(QStringLiteral(DM_CLI_PATH), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST_F(OutputFiles, AWriteThatFailsMidwayExitsThreeWithTheReasonAndTheOldFileStays) {
    for (const Output& o : kOutputs) {
        // In any language a failed write is a failure (3), not a refusal (1).
        for (const char* language : {"1", "3"}) {
            SCOPED_TRACE(std::string(o.statement) + " " + o.option + " language " + language);
            QTemporaryDir out;
            const QString path = folderWithOldFile(out, o.file);
            const Finished r = run(replacing(db(), o, path) + QStringList{QStringLiteral("--language"),
                                                                          QString::fromLatin1(language)},
                                   32 * 1024);
            EXPECT_EQ(r.status, 3) << r.err.toStdString();
            if (QLatin1String(language) == QLatin1String("1"))
                EXPECT_TRUE(
                    r.err.contains(QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(path)))
                    << r.err.toStdString();
            EXPECT_EQ(contents(path), kOld);
            EXPECT_EQ(filesIn(out), QStringList{QString::fromLatin1(o.file)});
        }
    }
}

TEST_F(OutputFiles, ARefusedFilterWithForceLeavesTheOldFile) {
    for (const Output& o : kOutputs) {
        SCOPED_TRACE(std::string(o.statement) + " " + o.option);
        QTemporaryDir out;
        const QString path = folderWithOldFile(out, o.file);
        const Finished r =
            run(replacing(db(), o, path, QStringLiteral("31/12/2024"), QStringLiteral("01/01/2024")));
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("A data final deve ser maior que a data inicial.")))
            << r.err.toStdString();
        EXPECT_EQ(contents(path), kOld);
        EXPECT_EQ(filesIn(out), QStringList{QString::fromLatin1(o.file)});
    }
}

// Whether a process has a file open in the folder: the output it is writing, named or not.
bool writesInto(qint64 pid, const QString& folder) {
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[PATH_MAX];
        const ssize_t n =
            ::readlink(QFile::encodeName(fds + QLatin1Char('/') + fd).constData(), target, sizeof target - 1);
        if (n > 0 && QFile::decodeName(QByteArray(target, int(n))).startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

TEST_F(OutputFiles, AnInterruptedRunEndsWithTheSignalsStatusAndLeavesTheOldFile) {
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(signal);
        QTemporaryDir out;
        const QString path = folderWithOldFile(out, "caixa.pdf");
        QProcess p;
        p.start(QStringLiteral(DM_CLI_PATH), replacing(db(), kOutputs[0], path));
        ASSERT_TRUE(p.waitForStarted());
        // The signal comes while the report is being written.
        bool writing = false;
        while (!writing && !p.waitForFinished(1)) writing = writesInto(p.processId(), out.path());
        ASSERT_TRUE(writing) << "the run ended before it wrote: " << p.readAllStandardError().toStdString();
        ::kill(pid_t(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), status) << p.readAllStandardError().toStdString();
        EXPECT_EQ(contents(path), kOld);
        EXPECT_EQ(filesIn(out), QStringList{QStringLiteral("caixa.pdf")});
    }
}

}  // namespace
