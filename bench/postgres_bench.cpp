// The cash statement's query on PostgreSQL beside the embedded engine, on the same demo data: the
// time to open the statement and read every row, the best of three runs on each engine, and the
// ratio. The server is a throw-away one (scripts/pg-server) unless DM_PG_HOST, DM_PG_PORT, DM_PG_USER
// and DM_PG_PASSWORD name one; the SQLite demo database is made on first use under the build folder.
//   postgres_bench [MOVEMENTS]            (100000 unless given)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

#include "data/shared_routines.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/postgres_engine.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_engine.h"
#include "statements/cash_statement_query.h"

namespace {

// Prepares the same demo data in a SQLite folder and in a PostgreSQL database, then times one
// query on each. main makes whatever data is absent, opens one named connection per engine and
// hands each name to best, which attaches it under the database name Data_Base. cashStatement
// knows only that name, so the same query code runs on both engines. Connections must be open
// before best is called, and a server started here is stopped after the figures are printed.
QString tool(const QString& relative) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(relative);
}

// Runs the demo generator and waits without a time limit; a generator that cannot start or exits
// non-zero ends in an exception. The seed is fixed at 5, so both engines are filled from the same
// seed and movement count. Its error output goes straight to this program's.
void makeDemo(const QStringList& target, long movements) {
    QProcess demo;
    demo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    demo.start(tool(QStringLiteral("../apps/demonstrativo-demo")),
               QStringList{QStringLiteral("--out")} + target +
                   QStringList{QStringLiteral("--movements"), QString::number(movements),
                               QStringLiteral("--seed"), QStringLiteral("5")});
    if (!demo.waitForFinished(-1) || demo.exitCode() != 0)
        throw core::Exception(QStringLiteral("the demo database could not be made"));
}

// Reads the whole year's cash statement of every cost object, as the report does: rows and milliseconds.
std::pair<long, qint64> cashStatement() {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    setupCashStatementQuery(q);
    for (const char* n : {"empresa", "grupo", "empenho", "CODIGO_OBJETO_CUSTO"})
        q.paramByName(QString::fromLatin1(n)).setAsFloat(0);
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(core::toDateTime(QDate(2024, 1, 1)));
    q.paramByName(QStringLiteral("data_final")).setAsDate(core::toDateTime(QDate(2024, 12, 31)));
    // All five classes get their letter, the same set data_path_bench passes as R,D,C,A,P.
    const std::pair<const char*, const char*> classes[] = {
        {"despesa", "D"}, {"receita", "R"}, {"tipo_custo", "C"}, {"ativo", "A"}, {"passivo", "P"}};
    for (const auto& [name, letter] : classes)
        q.paramByName(QString::fromLatin1(name)).setAsString(QString::fromLatin1(letter));
    q.paramByName(QStringLiteral("incluir_filhos")).setAsString(QStringLiteral("N"));
    DeleteClausulaIn(1);
    DeleteClausulaIn(2);
    q.setUniDirectional(true);
    // Starts after the parameters are set, so the figure covers only the opening and the reading
    // of rows.
    QElapsedTimer timer;
    timer.start();
    long rows = 0;
    for (q.open(); !q.eof(); q.next()) {
        ++rows;
        // The value is dropped; fetching it puts the cost of reading a column into the time of
        // each row.
        q.value(q.fieldIndex(QStringLiteral("VALOR")));
    }
    return {rows, timer.elapsed()};
}

