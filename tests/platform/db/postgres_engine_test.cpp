// The PostgreSQL engine under the module's queries: where a server database is, which text of a
// statement runs, and how values travel to the server and back.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSqlQuery>

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/postgres_engine.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "support/host_db.h"
#include "support/qt_app.h"

namespace {

TEST(PostgresServerText, HostPortAndDatabaseOrAClearRefusal) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: refused
        int port;
        const char* database;
    };
    const Case cases[] = {
        {"db.example.com:5433/erp", "db.example.com", 5433, "erp"},
        {"localhost/erp", "localhost", -1, "erp"},
        {"127.0.0.1:5432/kavel_prod", "127.0.0.1", 5432, "kavel_prod"},
        {"[::1]:6543/erp", "::1", 6543, "erp"},
        {"[::1]/erp", "::1", -1, "erp"},
        {"erp", nullptr, 0, nullptr},
        {"/erp", nullptr, 0, nullptr},
        {"host/", nullptr, 0, nullptr},
        {"host:/erp", nullptr, 0, nullptr},
        {"host:abc/erp", nullptr, 0, nullptr},
        {"host:70000/erp", nullptr, 0, nullptr},
        {"[::1/erp", nullptr, 0, nullptr},
        {"[::1]x/erp", nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        if (!c.host) {
            try {
                db::postgres::parseServer(text);
                ADD_FAILURE() << c.text << " accepted";
            } catch (const core::DatabaseError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("HOST[:PORT]/DATABASE"))) << c.text;
            }
            continue;
        }
        const db::postgres::ServerTarget t = db::postgres::parseServer(text);
        EXPECT_EQ(t.host, QString::fromLatin1(c.host)) << c.text;
        EXPECT_EQ(t.port, c.port) << c.text;
        EXPECT_EQ(t.database, QString::fromLatin1(c.database)) << c.text;
    }
}

TEST(PostgresDialect, TheDriverChoosesTheText) {
    EXPECT_EQ(db::dialectOfDriver(QStringLiteral("QPSQL")), db::Dialect::Postgres);
    EXPECT_EQ(db::dialectOfDriver(QStringLiteral("QSQLITE")), db::Dialect::SQLite);
    EXPECT_EQ(db::dialectOfDriver(QStringLiteral("QOCI")), db::Dialect::Oracle);
    EXPECT_EQ(db::dialectOfDriver(QStringLiteral("QODBC")), db::Dialect::Oracle);
}

// A host database on the test server with "Data_Base" attached to it.
class PostgresEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        currentEngine() = Engine::Postgres;
        if (!postgresServer()) GTEST_SKIP() << "PostgreSQL: " << postgresUnavailableReason().toStdString();
        host = std::make_unique<TempHostDb>();
        database = std::make_unique<db::Database>();
        database->setDatabaseName(QStringLiteral("Data_Base"));
        database->attachHandle({host->connectionName(), QStringLiteral("Default")});
    }
    void TearDown() override {
        database.reset();
        host.reset();
        currentEngine() = Engine::SQLite;
    }
    // The value one statement returns.
    QVariant scalar(const db::Statement& statement, const std::function<void(db::Query&)>& bind) {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setStatement(statement);
        bind(q);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    std::unique_ptr<TempHostDb> host;
    std::unique_ptr<db::Database> database;
};

TEST_F(PostgresEngine, AStatementWithoutAPostgresTextIsRefusedByName) {
    static const db::Statement onlyTwo = {"select 1 from dual", "select 1"};
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setStatement(onlyTwo);
    try {
        q.open();
        ADD_FAILURE() << "opened";
    } catch (const core::DatabaseError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("The statement has no text for the engine of the database \"Data_Base\""));
    }
    try {
        q.execSQL();
        ADD_FAILURE() << "executed";
    } catch (const core::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no text for the engine")));
    }
}

TEST_F(PostgresEngine, ValuesTravelAsTheHostsOracleTakesThem) {
    static const db::Statement echo = {
        "", "", "SELECT CAST(:v AS text) IS NULL, CAST(:d AS timestamp), CAST(:n AS numeric) * 3"};
    // A session in a zone far from UTC: a date is the wall clock written, not an instant moved.
    host->exec(QStringLiteral("SELECT set_config('TimeZone', 'America/Sao_Paulo', false)"));
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setStatement(echo);
    q.paramByName(QStringLiteral("v")).setAsString(QString());
    q.paramByName(QStringLiteral("d"))
        .setAsDateTime(core::toDateTime(QDateTime(QDate(2024, 1, 31), QTime(23, 30, 5), Qt::UTC)));
    q.paramByName(QStringLiteral("n")).setAsFloat(0.1);
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_TRUE(q.value(0).toBool()) << "an empty text is Null, as in Oracle";
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(23, 30, 5), Qt::UTC));
    EXPECT_EQ(q.value(2).toDouble(), 0.3) << "the decimal 0.1 times 3, not the double's";
}

TEST_F(PostgresEngine, TheCompanyAndTheWorkTableAreTheSessionsOwn) {
    static const db::Statement empresa = {"", "", "SELECT kavel.pkg_kavel_get_empresa()"};
    static const db::Statement lista = {"", "", "SELECT count(*) FROM pg_temp.clausula_in"};
    QSqlDatabase c = host->connection();
    db::postgres::setSessionCompany(c, 7);
    host->exec(QStringLiteral("INSERT INTO pg_temp.clausula_in (chave, numero) VALUES (1, 110)"));
    EXPECT_EQ(scalar(empresa, [](db::Query&) {}).toDouble(), 7.0);
    EXPECT_EQ(scalar(lista, [](db::Query&) {}).toLongLong(), 1);
    {
        QSqlDatabase other = host->openAnother(QStringLiteral("other_session"));
        database->detachHandle();
        database->attachHandle({QStringLiteral("other_session"), QStringLiteral("Default")});
        EXPECT_FALSE(scalar(empresa, [](db::Query&) {}).isValid()) << "no company set in this session";
        EXPECT_EQ(scalar(lista, [](db::Query&) {}).toLongLong(), 0);
        database->detachHandle();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other_session"));
}

}  // namespace
