#include "support/postgres_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <optional>

#include "support/build_paths.h"

namespace {

QString g_reason;

std::optional<PostgresServer> fromEnvironment() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DM_PG_PORT"))) return std::nullopt;
    PostgresServer s;
    s.host = env.value(QStringLiteral("DM_PG_HOST"), QStringLiteral("127.0.0.1"));
    s.port = env.value(QStringLiteral("DM_PG_PORT")).toInt();
    s.user = env.value(QStringLiteral("DM_PG_USER"));
    s.password = env.value(QStringLiteral("DM_PG_PASSWORD"));
    s.passwordVariable = QStringLiteral("DM_PG_PASSWORD");
    return s;
}

// A server this program shares, known to it and to the programs it starts as scripts/test's is:
// through the environment.
std::optional<PostgresServer> shareThroughEnvironment(const PostgresServer& server) {
    qputenv("DM_PG_HOST", server.host.toUtf8());
    qputenv("DM_PG_PORT", QByteArray::number(server.port));
    qputenv("DM_PG_USER", server.user.toUtf8());
    qputenv("DM_PG_PASSWORD", server.password.toUtf8());
    return fromEnvironment();
}

// The assignments of scripts/pg-server start (NAME=value lines), as a server and the folder it runs in.
OwnPostgresServer parseAssignments(const QString& text) {
    OwnPostgresServer own;
    own.server.passwordVariable = QStringLiteral("DM_PG_PASSWORD");
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        if (name == QLatin1String("DM_PG_DIR")) own.dir = value;
        if (name == QLatin1String("DM_PG_HOST")) own.server.host = value;
        if (name == QLatin1String("DM_PG_PORT")) own.server.port = value.toInt();
        if (name == QLatin1String("DM_PG_USER")) own.server.user = value;
        if (name == QLatin1String("DM_PG_PASSWORD")) own.server.password = value;
    }
    return own;
}

// What ctest's fixture left for the run: its server, or why it has none. Nothing when there is no
// file, or when its server has stopped since (a run that was killed leaves the file behind).
struct RunServer {
    std::optional<PostgresServer> server;
    QString unavailable;
};
std::optional<RunServer> fromRunFile() {
    QFile file(build_paths::postgresRunFile());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("DM_PG_UNAVAILABLE=")))
            return RunServer{std::nullopt, line.section(QLatin1Char('='), 1)};
    const OwnPostgresServer own = parseAssignments(text);
    if (own.dir.isEmpty() || own.server.port == 0 ||
        !QFileInfo::exists(QDir(own.dir).filePath(QStringLiteral("data/postmaster.pid"))))
        return std::nullopt;
    return RunServer{own.server, QString()};
}

std::optional<PostgresServer> startShared() {
    const std::optional<OwnPostgresServer> own = startOwnPostgresServer(&g_reason);
    if (!own) return std::nullopt;
    return shareThroughEnvironment(own->server);
}

}  // namespace

Engine& currentEngine() {
    static Engine engine = Engine::SQLite;
    return engine;
}

const PostgresServer* postgresServer() {
    static const std::optional<PostgresServer> server = []() -> std::optional<PostgresServer> {
        if (auto s = fromEnvironment()) return s;
        if (qEnvironmentVariableIsSet("DM_PG_UNAVAILABLE")) {
            g_reason = QStringLiteral("no PostgreSQL server for these tests (DM_PG_UNAVAILABLE is set)");
            return std::nullopt;
        }
        if (const std::optional<RunServer> run = fromRunFile()) {
            if (run->server) return shareThroughEnvironment(*run->server);
            g_reason = run->unavailable;
            return std::nullopt;
        }
        return startShared();
    }();
    return server ? &*server : nullptr;
}

QString postgresUnavailableReason() {
    return g_reason;
}

void EngineTest::SetUp() {
    currentEngine() = GetParam();
    if (GetParam() == Engine::Postgres && !postgresServer())
        GTEST_SKIP() << "PostgreSQL: " << postgresUnavailableReason().toStdString();
}

void EngineTest::TearDown() {
    currentEngine() = Engine::SQLite;
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Postgres ? "Postgres" : "SQLite";
}

std::optional<OwnPostgresServer> startOwnPostgresServer(QString* reason) {
    // scripts/pg-server prints the assignments scripts/test exports; DM_PG_WATCH stops the server
    // once this process is gone.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DM_PG_WATCH"), QString::number(QCoreApplication::applicationPid()));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DM_SOURCE_DIR "/scripts/pg-server"), {QStringLiteral("start")});
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *reason = QStringLiteral("no PostgreSQL server could be started (scripts/pg-server start): ") +
                  QString::fromUtf8(p.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return parseAssignments(QString::fromUtf8(p.readAllStandardOutput()));
}
