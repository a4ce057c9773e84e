// A PostgreSQL server that stops or freezes while the command line reads a statement: the run ends
// with the reason and exit 3, nothing crashes, and no output file (whole or partial) is left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

#include "platform/core/error.h"
#include "platform/db/postgres_engine.h"
#include "support/build_paths.h"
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

QString quoted(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// A throw-away server of the test's own with the demo data in a database of the given name, and a
// connection to its database "postgres" for the test's own statements.
class DemoServer {
  public:
    explicit DemoServer(const QString& database) : database_(database) {
        QString reason;
        own_ = startOwnPostgresServer(&reason);
        if (!own_) {
            unavailable_ = reason;
            return;
        }
        qputenv("DM_STOP_TEST_PASSWORD", own_->server.password.toUtf8());
        admin_ = db::postgres::openServer(QStringLiteral("stop_admin"), at(QStringLiteral("postgres")),
                                          own_->server.user, own_->server.password);
        const QString created = run(admin_, QStringLiteral("CREATE DATABASE ") + database);
        if (!created.isEmpty()) {
            failure_ = created;
            return;
        }
        QProcess demo;
        demo.start(build_paths::demo(),
                   {QStringLiteral("--out"), QStringLiteral("--driver"), QStringLiteral("QPSQL"),
                    QStringLiteral("--server"), at(database), QStringLiteral("--user"), own_->server.user,
                    QStringLiteral("--password-env"), QStringLiteral("DM_STOP_TEST_PASSWORD"),
                    QStringLiteral("--movements"), QStringLiteral("300")});
        if (!demo.waitForFinished(120000) || demo.exitCode() != 0)
            failure_ = QStringLiteral("demo: ") + QString::fromUtf8(demo.readAllStandardError());
    }
    ~DemoServer() {
        admin_.close();
        admin_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("stop_admin"));
    }
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    const QString& unavailable() const { return unavailable_; }
    const QString& failure() const { return failure_; }
    const OwnPostgresServer& own() const { return *own_; }
    QSqlDatabase& admin() { return admin_; }
    QString at(const QString& database) const { return serverText(own_->server, database); }

    // The command line's cash statement of 2024 to a CSV file, on the demo database.
    QStringList cashToCsv(const QString& csv) const {
        return {QStringLiteral("cash"),
                QStringLiteral("--driver"),
                QStringLiteral("QPSQL"),
                QStringLiteral("--server"),
                at(database_),
                QStringLiteral("--user"),
                own_->server.user,
                QStringLiteral("--password-env"),
                QStringLiteral("DM_STOP_TEST_PASSWORD"),
                QStringLiteral("--from"),
                QStringLiteral("01/01/2024"),
                QStringLiteral("--to"),
                QStringLiteral("31/12/2024"),
                QStringLiteral("--company"),
                QStringLiteral("0"),
                QStringLiteral("--csv"),
                csv};
    }

  private:
    QString database_;
    std::optional<OwnPostgresServer> own_;
    QString unavailable_, failure_;
    QSqlDatabase admin_;
};

QStringList entriesLeftIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Makes the cash statement of a demo database hold in its middle, at its first allocated share: it
// writes the number of the backend serving it to one FIFO, then stays inside itself opening another
// that nobody reads. The test knows the statement is there without watching for it. The server may
// run as another user (as root, "postgres"): the folder and the FIFOs are open to it.
class StatementHold {
  public:
    StatementHold() {
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther);
        for (const QString& fifo : {backendFifo(), holdFifo()})
            if (::mkfifo(QFile::encodeName(fifo).constData(), 0666) != 0 ||
                ::chmod(QFile::encodeName(fifo).constData(), 0666) != 0)
                failure_ = QStringLiteral("no FIFO %1").arg(fifo);
        // Opened before the run, so that the backend's writing never waits.
        readEnd_ = ::open(QFile::encodeName(backendFifo()).constData(), O_RDONLY | O_NONBLOCK);
        if (readEnd_ < 0) failure_ = QStringLiteral("cannot read %1").arg(backendFifo());
    }
    ~StatementHold() {
        release();
        if (readEnd_ >= 0) ::close(readEnd_);
    }
    StatementHold(const StatementHold&) = delete;
    StatementHold& operator=(const StatementHold&) = delete;

    const QString& failure() const { return failure_; }

    // Puts the hold into the database's statement; the failure's text, empty when done.
    QString install(DemoServer& server, const QString& database) {
        QString result;
        {
            QSqlDatabase c = db::postgres::openServer(QStringLiteral("hold_setup"), server.at(database),
                                                      server.own().server.user, server.own().server.password);
            result = run(c, QStringLiteral("ALTER FUNCTION kavel.dm_valor_rateado(numeric, numeric, numeric) "
                                           "RENAME TO dm_valor_rateado_real"));
            if (result.isEmpty())
                result =
                    run(c, QStringLiteral(
                               "CREATE FUNCTION kavel.dm_valor_rateado(valor numeric, parte numeric, todo "
                               "numeric) RETURNS numeric LANGUAGE plpgsql AS $$ BEGIN "
                               "IF current_setting('dm_test.held', true) IS DISTINCT FROM 'yes' THEN "
                               "PERFORM set_config('dm_test.held', 'yes', false); "
                               "COPY (SELECT pg_backend_pid()) TO %1; "
                               "COPY (SELECT 1) TO %2; "
                               "END IF; "
                               "RETURN kavel.dm_valor_rateado_real(valor, parte, todo); END $$")
                               .arg(quoted(backendFifo()), quoted(holdFifo())));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("hold_setup"));
        return result;
    }

    // The number of the backend holding in the statement; 0 when the run ended first.
    pid_t waitForBackend(QProcess& run) {
        QByteArray number;
        QEventLoop loop;
        QSocketNotifier readable(readEnd_, QSocketNotifier::Read);
        QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
            char buffer[64];
            ssize_t n = 0;
            while ((n = ::read(readEnd_, buffer, sizeof buffer)) > 0) number.append(buffer, n);
            if (n == 0 && !number.isEmpty()) loop.quit();  // the writer closed: the number is whole
        });
        QObject::connect(&run, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);  // a bound on a broken run, not a moment
        loop.exec();
        return static_cast<pid_t>(number.trimmed().toInt());
    }

    // Lets a held backend go on: a reader opens the FIFO it waits on.
    void release() {
        const int fd = ::open(QFile::encodeName(holdFifo()).constData(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }

  private:
    QString backendFifo() const { return dir_.filePath(QStringLiteral("backend")); }
    QString holdFifo() const { return dir_.filePath(QStringLiteral("hold")); }

    QTemporaryDir dir_;
    int readEnd_ = -1;
    QString failure_;
};

}  // namespace

