/*
 * Gives each test a host database of its own, on SQLite or PostgreSQL according to the current
 * engine. On SQLite the schema is created in the object's folder; on PostgreSQL a database is
 * copied from a template that the first program to find it missing builds, and the destructor
 * drops the copy. The connection is registered with Qt under `name_`, and the methods look it up
 * by that name. Creating and dropping databases goes through short sessions on the server's
 * maintenance database.
 */
#include "support/host_db.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "data/host_database.h"
#include "platform/core/error.h"
#include "platform/db/postgres_engine.h"
#include "platform/db/sqlite_engine.h"

namespace {

// The template every test database is copied from: the schema is loaded once per server, and again
// under another name when the schema changes.
QString templateName() {
    // Worked out once per process. The 12 hex digits come from the hash of the schema's SQL, so a
    // changed schema looks for a template of another name and never copies an old one. The name is
    // lower case throughout, as PostgreSQL folds unquoted names while the lookup in `pg_database`
    // compares exactly.
    static const QString name =
        QStringLiteral("dm_host_template_") +
        QString::fromLatin1(
            QCryptographicHash::hash(QByteArray(host_database::postgresSchemaSql()), QCryptographicHash::Sha1)
                .toHex()
                .left(12));
    return name;
}

// `Id128` gives 32 hex digits without braces or hyphens, so after a prefix that starts with a
// letter the name can stand unquoted in SQL.
QString uniqueName(const char* prefix) {
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128);
}

// Turns a failed statement into an exception that carries the SQL, so that the steps of a longer
// job stop at the first failure.
void run(QSqlDatabase& c, const QString& sql) {
    QSqlQuery q(c);
    if (!q.exec(sql)) throw core::DatabaseError(q.lastError().text() + QStringLiteral(" in ") + sql);
}

// Runs `work` on a session of the server's maintenance database.
template <typename Work>
void withAdmin(Work work) {
    // A name of its own for each call, so that one session never replaces another in Qt's list of
    // connections.
    const QString name = uniqueName("dm_admin_");
    {
        // Another database than the ones being worked on, because PostgreSQL neither drops nor
        // renames the database a session is connected to. If opening fails, `openPostgres` has
        // already removed the name.
        QSqlDatabase admin = openPostgres(name, QStringLiteral("postgres"));
        try {
            work(admin);
        } catch (...) {
            // Closing the session also frees an advisory lock that `work` still held when it
            // threw, so other programs do not wait on it.
            admin.close();
            // The handle must let go of the connection before `removeDatabase`, which otherwise
            // warns that it is still in use. On the normal path the end of the inner block does
            // this.
            admin = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

QSqlDatabase openPostgres(const QString& connectionName, const QString& database) {
    const PostgresServer* server = postgresServer();
    if (!server) throw core::DatabaseError(postgresUnavailableReason());
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    c.setHostName(server->host);
    c.setPort(server->port);
    c.setUserName(server->user);
    c.setPassword(server->password);
    c.setDatabaseName(database);
    if (!c.open()) {
        // The text is copied first, since the next line gives up the handle it comes from.
        const QString error = c.lastError().text();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw core::DatabaseError(error);
    }
    return c;
}

QString createPostgresHostDatabase() {
    const QString name = uniqueName("dm_test_");
    withAdmin([&name](QSqlDatabase& admin) {
        // Test programs start at once: one of them makes the template, the others wait for it.
        run(admin, QStringLiteral("SELECT pg_advisory_lock(20)"));
        QSqlQuery exists(admin);
        exists.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(templateName()));
        if (!exists.next()) {
            // Built under a temporary name and renamed only when the schema is complete: a load
            // that stops halfway never leaves a database under the template's name for others to
            // copy.
            const QString building = uniqueName("dm_building_");
            run(admin, QStringLiteral("CREATE DATABASE %1").arg(building));
            const QString loader = uniqueName("dm_loader_");
            {
                // The loading session has to end before the rename, which PostgreSQL refuses while
                // anyone is connected to the database.
                QSqlDatabase c = openPostgres(loader, building);
                host_database::createPostgresSchema(c);
                c.close();
            }
            QSqlDatabase::removeDatabase(loader);
            run(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, templateName()));
        }
        exists.finish();
        run(admin, QStringLiteral("SELECT pg_advisory_unlock(20)"));
        // From PostgreSQL 15 on, copying the small template's files is faster than the default copy
        // block by block through the log. One server serves the process: its version is asked once.
        static const bool byFiles = [&admin] {
            // 15.0 reports 150000, hence the threshold. If the question fails, the result is false
            // and the default copy is used.
            QSqlQuery version(admin);
            return version.exec(QStringLiteral("SHOW server_version_num")) && version.next() &&
                   version.value(0).toInt() >= 150000;
        }();
        // Made after the advisory lock is released, so programs do not queue for their copies,
        // only for the making of the template.
        run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
                       .arg(name, templateName(), QLatin1String(byFiles ? " STRATEGY FILE_COPY" : "")));
    });
    return name;
}