// The best of three runs on the named connection.
std::pair<long, qint64> best(const QString& connection) {
    db::Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    // Ties Data_Base, the name cashStatement gives its query, to the connection being measured.
    database.attachHandle({connection, db::Session::defaultSession().name()});
    // -1 marks that no run has been kept yet. Runs of 40, 35 and 38 ms leave 35, with the row
    // count of that same run; a tie keeps the earlier one.
    std::pair<long, qint64> result{0, -1};
    for (int i = 0; i < 3; ++i) {
        const auto run = cashStatement();
        if (result.second < 0 || run.second < result.second) result = run;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atol yields 0 for text that is not a number, so such an argument ends in the usage message
    // and exit code 2.
    const long movements = argc > 1 ? std::atol(argv[1]) : 100000;
    if (movements <= 0) {
        std::fprintf(stderr, "usage: postgres_bench [MOVEMENTS]\n");
        return 2;
    }
    try {
        const QString folder =
            QDir(tool(QStringLiteral("bench-data"))).filePath(QStringLiteral("demo-%1").arg(movements));
        if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kavel.db")))) {
            std::printf("making the SQLite demo database of %ld movements in %s\n", movements,
                        qPrintable(folder));
            makeDemo({folder}, movements);
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QString serverDir;
        // The port alone decides whether a server is started. When it is set, host, user and
        // password are taken from the environment as they are, empty if unset.
        if (!env.contains(QStringLiteral("DM_PG_PORT"))) {
            QProcess start;
            QProcessEnvironment startEnv = env;
            startEnv.insert(QStringLiteral("DM_PG_WATCH"),
                            QString::number(QCoreApplication::applicationPid()));
            start.setProcessEnvironment(startEnv);
            start.start(QStringLiteral(DM_SOURCE_DIR "/scripts/pg-server"), {QStringLiteral("start")});
            if (!start.waitForFinished(-1) || start.exitCode() != 0)
                throw core::Exception(QStringLiteral("no PostgreSQL server started: ") +
                                      QString::fromUtf8(start.readAllStandardError()));
            // The script's output is read as NAME=value lines. Only the first equals sign splits,
            // so a value of a=b stays whole; an empty line has no name and is skipped.
            for (const QString& line :
                 QString::fromUtf8(start.readAllStandardOutput()).split(QLatin1Char('\n'))) {
                const QString name = line.section(QLatin1Char('='), 0, 0);
                if (!name.isEmpty()) env.insert(name, line.section(QLatin1Char('='), 1));
            }
            // Stays empty when the server was named from outside, which is what later keeps this
            // run from stopping it.
            serverDir = env.value(QStringLiteral("DM_PG_DIR"));
        }
        const QString server = QStringLiteral("%1:%2/").arg(env.value(QStringLiteral("DM_PG_HOST")),
                                                            env.value(QStringLiteral("DM_PG_PORT")));
        const QString user = env.value(QStringLiteral("DM_PG_USER"));
        const QString password = env.value(QStringLiteral("DM_PG_PASSWORD"));
        // The generator is given the name of this variable, not the password, and inherits the
        // variable, so it must be set before makeDemo runs.
        qputenv("DM_BENCH_PG_PASSWORD", password.toUtf8());
        // Lower case matters: PostgreSQL folds an unquoted name to lower case, and the lookup in
        // pg_database compares exactly.
        const QString database = QStringLiteral("dm_bench_%1").arg(movements);
        {
            // Connects to the postgres database because the bench's own may not exist yet. The
            // enclosing block destroys the handles and queries before their connections are
            // removed by name.
            QSqlDatabase admin = db::postgres::openServer(
                QStringLiteral("admin"), server + QStringLiteral("postgres"), user, password);
            QSqlQuery q(admin);
            q.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(database));
            const bool exists = q.next();
            // Releases the lookup's result before the same query object runs CREATE DATABASE.
            q.finish();
            if (!exists) {
                std::printf("making the PostgreSQL demo database of %ld movements\n", movements);
                if (!q.exec(QStringLiteral("CREATE DATABASE %1").arg(database)))
                    throw core::DatabaseError(q.lastError().text());
                makeDemo({QStringLiteral("--driver"), QStringLiteral("QPSQL"), QStringLiteral("--server"),
                          server + database, QStringLiteral("--user"), user, QStringLiteral("--password-env"),
                          QStringLiteral("DM_BENCH_PG_PASSWORD")},
                         movements);
                // VACUUM works on the connected database, so the new one needs its own connection.
                // ANALYZE gives the planner statistics on the freshly loaded tables; without it
                // the timing could depend on whether autovacuum had got there.
                QSqlDatabase fresh =
                    db::postgres::openServer(QStringLiteral("analyze"), server + database, user, password);
                QSqlQuery(fresh).exec(QStringLiteral("VACUUM ANALYZE"));
                fresh.close();
            }
            admin.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("admin"));
        // This connection exists only when the database was just created; removing an unknown name
        // does nothing.
        QSqlDatabase::removeDatabase(QStringLiteral("analyze"));

        db::sqlite::openFolder(QStringLiteral("sqlite"), folder);
        db::postgres::openServer(QStringLiteral("postgres"), server + database, user, password);
        const auto sqlite = best(QStringLiteral("sqlite"));
        const auto postgres = best(QStringLiteral("postgres"));
        std::printf("cash statement, %ld movements, whole year, every cost object (best of 3)\n", movements);
        std::printf("  SQLite      rows %7ld  open+read %6lld ms\n", sqlite.first,
                    static_cast<long long>(sqlite.second));
        std::printf("  PostgreSQL  rows %7ld  open+read %6lld ms\n", postgres.first,
                    static_cast<long long>(postgres.second));
        // The divisor is at least 1, so a SQLite time rounded to 0 ms does not divide by zero. 250
        // ms against 100 ms prints x2.50; above 1 means PostgreSQL was slower.
        std::printf("  PostgreSQL / SQLite  x%.2f\n",
                    static_cast<double>(postgres.second) / std::max<qint64>(1, sqlite.second));
        if (!serverDir.isEmpty())
            QProcess::execute(QStringLiteral(DM_SOURCE_DIR "/scripts/pg-server"),
                              {QStringLiteral("stop"), serverDir});
    } catch (const core::Exception& e) {
        std::fprintf(stderr, "postgres_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
