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

// A server of this program's own: scripts/pg-server prints the assignments scripts/test exports, and
// stops the server once this process is gone.
std::optional<PostgresServer> startOwn() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DM_PG_WATCH"), QString::number(QCoreApplication::applicationPid()));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DM_SOURCE_DIR "/scripts/pg-server"), {QStringLiteral("start")});
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        g_reason = QStringLiteral("no PostgreSQL server could be started (scripts/pg-server start): ") +
                   QString::fromUtf8(p.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) qputenv(line.left(eq).toUtf8().constData(), line.mid(eq + 1).toUtf8());
    }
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
        return startOwn();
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