// FORCE ends sessions still connected, such as one a test left open, which would otherwise make
// the drop fail. A database that is already gone is no error.
void dropPostgresHostDatabase(const QString& name) {
    withAdmin([&name](QSqlDatabase& admin) {
        run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    });
}

TempHostDb::TempHostDb()
    : engine_(currentEngine()),
      name_(QStringLiteral("test_") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    if (engine_ == Engine::SQLite) {
        host_database::createSchema(dir_.path(), host_database::Writes::Unsynced);
        host_database::writeUnsynced(db::sqlite::openFolder(name_, dir_.path()));
        return;
    }
    if (!postgresServer()) return;  // the engine's tests skip, saying why
    // `database_` is filled only here. Empty, it tells the destructor that there is nothing to
    // drop on a server.
    database_ = createPostgresHostDatabase();
    QSqlDatabase c = openPostgres(name_, database_);
    db::postgres::prepareConnection(c);
}

TempHostDb::~TempHostDb() {
    // `false` keeps Qt from opening the connection just to close it. The temporary handle dies
    // with the statement, before the name is removed.
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
    if (!database_.isEmpty()) {
        // An exception leaving a destructor would end the test program, so a failed drop is
        // reported as a test failure instead.
        try {
            dropPostgresHostDatabase(database_);
        } catch (const core::Exception& e) {
            ADD_FAILURE() << "dropping " << database_.toStdString() << ": " << e.message().toStdString();
        }
    }
}

QSqlDatabase TempHostDb::connection() const {
    return QSqlDatabase::database(name_, false);
}

// A second session on the same database, for tests that need two at once. The destructor removes
// only `name_`, not the name given here.
QSqlDatabase TempHostDb::openAnother(const QString& connectionName) const {
    if (engine_ == Engine::SQLite) return db::sqlite::openFolder(connectionName, dir_.path());
    QSqlDatabase c = openPostgres(connectionName, database_);
    db::postgres::prepareConnection(c);
    return c;
}

// Written as host:port/database, the form `cliDatabaseArgs` passes to `--server`; empty when there
// is no server.
QString TempHostDb::serverText() const {
    const PostgresServer* server = postgresServer();
    return server ? QStringLiteral("%1:%2/%3").arg(server->host).arg(server->port).arg(database_) : QString();
}

// The password itself stays off the command line: only the name of the environment variable that
// holds it is passed.
QStringList TempHostDb::cliDatabaseArgs() const {
    if (engine_ == Engine::SQLite) return {QStringLiteral("--db"), dir_.path()};
    const PostgresServer* server = postgresServer();
    return {QStringLiteral("--driver"),       QStringLiteral("QPSQL"),
            QStringLiteral("--server"),       serverText(),
            QStringLiteral("--user"),         server->user,
            QStringLiteral("--password-env"), server->passwordVariable};
}

// Both engines keep temporary tables in a schema of their own, but under different names.
QString TempHostDb::workTable() const {
    return engine_ == Engine::SQLite ? QStringLiteral("temp.clausula_in")
                                     : QStringLiteral("pg_temp.clausula_in");
}

// Makes a PostgreSQL timestamp read as text: midnight of 5 January 2024 gives 2024-01-05, and half
// past one that afternoon gives 2024-01-05 13:30:00. The single `arg` fills all four places of the
// column. On SQLite the column is used as it is.
QString TempHostDb::dateText(const QString& column) const {
    if (engine_ == Engine::SQLite) return column;
    return QStringLiteral(
               "CASE WHEN %1 = date_trunc('day', %1) THEN to_char(%1, 'YYYY-MM-DD') "
               "ELSE to_char(%1, 'YYYY-MM-DD HH24:MI:SS') END")
        .arg(column);
}

void TempHostDb::setSessionCompany(double company) const {
    QSqlDatabase c = connection();
    if (engine_ == Engine::SQLite)
        db::sqlite::setSessionCompany(c, company);
    else
        db::postgres::setSessionCompany(c, company);
}

// Returns nothing because ASSERT_TRUE needs a void function. A failure ends this call, not the
// test that made it.
void TempHostDb::exec(const QString& sql, const QVariantList& values) const {
    QSqlQuery q(connection());
    if (values.isEmpty()) {  // a server prepares no DDL: a statement without values runs as it is
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return;
    }
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    for (const QVariant& v : values) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

// Returns the first column of the first row. It has a result, so it cannot use ASSERT_TRUE: a
// failed statement or an empty result adds a failure and gives a null variant. An SQL NULL in the
// row also comes back null, but without a failure.
QVariant TempHostDb::scalar(const QString& sql, const QVariantList& values) const {
    QSqlQuery q(connection());
    if (!q.prepare(sql)) {
        ADD_FAILURE() << q.lastError().text().toStdString();
        return {};
    }
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << "no row from " << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}
