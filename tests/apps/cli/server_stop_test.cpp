// A PostgreSQL server that stops while the command line reads a statement: the run ends with the
// database's reason and exit 3, nothing crashes, and no output file (whole or partial) is left.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include "platform/core/error.h"
#include "platform/db/postgres_engine.h"
#include "support/postgres_server.h"
#include "support/qt_app.h"

namespace {

QString serverText(const PostgresServer& s, const QString& database) {
    return QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(database);
}

QString run(QSqlDatabase& c, const QString& sql) {
    QSqlQuery q(c);
    if (!q.exec(sql)) return q.lastError().text();
    return q.next() ? q.value(0).toString() : QString();
}

}  // namespace

TEST(ServerStopPostgres, TheServerStoppedInTheMiddleOfAStatementEndsTheRunWithExit3AndNoFile) {
    qtApp();
    QString reason;
    const std::optional<OwnPostgresServer> own = startOwnPostgresServer(&reason);
    if (!own) GTEST_SKIP() << "PostgreSQL: " << reason.toStdString();
    const PostgresServer& server = own->server;
    qputenv("DM_STOP_TEST_PASSWORD", server.password.toUtf8());

    QSqlDatabase admin = db::postgres::openServer(
        QStringLiteral("stop_admin"), serverText(server, "postgres"), server.user, server.password);
    ASSERT_EQ(run(admin, QStringLiteral("CREATE DATABASE parada")), QString());
    QProcess demo;
    demo.start(
        QStringLiteral(DM_DEMO_PATH),
        {QStringLiteral("--out"), QStringLiteral("--driver"), QStringLiteral("QPSQL"),
         QStringLiteral("--server"), serverText(server, QStringLiteral("parada")), QStringLiteral("--user"),
         server.user, QStringLiteral("--password-env"), QStringLiteral("DM_STOP_TEST_PASSWORD"),
         QStringLiteral("--movements"), QStringLiteral("300")});
    ASSERT_TRUE(demo.waitForFinished(120000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    // Another session holds the bank movements: the statement waits on them, in the middle of its run.
    QSqlDatabase holder =
        db::postgres::openServer(QStringLiteral("stop_holder"), serverText(server, QStringLiteral("parada")),
                                 server.user, server.password);
    ASSERT_TRUE(holder.transaction());
    ASSERT_EQ(run(holder, QStringLiteral("LOCK TABLE kavel_fin.movimento_bancario IN ACCESS EXCLUSIVE MODE")),
              QString());

    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("caixa.csv"));
    QProcess cli;
    cli.start(QStringLiteral(DM_CLI_PATH),
              {QStringLiteral("cash"), QStringLiteral("--driver"), QStringLiteral("QPSQL"),
               QStringLiteral("--server"), serverText(server, QStringLiteral("parada")),
               QStringLiteral("--user"), server.user, QStringLiteral("--password-env"),
               QStringLiteral("DM_STOP_TEST_PASSWORD"), QStringLiteral("--from"),
               QStringLiteral("01/01/2024"), QStringLiteral("--to"), QStringLiteral("31/12/2024"),
               QStringLiteral("--company"), QStringLiteral("0"), QStringLiteral("--csv"), csv});
    ASSERT_TRUE(cli.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    bool waiting = false;
    while (!waiting && waited.elapsed() < 60000 && cli.state() == QProcess::Running) {
        // Asked outside the holder's transaction, which sees the activity as it was when it began.
        waiting = run(admin, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = "
                                            "'Lock' AND query LIKE '%PRG#7678%'")) == QLatin1String("1");
        if (!waiting) QThread::msleep(50);
    }
    ASSERT_TRUE(waiting) << "the statement never reached the server: "
                         << cli.readAllStandardError().toStdString();

    QProcess stop;
    stop.start(QStringLiteral(DM_SOURCE_DIR "/scripts/pg-server"), {QStringLiteral("stop"), own->dir});
    ASSERT_TRUE(stop.waitForFinished(60000));
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("server closed the connection")) ||
                err.contains(QStringLiteral("terminating connection")))
        << err.toStdString();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList())
        << "nothing written beside the output";

    holder.close();
    admin.close();
    holder = QSqlDatabase();
    admin = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("stop_holder"));
    QSqlDatabase::removeDatabase(QStringLiteral("stop_admin"));
}