TEST(ServerStopPostgres, TheServerStoppedInTheMiddleOfAStatementEndsTheRunWithExit3AndNoFile) {
    qtApp();
    DemoServer server(QStringLiteral("parada"));
    if (!server.unavailable().isEmpty()) GTEST_SKIP() << "PostgreSQL: " << server.unavailable().toStdString();
    ASSERT_EQ(server.failure(), QString());
    StatementHold hold;
    ASSERT_EQ(hold.failure(), QString());
    ASSERT_EQ(hold.install(server, QStringLiteral("parada")), QString());

    QTemporaryDir out;
    QProcess cli;
    cli.start(build_paths::cli(), server.cashToCsv(out.filePath(QStringLiteral("caixa.csv"))));
    ASSERT_TRUE(cli.waitForStarted());
    ASSERT_GT(hold.waitForBackend(cli), 0)
        << "the statement never reached the hold: " << cli.readAllStandardError().toStdString();

    QProcess stop;
    stop.start(QStringLiteral(DM_SOURCE_DIR "/scripts/pg-server"),
               {QStringLiteral("stop"), server.own().dir});
    ASSERT_TRUE(stop.waitForFinished(60000));
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("server closed the connection")) ||
                err.contains(QStringLiteral("terminating connection")))
        << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Unable to free statement"))) << err.toStdString();
    EXPECT_EQ(entriesLeftIn(out.path()), QStringList()) << "nothing written beside the output";
}

// A backend frozen in the middle of the statement (SIGSTOP: its kernel still answers TCP, so the
// connection looks alive) ends the run when the settings' statement timeout and its grace have
// passed, with exit 3 and the module's reason, no file, and none of the driver's noise.
TEST(ServerStopPostgres, ABackendFrozenInTheMiddleOfAStatementEndsTheRunAtTheSettingsLimit) {
    qtApp();
    DemoServer server(QStringLiteral("congelado"));
    if (!server.unavailable().isEmpty()) GTEST_SKIP() << "PostgreSQL: " << server.unavailable().toStdString();
    ASSERT_EQ(server.failure(), QString());
    StatementHold hold;
    ASSERT_EQ(hold.failure(), QString());
    ASSERT_EQ(hold.install(server, QStringLiteral("congelado")), QString());

    // The installation's settings give the limit: 2 s, and as long again for the server's answer.
    QTemporaryDir settings;
    const QString ini = settings.filePath(QStringLiteral("demonstrativo.ini"));
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[postgresql]\nstatement_timeout=2\n");
    }
    QTemporaryDir out;
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DEMONSTRATIVO_SETTINGS"), ini);
    cli.setProcessEnvironment(environment);
    cli.start(build_paths::cli(), server.cashToCsv(out.filePath(QStringLiteral("caixa.csv"))));
    ASSERT_TRUE(cli.waitForStarted());
    const pid_t backend = hold.waitForBackend(cli);
    ASSERT_GT(backend, 0) << "the statement never reached the hold: "
                          << cli.readAllStandardError().toStdString();

    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    const bool finished = cli.waitForFinished(60000);
    ::kill(backend, SIGCONT);
    hold.release();  // the backend goes on and finds its client gone
    if (!finished) cli.kill();
    ASSERT_TRUE(finished) << "the run did not end with the backend frozen";

    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
    EXPECT_TRUE(
        err.contains(QStringLiteral("O servidor de banco de dados não respondeu em 4 s; a conexão com ele "
                                    "foi encerrada.")))
        << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Unable to free statement"))) << err.toStdString();
    EXPECT_EQ(entriesLeftIn(out.path()), QStringList()) << "nothing written beside the output";
}
