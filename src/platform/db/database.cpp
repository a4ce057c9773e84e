#include "platform/db/database.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

#include "platform/core/error.h"
#include "platform/db/postgres_engine.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_engine.h"

namespace db {

Session& Session::defaultSession() {
    static Session session(QStringLiteral("Default"));
    return session;
}

Database* Session::findDatabase(const QString& databaseName) const {
    for (Database* d : databases_)
        if (d->databaseName().compare(databaseName, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

Database& Session::database(const QString& databaseName) const {
    Database* d = findDatabase(databaseName);
    if (!d) throw core::DatabaseError(QStringLiteral("Unknown database: %1").arg(databaseName));
    return *d;
}

void Session::add(Database* database) {
    databases_.push_back(database);
}

void Session::remove(Database* database) {
    std::erase(databases_, database);
}

Database::Database(QObject* parent) : QObject(parent) {
    Session::defaultSession().add(this);
}

Database::~Database() {
    closeDatasets();
    for (Query* q : datasets_) q->database_ = nullptr;
    close();
    Session::defaultSession().remove(this);
}

void Database::setDatabaseName(const QString& name) {
    databaseName_ = name;
}

void Database::setParamsText(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\n"));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    params_ = lines;
}

std::optional<QString> Database::param(const QString& name) const {
    for (const QString& line : params_) {
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.compare(name, Qt::CaseInsensitive) == 0) return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return std::nullopt;
}

void Database::attachHandle(const HostHandle& handle) {
    if (handle.sessionName != Session::defaultSession().name())
        throw core::DatabaseError(QStringLiteral("Database handle owned by a different session"));
    if (!QSqlDatabase::contains(handle.connectionName))
        throw core::DatabaseError(QStringLiteral("Invalid database handle"));
    close();
    attached_ = true;
    hostConnection_ = handle.connectionName;
}

void Database::detachHandle() {
    attached_ = false;
    hostConnection_.clear();
}

bool Database::connected() const {
    if (attached_) return true;
    return !ownConnection_.isEmpty() && QSqlDatabase::database(ownConnection_, false).isOpen();
}

void Database::close() {
    if (attached_) {
        detachHandle();
        return;
    }
    if (!ownConnection_.isEmpty()) {
        const QString name = ownConnection_;
        ownConnection_.clear();
        {
            QSqlDatabase c = QSqlDatabase::database(name, false);
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

void Database::closeDatasets() {
    // Closing may run handlers that close further datasets: walk a copy, last opened first.
    const std::vector<Query*> open = datasets_;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (std::find(datasets_.begin(), datasets_.end(), *it) != datasets_.end()) (*it)->close();
    }
}

QSqlDatabase Database::connection() {
    if (attached_) {
        QSqlDatabase c = QSqlDatabase::database(hostConnection_, false);
        if (!c.isValid() || !c.isOpen())
            throw core::DatabaseError(QStringLiteral("The host's database connection is closed"));
        if (dialectOf(c) == Dialect::SQLite) sqlite::prepareConnection(c);
        if (dialectOf(c) == Dialect::Postgres) postgres::prepareConnection(c);
        return c;
    }
    if (ownConnection_.isEmpty()) openOwnConnection();
    return QSqlDatabase::database(ownConnection_, false);
}

Dialect Database::dialect() {
    if (attached_) return dialectOf(QSqlDatabase::database(hostConnection_, false));
    if (!ownConnection_.isEmpty()) return dialectOf(QSqlDatabase::database(ownConnection_, false));
    return dialectOfDriver(driverName_);
}

void Database::openOwnConnection() {
    const QString name = QStringLiteral("dm_own_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(driverName_, name);
        const QString server = param(QStringLiteral("SERVER NAME")).value_or(QString());
        if (driverName_ == QLatin1String("QSQLITE")) {
            c.setDatabaseName(sqlite::mainFileOf(server));
        } else if (dialectOfDriver(driverName_) == Dialect::Postgres) {
            postgres::setTarget(c, postgres::parseServer(server));
            c.setUserName(param(QStringLiteral("USER NAME")).value_or(QString()));
            c.setPassword(param(QStringLiteral("PASSWORD")).value_or(QString()));
        } else {
            c.setDatabaseName(server);
            c.setUserName(param(QStringLiteral("USER NAME")).value_or(QString()));
            c.setPassword(param(QStringLiteral("PASSWORD")).value_or(QString()));
        }
        if (!c.open()) {
            const QSqlError err = c.lastError();
            const QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
            c = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw core::DatabaseError(text);
        }
        if (driverName_ == QLatin1String("QSQLITE")) {
            sqlite::prepareConnection(c);
            sqlite::setSessionUser(c, param(QStringLiteral("USER NAME")).value_or(QString()));
        } else if (dialectOfDriver(driverName_) == Dialect::Postgres) {
            postgres::prepareConnection(c);
        }
    }
    ownConnection_ = name;
    // The connection stays open even when the handler fails; it does not run again for it.
    if (onAfterConnect) onAfterConnect(*this);
}

void Database::addDataset(Query* query) {
    if (std::find(datasets_.begin(), datasets_.end(), query) == datasets_.end()) datasets_.push_back(query);
}

void Database::removeDataset(Query* query) {
    std::erase(datasets_, query);
}

Dialect dialectOfDriver(const QString& driver) {
    if (driver == QLatin1String("QSQLITE")) return Dialect::SQLite;
    if (driver == QLatin1String("QPSQL")) return Dialect::Postgres;
    return Dialect::Oracle;
}

Dialect dialectOf(const QSqlDatabase& connection) {
    return dialectOfDriver(connection.driverName());
}

}  // namespace db
