// A statement's sums computed by the database at chosen levels: the same as the statement's rows
// summed one by one, in the statement's order, on each engine.
#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_engine.h"
#include "query_fixture.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"
#include "statements/statement_summary_query.h"
#include "support/build_paths.h"
#include "support/qt_app.h"

namespace {

using L = SummaryLevel;

// Movements over three months, groups 1 and 2 and the account without a group, four cost objects
// (300 sorts first by its classification though its code is the highest), a payment split over two
// allocations, ten movements of 0.10 that binary doubles do not sum to 1.00, and in account 20 a
// movement without a cost object beside one of cost object 0, which the statement prints alike.
void movements(const QueryFixture& f) {
    f.exec(QStringLiteral("INSERT INTO kavel_ger.objeto_custo VALUES (300, 'DIRETORIA', NULL, '0.9', 1)"));
    // The first argument is the movement's number, which later tests use to pick a row to spoil.
    // The dates run over January to March 2024, so the month level has three values to keep apart.
    f.movimento(1, QStringLiteral("2024-01-09"), 1, 1, 120.35, 10, 200);
    // The one date here with a time of day: it has to count as February like the plain dates.
    f.movimento(2, QStringLiteral("2024-02-08 10:30:00"), 1, 1, 80.10, 10, 300);
    f.movimento(3, QStringLiteral("2024-03-07"), 2, 1, 55.55, 20, 100);
    f.movimento(4, QStringLiteral("2024-01-06"), 1, 1, 19.99, 30, QVariant());
    f.movimento(5, QStringLiteral("2024-02-05"), 1, 1, 7.01, 10, 110);
    // Falls on the last day of the first test's period, so the end date itself is exercised.
    f.movimento(6, QStringLiteral("2024-03-31"), 2, 1, 1000.00, 20, QVariant());
    f.movimento(7, QStringLiteral("2024-01-15"), 1, 1, 3.33, 11, 100);
    f.movimento(8, QStringLiteral("2024-03-20"), 2, 1, 4.44, 20, 0);
    // Numbers 20 to 29 on days 10 to 19, the months taking turns: i = 4 gives 2024-02-14. January
    // gets four of the movements, February and March three each, so the 0.10 amounts add up within
    // a month as well as across months.
    for (int i = 0; i < 10; ++i)
        f.movimento(20 + i, QStringLiteral("2024-0%1-1%2").arg(1 + i % 3).arg(i % 10), 1, 1, 0.10, 10, 100);
    tituloPago(f, 1, 855.70, QStringLiteral("2024-02-20"), 33.15, 1.25, 0, 0.40);
    // The two allocations make up the whole title: 256.71 + 598.99 = 855.70. They share account 10
    // and differ in cost object, so the title stays in one sum by account and splits by cost
    // object.
    rateio(f, 1, 10, 100, 256.71);
    rateio(f, 1, 10, 300, 598.99);
    tituloRecebido(f, 2, 200, QStringLiteral("2024-03-02"), 410.90, 0, 0, 10.45);
}

// Pairs a statement's text, which the database sums, with the setup that reads the same statement
// row by row. Both members must name the same statement, or the two sides of a comparison have
// nothing in common. The text is held as a function, so it is asked for when a test runs and not
// while the table is initialised.
struct SummedStatement {
    const char* name;
    const db::Statement& (*statement)();
    QuerySetup setup;
};
const SummedStatement kSummedStatements[] = {{"cash", cashStatementQuery, setupCashStatementQuery},
                                             {"accrual", accrualStatementQuery, setupAccrualStatementQuery}};

}  // namespace

DM_ENGINE_SUITE(StatementSummaryQueryTest);

