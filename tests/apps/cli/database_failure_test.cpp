// The database failing under the command line while a statement is read: the file truncated or
// locked by another process, the session ended by the server, the files removed. A failure ends the
// run with the engine's words and exit 3, without a crash and without any file left in the output
// folder; a removed file, which the open connection still reads, gives the whole statement.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <climits>
#include <functional>

#include "support/build_paths.h"
#include "support/host_db.h"
#include "support/qt_app.h"
#include "support/test_hold.h"

namespace {

// Enough movements that reading the statement takes a while after the files are opened.
constexpr const char* kMovements = "8000";

class DatabaseFailure : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir();
        QProcess demo;
        demo.start(build_paths::demo(),
                   {QStringLiteral("--out"), source(), QStringLiteral("--movements"),
                    QString::fromLatin1(kMovements), QStringLiteral("--seed"), QStringLiteral("5")});
        demo.waitForFinished(300000);
        ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() { delete dir; }
    static QString source() { return dir->filePath(QStringLiteral("source")); }
    static QTemporaryDir* dir;

    // A copy of the demo database of the case's own.
    QString copyOfDatabase() {
        const QString copy = work.filePath(QStringLiteral("db"));
        EXPECT_TRUE(QDir().mkpath(copy));
        for (const QString& name : QDir(source()).entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(QDir(source()).filePath(name), QDir(copy).filePath(name)));
        return copy;
    }
    QString outFolder() {
        const QString out = work.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        return out;
    }
    QTemporaryDir work;
};
QTemporaryDir* DatabaseFailure::dir = nullptr;

QStringList cashCsv(const QStringList& database, const QString& csv) {
    return QStringList{QStringLiteral("cash")} + database +
           QStringList{QStringLiteral("--from"),    QStringLiteral("01/01/2024"),
                       QStringLiteral("--to"),      QStringLiteral("31/12/2024"),
                       QStringLiteral("--company"), QStringLiteral("0"),
                       QStringLiteral("--classes"), QStringLiteral("R,D,C,A,P"),
                       QStringLiteral("--csv"),     csv};
}

// Whether the process has every one of the files open.
bool hasOpen(qint64 pid, const QStringList& files) {
    QStringList left;
    for (const QString& f : files) left << QFileInfo(f).canonicalFilePath();
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[PATH_MAX];
        const ssize_t n =
            ::readlink(QFile::encodeName(fds + QLatin1Char('/') + fd).constData(), target, sizeof target - 1);
        if (n > 0) left.removeAll(QFile::decodeName(QByteArray(target, int(n))));
    }
    return left.isEmpty();
}

struct StruckRun {
    bool normalExit = false;
    int status = -1;
    QString err;
};

// Runs the command line and, held once its database is open (with `files`), does `strike` to the
// database before the run goes on to read the statement.
StruckRun runStruckOnce(const QStringList& args, const QStringList& files,
                        const std::function<void()>& strike) {
    test_support::TestHold hold(QStringLiteral("connected"));
    QProcess cli;
    cli.setProcessEnvironment(hold.environment());
    cli.start(build_paths::cli(), args);
    EXPECT_TRUE(cli.waitForStarted());
    const bool held = hold.waitReached(cli.processId()) == QLatin1String("connected");
    EXPECT_TRUE(held) << "the run ended before it opened the database: "
                      << cli.readAllStandardError().toStdString();
    if (held) {
        EXPECT_TRUE(hasOpen(cli.processId(), files));
        strike();
        EXPECT_TRUE(hold.resume());
    }
    cli.waitForFinished(300000);
    return {cli.exitStatus() == QProcess::NormalExit, cli.exitCode(),
            QString::fromUtf8(cli.readAllStandardError())};
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString scalar(QSqlDatabase& c, const QString& sql) {
    QSqlQuery q(c);
    if (!q.exec(sql)) return QStringLiteral("error: ") + q.lastError().text();
    return q.next() ? q.value(0).toString() : QString();
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(DatabaseFailure, AFileTruncatedWhileTheStatementIsReadEndsTheRunWithTheEnginesWordsAndNoFile) {
    const QString db = copyOfDatabase();
    const QString movements = QDir(db).filePath(QStringLiteral("kavel_fin.db"));
    const QString out = outFolder();
    const StruckRun r = runStruckOnce(
        cashCsv({QStringLiteral("--db"), db}, QDir(out).filePath(QStringLiteral("caixa.csv"))), {movements},
        [&] { ASSERT_EQ(::truncate(QFile::encodeName(movements).constData(), 64 * 1024), 0); });
    EXPECT_TRUE(r.normalExit) << r.err.toStdString();
    EXPECT_EQ(r.status, 3) << r.err.toStdString();
    // Which words depend on where the run was: reading a page past the new end, or opening the file
    // again for another connection of the run.
    EXPECT_TRUE(r.err.contains(QStringLiteral("database disk image is malformed")) ||
                r.err.contains(QStringLiteral("unable to open database")))
        << r.err.toStdString();
    EXPECT_EQ(entriesOf(out), QStringList());
}

TEST_F(DatabaseFailure, AFileLockedByAnotherProcessEndsTheRunWithTheEnginesWordsAndNoFile) {
    const QString db = copyOfDatabase();
    const QString movements = QDir(db).filePath(QStringLiteral("kavel_fin.db"));
    const QString out = outFolder();
    // This process takes the movements' file for a write of its own and keeps it until the run ends.
    const QString name = QStringLiteral("locker");
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        locker.setDatabaseName(movements);
        ASSERT_TRUE(locker.open()) << locker.lastError().text().toStdString();
    }
    const StruckRun r =
        runStruckOnce(cashCsv({QStringLiteral("--db"), db}, QDir(out).filePath(QStringLiteral("caixa.csv"))),
                      {movements}, [&] {
                          // The run may hold the file for a read of its own at that moment: the lock waits
                          // for it.
                          QSqlQuery lock(QSqlDatabase::database(name));
                          ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")))
                              << lock.lastError().text().toStdString();
                      });
    QSqlDatabase::database(name).close();
    QSqlDatabase::removeDatabase(name);
    EXPECT_TRUE(r.normalExit) << r.err.toStdString();
    EXPECT_EQ(r.status, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("database is locked"))) << r.err.toStdString();
    EXPECT_EQ(entriesOf(out), QStringList());
}

