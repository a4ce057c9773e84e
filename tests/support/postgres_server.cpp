#include "support/postgres_server.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <optional>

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

// The server of this program's own for the tests that share one, known to them as scripts/test's is:
// through the environment.
std::optional<PostgresServer> startShared() {
    const std::optional<OwnPostgresServer> own = startOwnPostgresServer(&g_reason);
    if (!own) return std::nullopt;
    qputenv("DM_PG_HOST", own->server.host.toUtf8());
    qputenv("DM_PG_PORT", QByteArray::number(own->server.port));
    qputenv("DM_PG_USER", own->server.user.toUtf8());
    qputenv("DM_PG_PASSWORD", own->server.password.toUtf8());
    return fromEnvironment();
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
            g_reason =
                QStringLiteral("no PostgreSQL server could start on this machine (scripts/test said why)");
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
    OwnPostgresServer own;
    own.server.passwordVariable = QStringLiteral("DM_PG_PASSWORD");
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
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