// Each statement is read once and its rows are summed here for every level set; the database then
// sums the same filter by itself. The vectors are compared element by element, so a missing sum,
// an extra one or a different order fails as a wrong amount does.
TEST_P(StatementSummaryQueryTest, SumsAtEachLevelAreTheStatementsRowsSummedInTheStatementsOrder) {
    QueryFixture f;
    movements(f);
    StatementFilter filter;
    // Starts a month before the first movement, so the period holds a month with nothing to sum.
    filter.inicio = QDate(2023, 12, 1);
    filter.fim = QDate(2024, 3, 31);
    // Month appears after other levels and alone, where the sums cut across groups. The empty set
    // has no level to divide by and compares the statement's total.
    const std::vector<std::vector<SummaryLevel>> levelSets = {
        {L::Group},           {L::Group, L::Account, L::CostObject},
        {L::Group, L::Month}, {L::Group, L::Account, L::Month},
        {L::Month},           {}};
    for (const SummedStatement& s : kSummedStatements) {
        const std::vector<StatementRow> rows = f.run(filter, s.setup);
        // Guards the comparison: with no rows read, empty sums on both sides would agree and prove
        // nothing.
        ASSERT_GT(rows.size(), 15u) << s.name;
        for (const std::vector<SummaryLevel>& levels : levelSets) {
            // The empty set is traced as -1, because front() may not be called on an empty vector.
            SCOPED_TRACE(testing::Message() << s.name << ", " << levels.size() << " levels, first "
                                            << (levels.empty() ? -1 : int(levels.front())));
            const StatementSummaryQuery summary(s.statement(), levels);
            const std::vector<SumRow> expected = summedHere(rows, levels);
            EXPECT_EQ(summedByTheDatabase(summary, filter), expected);
        }
    }
    // The printed summaries are these levels of each statement.
    EXPECT_EQ(printedSummary(StatementKind::Cash, false).levels(), std::vector<SummaryLevel>{L::Group});
    EXPECT_EQ(printedSummary(StatementKind::Accrual, true).levels(),
              (std::vector<SummaryLevel>{L::Group, L::Account, L::CostObject}));
    // A summary has to check the stored values on SQLite as its statement does, or it could add up
    // a value the rows refuse.
    EXPECT_EQ(printedSummary(StatementKind::Accrual, true).statement().sqliteChecks,
              accrualStatementQuery().sqliteChecks);
}

TEST_P(StatementSummaryQueryTest, ANarrowFilterSumsOnlyItsRows) {
    QueryFixture f;
    movements(f);
    StatementFilter filter;
    filter.inicio = QDate(2024, 2, 1);
    // 2024 is a leap year, so the 29th is the last day of February.
    filter.fim = QDate(2024, 2, 29);
    filter.grupo = 1;
    const StatementSummaryQuery summary(cashStatementQuery(), {L::Group, L::Account, L::CostObject});
    const std::vector<SumRow> got = summedByTheDatabase(summary, filter);
    // The run without a setup has to read the cash statement, since the summary beside it is built
    // on that one.
    EXPECT_EQ(got, summedHere(f.run(filter), summary.levels()));
    // Without this the loop below would pass over an empty result.
    ASSERT_FALSE(got.empty());
    // The key's parts follow the order of the levels, so the first one is the group.
    for (const SumRow& r : got) EXPECT_EQ(r.key.first(), QStringLiteral("1"));
}

