#include "platform/db/postgres_engine.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "platform/core/error.h"

namespace db::postgres {

namespace {

QString errorText(const QSqlError& err) {
    return err.databaseText().isEmpty() ? err.text() : err.databaseText();
}

void run(QSqlDatabase& connection, const QString& sql) {
    QSqlQuery q(connection);
    if (!q.exec(sql)) throw core::DatabaseError(errorText(q.lastError()));
}

}  // namespace

ServerTarget parseServer(const QString& text) {
    const auto refuse = [&text] {
        return core::DatabaseError(
            QStringLiteral("\"%1\" is no PostgreSQL server: write HOST[:PORT]/DATABASE").arg(text));
    };
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == text.size() - 1) throw refuse();
    ServerTarget target;
    target.database = text.mid(slash + 1);
    QString hostPort = text.left(slash);
    QString port;
    if (hostPort.startsWith(QLatin1Char('['))) {
        const int close = hostPort.indexOf(QLatin1Char(']'));
        if (close < 0) throw refuse();
        const QString rest = hostPort.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':'))) throw refuse();
        port = rest.mid(1);
        if (rest.startsWith(QLatin1Char(':')) && port.isEmpty()) throw refuse();
        target.host = hostPort.mid(1, close - 1);
    } else {
        const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            port = hostPort.mid(colon + 1);
            if (port.isEmpty()) throw refuse();
            hostPort.truncate(colon);
        }
        target.host = hostPort;
    }
    if (target.host.isEmpty()) throw refuse();
    if (!port.isEmpty()) {
        bool ok = false;
        target.port = port.toInt(&ok);
        if (!ok || target.port <= 0 || target.port > 65535) throw refuse();
    }
    return target;
}

void setTarget(QSqlDatabase& connection, const ServerTarget& target) {
    connection.setHostName(target.host);
    if (target.port > 0) connection.setPort(target.port);
    connection.setDatabaseName(target.database);
}

void prepareConnection(QSqlDatabase& connection) {
    connection.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    QSqlQuery q(connection);
    if (!q.exec(QStringLiteral("SELECT to_regclass('pg_temp.clausula_in') IS NOT NULL")))
        throw core::DatabaseError(errorText(q.lastError()));
    if (q.next() && q.value(0).toBool()) return;
    q.finish();
    // Each session writes its own lists: two users, or a user and a scheduled run, never read each
    // other's cost objects.
    run(connection, QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS clausula_in (chave numeric, "
                                   "numero numeric, caracter text, data timestamp)"));
    run(connection,
        QStringLiteral("CREATE INDEX IF NOT EXISTS clausula_in_chave ON pg_temp.clausula_in (chave)"));
}

QSqlDatabase openServer(const QString& connectionName, const QString& server, const QString& user,
                        const QString& password) {
    const ServerTarget target = parseServer(server);
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    if (!c.isValid()) {
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw core::DatabaseError(QStringLiteral("The Qt SQL driver QPSQL is not installed here"));
    }
    setTarget(c, target);
    c.setUserName(user);
    c.setPassword(password);
    if (!c.open()) {
        const QString text = errorText(c.lastError()).trimmed();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw core::DatabaseError(text);
    }
    try {
        prepareConnection(c);
    } catch (...) {
        c.close();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    return c;
}

void setSessionCompany(QSqlDatabase& connection, double company) {
    prepareConnection(connection);
    QSqlQuery q(connection);
    q.prepare(QStringLiteral("SELECT kavel.pkg_kavel_set_empresa(CAST(? AS numeric))"));
    q.addBindValue(company);
    if (!q.exec()) throw core::DatabaseError(errorText(q.lastError()));
}

}  // namespace db::postgres