TEST_F(DatabaseFailure, FilesRemovedWhileTheStatementIsReadStillGiveTheWholeStatement) {
    // What the open connection reads is the database as the run found it: the statement is whole.
    const QString reference = work.filePath(QStringLiteral("reference.csv"));
    QProcess whole;
    whole.start(build_paths::cli(), cashCsv({QStringLiteral("--db"), source()}, reference));
    ASSERT_TRUE(whole.waitForFinished(300000));
    ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();

    const QString db = copyOfDatabase();
    QStringList files;
    for (const QString& name : QDir(db).entryList(QDir::Files)) files << QDir(db).filePath(name);
    const QString csv = QDir(outFolder()).filePath(QStringLiteral("caixa.csv"));
    const StruckRun r = runStruckOnce(cashCsv({QStringLiteral("--db"), db}, csv), files,
                                      [&] { ASSERT_TRUE(QDir(db).removeRecursively()); });
    EXPECT_TRUE(r.normalExit) << r.err.toStdString();
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(db));
    EXPECT_EQ(contents(csv), contents(reference));
}

TEST_F(DatabaseFailure, ASchemasFileMissingIsADatabaseFailureNotARefusal) {
    // The window's list of companies cannot be read; the company asked for is then not found, which
    // follows from the failure and does not turn it into a refused filter.
    const QString db = copyOfDatabase();
    ASSERT_TRUE(QFile::remove(QDir(db).filePath(QStringLiteral("kavel_fis.db"))));
    const QString out = outFolder();
    QProcess cli;
    cli.start(build_paths::cli(),
              cashCsv({QStringLiteral("--db"), db}, QDir(out).filePath(QStringLiteral("caixa.csv"))));
    ASSERT_TRUE(cli.waitForFinished(300000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
    EXPECT_TRUE(err.startsWith(QStringLiteral("no such table: kavel_fis.empresa"))) << err.toStdString();
    EXPECT_EQ(entriesOf(out), QStringList());
}

TEST(DatabaseFailurePostgres, TheSessionEndedByTheServerWhileTheStatementIsReadEndsTheRunWithExit3AndNoFile) {
    qtApp();
    const PostgresServer* server = postgresServer();
    if (!server) GTEST_SKIP() << "PostgreSQL: " << postgresUnavailableReason().toStdString();
    const QString database = QStringLiteral("dm_ended_%1").arg(::getpid());
    {
        QSqlDatabase admin = openPostgres(QStringLiteral("end_create"), QStringLiteral("postgres"));
        ASSERT_EQ(scalar(admin, QStringLiteral("CREATE DATABASE ") + database), QString());
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("end_create"));
    const QString serverText = QStringLiteral("%1:%2/%3").arg(server->host).arg(server->port).arg(database);
    const QStringList connection = {QStringLiteral("--driver"),       QStringLiteral("QPSQL"),
                                    QStringLiteral("--server"),       serverText,
                                    QStringLiteral("--user"),         server->user,
                                    QStringLiteral("--password-env"), server->passwordVariable};
    QProcess demo;
    demo.start(build_paths::demo(), QStringList{QStringLiteral("--out")} + connection +
                                        QStringList{QStringLiteral("--movements"), QStringLiteral("300")});
    ASSERT_TRUE(demo.waitForFinished(120000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    {
        // The server ends the statement's session from inside the statement, at its first allocated
        // share: the run is surely reading it then.
        QSqlDatabase admin = openPostgres(QStringLiteral("end_admin"), database);
        ASSERT_EQ(
            scalar(admin, QStringLiteral("ALTER FUNCTION kavel.dm_valor_rateado(numeric, numeric, numeric) "
                                         "RENAME TO dm_valor_rateado_real")),
            QString());
        ASSERT_EQ(
            scalar(admin,
                   QStringLiteral("CREATE FUNCTION kavel.dm_valor_rateado(valor numeric, parte numeric, todo "
                                  "numeric) RETURNS numeric LANGUAGE plpgsql AS $$ BEGIN "
                                  "PERFORM pg_terminate_backend(pg_backend_pid()); "
                                  "RETURN kavel.dm_valor_rateado_real(valor, parte, todo); END $$")),
            QString());
        admin.close();

        QTemporaryDir out;
        QProcess cli;
        cli.start(build_paths::cli(), cashCsv(connection, out.filePath(QStringLiteral("caixa.csv"))));
        ASSERT_TRUE(cli.waitForFinished(120000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("terminating connection due to administrator command")))
            << err.toStdString();
        EXPECT_EQ(entriesOf(out.path()), QStringList());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("end_admin"));
    dropPostgresHostDatabase(database);
}

}  // namespace