// The stand-in's loosely typed tables: a value the reading of the statement's rows refuses stops the
// sums with the same words, at every level.
TEST(StatementSummaryOnSqlite, AValueTheRowsCannotBeReadWithStopsTheSums) {
    // One stored value spoiled by an update, and a fragment of the message that both ways of
    // reading must give.
    struct Case {
        const char* what;
        const char* update;
        const char* message;
    };
    // SQLite keeps a text it cannot convert as text, and reads 9e999, beyond the range of a
    // double, as infinity. So these updates succeed and the failure comes only when the value is
    // read.
    const Case cases[] = {
        {"a text amount",
         "UPDATE kavel_fin.movimento_bancario SET valor = 'abc' WHERE sequencial_movimento_bancario = 1",
         "ORA-01722: invalid number"},
        {"an infinite amount",
         "UPDATE kavel_fin.movimento_bancario SET valor = 9e999 WHERE sequencial_movimento_bancario = 1",
         "ultrapassa o maior valor"},
        {"a settlement date shown that is no date",
         "UPDATE kavel_fin.titulo_pagar SET data_baixa = 'ontem' WHERE sequencial_titulo_pagar = 1",
         "ORA-01858"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so that the value spoiled by the one before is gone.
        QueryFixture f;
        // The movement and the title both carry number 1, the rows the updates look for; an update
        // that met no row would leave nothing to fail.
        f.movimento(1, QStringLiteral("2024-01-10"), 1, 1, 10, 10, 100);
        tituloPago(f, 1, 40, QStringLiteral("2024-01-15"), 40);
        rateio(f, 1, 10, 100, 40);
        f.exec(QString::fromLatin1(c.update));
        // Returns the message of the failure, or a text that contains none of the expected
        // fragments, so a run that does not fail is caught by the same check. Other exception
        // types pass through to the test framework.
        auto failure = [](const std::function<void()>& run) {
            try {
                run();
            } catch (const core::Exception& e) {
                return e.message();
            }
            return QStringLiteral("(no failure)");
        };
        // The rows are read first, to show that the message expected of the sums is the one the
        // rows give.
        EXPECT_TRUE(failure([&f] { f.run(); }).contains(QString::fromUtf8(c.message)));
        for (bool detalharConta : {false, true}) {
            const QString message = failure([&] {
                summedByTheDatabase(printedSummary(StatementKind::Cash, detalharConta), StatementFilter());
            });
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        }
    }
}

// A database of the command line's demo generator, on each engine: the year's statement rows summed
// by the database at the printed lines' levels (readStatement holds them) and by month, as summed here.
TEST_P(StatementSummaryQueryTest, OnAGeneratedDemoDatabaseTheSumsAreTheRowsSummed) {
    qtApp();
    QTemporaryDir dir;
    // Stays null on SQLite; the branches below tell the engines apart by it.
    std::unique_ptr<TempHostDb> server;
    QStringList target = {QStringLiteral("--out"), dir.filePath(QStringLiteral("demo"))};
    if (engine() == Engine::Postgres) {
        server = std::make_unique<TempHostDb>();
        if (!postgresServer()) GTEST_SKIP() << postgresUnavailableReason().toStdString();
        target = QStringList{QStringLiteral("--out")} + server->cliDatabaseArgs();
    }
    QProcess demo;
    demo.start(build_paths::demo(),
               target + QStringList{QStringLiteral("--movements"), QStringLiteral("3000"),
                                    QStringLiteral("--seed"), QStringLiteral("7")});
    // Waits up to five minutes. It is also false when the program could not start, so the exit
    // code below is read only from a program that ended.
    ASSERT_TRUE(demo.waitForFinished(300000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    const QString connection = server ? server->connectionName() : QStringLiteral("summary_demo");
    // On SQLite the second argument of target is the folder the generator has just filled.
    if (!server) db::sqlite::openFolder(connection, target.at(1));
    {
        // The inner scope ends this object before the connection is closed and removed below: Qt
        // wants no handle in use when a connection is removed.
        db::Database database;
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.attachHandle({connection, db::Session::defaultSession().name()});
        StatementFilter year;
        year.inicio = QDate(2024, 1, 1);
        year.fim = QDate(2024, 12, 31);
        for (const SummedStatement& s : kSummedStatements) {
            SCOPED_TRACE(s.name);
            const std::vector<StatementRow> rows = readStatement(year, s.setup);
            // Makes sure the generated year is large enough for the comparison to mean something.
            ASSERT_GT(rows.size(), 1000u);
            for (const std::vector<SummaryLevel>& levels :
                 {std::vector<SummaryLevel>{L::Group, L::Month},
                  std::vector<SummaryLevel>{L::Group, L::Account, L::CostObject, L::Month}}) {
                const StatementSummaryQuery summary(s.statement(), levels);
                EXPECT_EQ(summedByTheDatabase(summary, year), summedHere(rows, levels));
            }
        }
    }
    // Only the SQLite connection was opened by this test; the other one takes its name from the
    // server object and is left to it.
    if (!server) {
        // The false asks for the handle without reopening the connection. The temporary handle is
        // gone at the end of the statement, before the removal on the next line.
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
}
