// What each engine must compute as the host's database does, through both statements' queries: each session's
// own work-table lists, money in decimal, dates by their value to the last day there is, an empty text taken
// for NULL, a division by zero that stops the statement, and values the host's typed columns could not hold.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_engine.h"
#include "query_fixture.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"
#include "support/build_paths.h"
#include "support/xlsx_reader.h"

namespace {

struct Statement {
    const char* name;
    QuerySetup setup;
};
const Statement kStatements[] = {{"cash", setupCashStatementQuery}, {"accrual", setupAccrualStatementQuery}};

StatementFilter withCostObjectList() {
    StatementFilter f;
    f.codigoObjetoCusto = 1;
    return f;
}

// The failure that stops reading the statement, or an empty text when it is read whole.
QString failureOf(QuerySetup setup) {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    setup(q);
    QueryFixture::bind(q, StatementFilter{});
    q.setUniDirectional(true);
    try {
        for (q.open(); !q.eof(); q.next()) {
        }
    } catch (const core::DatabaseError& e) {
        return e.message();
    }
    return QString();
}

struct CliRun {
    int status;
    QString err;
};

// A statement of the command line on the fixture's database, as a scheduled job runs it: the cash
// statement of January 2024 unless told.
CliRun statementRun(const QueryFixture& f, const QStringList& extra, const char* statement = "cash",
                    const char* from = "01/01/2024", const char* to = "31/01/2024") {
    QProcess p;
    p.start(build_paths::cli(),
            QStringList{QString::fromLatin1(statement)} + f.cliDatabaseArgs() +
                QStringList{QStringLiteral("--from"), QString::fromLatin1(from), QStringLiteral("--to"),
                            QString::fromLatin1(to), QStringLiteral("--company"), QStringLiteral("0"),
                            QStringLiteral("--classes"), QStringLiteral("R,D,C,A,P")} +
                extra);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}
CliRun cashStatement(const QueryFixture& f, const QStringList& extra) {
    return statementRun(f, extra);
}

// The OBJETO_CUSTO cell (the fifteenth) of every row of a statement CSV.
QStringList costObjectsOf(const QString& csv) {
    QFile file(csv);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << csv.toStdString();
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) lines.removeFirst();  // the header
    QStringList objects;
    for (const QString& line : lines) objects << line.section(QLatin1Char(','), 14, 14);
    return objects;
}

}  // namespace

DM_ENGINE_SUITE(WorkTable);
DM_ENGINE_SUITE(DecimalMoney);
DM_ENGINE_SUITE(DatesByValue);
DM_ENGINE_SUITE(EmptyText);
DM_ENGINE_SUITE(DivisionByZero);

// The embedded engine's loosely typed tables hold values the host's typed columns cannot.
class StoredValuesOnSqlite : public ::testing::Test {
  protected:
    StoredValuesOnSqlite() { currentEngine() = Engine::SQLite; }
};

// ---- Each session's own work-table lists ----

TEST_P(WorkTable, EachConnectionReadsOnlyItsOwnCostObjectList) {
    QueryFixture f;
    f.movimento(1, QStringLiteral("2024-01-10"), 1, 1, 10, 10, 110);
    f.movimento(2, QStringLiteral("2024-01-11"), 1, 1, 20, 10, 200);
    const QString second = QStringLiteral("second_user");
    {
        QSqlDatabase other = f.openAnother(second);
        listaObjetos({110});  // the first user's list, on the fixture's connection
        f.attach(second);
        listaObjetos({200});  // a second user on the same folder writes the same key
        for (const Statement& s : kStatements)
            EXPECT_EQ(f.brief(withCostObjectList(), s.setup), QStringList{"B|2|1|10|D|20.00|200 - PRODUCAO"})
                << s.name;
        f.attach(f.connectionName());
        for (const Statement& s : kStatements)
            EXPECT_EQ(f.brief(withCostObjectList(), s.setup), QStringList{"B|1|1|10|D|10.00|110 - ADM SETOR"})
                << s.name;
    }
    QSqlDatabase::removeDatabase(second);
}

// Two users' statements open at the same time, read row by row in turns: each reads its own list.
TEST_P(WorkTable, TwoStatementsOpenAtOnceOnTwoSessionsReadTheirOwnLists) {
    QueryFixture f;
    for (int i = 1; i <= 40; ++i)
        f.movimento(i, QStringLiteral("2024-01-10"), 1, 1, i, 10, i % 2 ? 110 : 200);
    const QString second = QStringLiteral("second_session");
    {
        QSqlDatabase other = f.openAnother(second);
        db::Database outra;
        outra.setDatabaseName(QStringLiteral("Outra"));
        outra.attachHandle({second, db::Session::defaultSession().name()});
        listaObjetos({110});  // on the fixture's session, through "Data_Base"; the other session's own:
        ASSERT_TRUE(QSqlQuery(other).exec(
            QStringLiteral("INSERT INTO %1clausula_in (chave, numero) VALUES (1, 200)")
                .arg(engine() == Engine::Postgres ? QStringLiteral("pg_temp.") : QStringLiteral("temp."))));

        db::Query a, b;
        a.setDatabaseName(QStringLiteral("Data_Base"));
        b.setDatabaseName(QStringLiteral("Outra"));
        for (db::Query* q : {&a, &b}) {
            setupCashStatementQuery(*q);
            QueryFixture::bind(*q, withCostObjectList());
            q->setUniDirectional(true);
            q->open();
        }
        QStringList readA, readB;
        while (!a.eof() || !b.eof()) {
            for (auto [q, read] : {std::pair{&a, &readA}, std::pair{&b, &readB}}) {
                if (q->eof()) continue;
                *read << q->fieldByName(QStringLiteral("OBJETO_CUSTO")).asString();
                q->next();
            }
        }
        EXPECT_EQ(readA, QStringList(20, QStringLiteral("110 - ADM SETOR")));
        EXPECT_EQ(readB, QStringList(20, QStringLiteral("200 - PRODUCAO")));
        a.close();
        b.close();
        outra.detachHandle();
    }
    QSqlDatabase::removeDatabase(second);
}

TEST_P(WorkTable, AScheduledRunInAnotherProcessLeavesThisSessionsListAlone) {
    QueryFixture f;
    f.movimento(1, QStringLiteral("2024-01-10"), 1, 1, 10, 10, 110);
    f.movimento(2, QStringLiteral("2024-01-11"), 1, 1, 20, 10, 200);
    f.movimento(3, QStringLiteral("2024-01-12"), 1, 1, 30, 10, 200);
    listaObjetos({110});

    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("b.csv"));
    const CliRun run = cashStatement(
        f, {QStringLiteral("--cost-objects"), QStringLiteral("200"), QStringLiteral("--csv"), csv});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(costObjectsOf(csv), QStringList({"200 - PRODUCAO", "200 - PRODUCAO"}));

    EXPECT_EQ(f.brief(withCostObjectList()), QStringList{"B|1|1|10|D|10.00|110 - ADM SETOR"});
}

// ---- Money in decimal ----

// A payable title allocated to two cost objects and paid, with a surcharge of the same amount: its
// payment (cash statement) and its surcharge (both statements) are split over the allocations, each
// share rounded to the cent on its own. Every case falls on half a cent, where binary doubles or
// SQLite's own round() round the wrong way.
TEST_P(DecimalMoney, HalfCentTiesRoundAwayFromZeroInBothStatements) {
    struct Case {
        double titulo;
        double rateio100, rateio200;  // 0: no second allocation
        double pago;
        const char *parte100, *parte200;
    };
    const Case cases[] = {
        {855.70, 256.71, 598.99, 33.15, "9.95", "23.21"},
        {100, 100, 0, 2.675, "2.68", nullptr},
        {100, 100, 0, 1.005, "1.01", nullptr},
        {1234.5678, 1234.5678, 0, 12.345, "12.35", nullptr},
        {10, 2.5, 7.5, 0.18, "0.05", "0.14"},
        {3, 1, 2, 0.045, "0.02", "0.03"},
        {2000000000000.0, 600000000000.0, 1400000000000.0, 1000000000000.05, "300000000000.02",
         "700000000000.04"},
        {493827156049.38, 246913578024.69, 246913578024.69, 246913578024.69, "123456789012.35",
         "123456789012.35"},
    };
    QueryFixture f;
    QStringList cash, accrual;
    int seq = 0;
    for (const Case& k : cases) {
        ++seq;
        tituloPago(f, seq, k.titulo, QStringLiteral("2024-01-15"), k.pago, k.pago);
        rateio(f, seq, 10, 100, k.rateio100);
        if (k.rateio200 != 0) rateio(f, seq, 10, 200, k.rateio200);
        const std::pair<const char*, const char*> parts[] = {{k.parte100, "100 - ADMINISTRACAO"},
                                                             {k.parte200, "200 - PRODUCAO"}};
        for (const auto& [parte, objeto] : parts) {
            if (!parte) continue;
            const QString row = QStringLiteral("P|%1|1|%2|D|%3|%4").arg(seq);
            cash << row.arg(10).arg(QString::fromLatin1(parte), QString::fromLatin1(objeto));  // payment
            cash << row.arg(11).arg(QString::fromLatin1(parte), QString::fromLatin1(objeto));  // surcharge
            accrual << row.arg(11).arg(QString::fromLatin1(parte), QString::fromLatin1(objeto));
        }
    }
    EXPECT_EQ(sorted(f.brief()), sorted(cash));
    EXPECT_EQ(sorted(f.brief({}, setupAccrualStatementQuery)), sorted(accrual));
}

// ---- Dates by their value ----

TEST_P(DatesByValue, EveryStoredFormAtMidnightOfTheLastDayIsInAndAnyLaterTimeIsOut) {
    const std::pair<const char*, bool> forms[] = {
        {"2024-01-31", true},           {"2024-01-31 00:00:00", true},
        {"2024-01-31T00:00:00", true},  {"2024-01-31 00:00:00.000", true},
        {"2024-01-31T00:00", true},     {"2024-01-01T08:00:00", true},
        {"2024-01-31T00:00:01", false}, {"2024-01-31 00:00:00.001", false},
        {"2024-02-01", false},          {"2023-12-31T23:59:59", false},
    };
    QueryFixture f;
    QStringList in;
    int seq = 0;
    for (const auto& [data, listed] : forms) {
        ++seq;
        f.movimento(seq, QString::fromLatin1(data), 1, 1, seq, 10, 100);
        if (listed) in << QStringLiteral("B|%1|1|10|D|%2.00|100 - ADMINISTRACAO").arg(seq).arg(seq);
    }
    // A payment (cash) and a receivable title's emission (accrual) stored with a 'T'.
    tituloPago(f, 1, 40, QStringLiteral("2024-01-31T00:00:00"), 40);
    rateio(f, 1, 10, 100, 40);
    f.insert(QStringLiteral("kavel_fin.titulo_receber"),
             {{"sequencial_titulo_receber", 1},
              {"codigo_cliente", 1},
              {"codigo_empresa", 1},
              {"numero_titulo", QStringLiteral("DUP-1")},
              {"data_emissao", QStringLiteral("2024-01-31T00:00:00")},
              {"codigo_empenho", 20},
              {"codigo_objeto_custo", 100},
              {"valor", 70},
              {"origem", QStringLiteral("M")}});
    EXPECT_EQ(sorted(f.brief()), sorted(in + QStringList{"P|1|1|10|D|40.00|100 - ADMINISTRACAO"}));
    EXPECT_EQ(sorted(f.brief({}, setupAccrualStatementQuery)),
              sorted(in + QStringList{"R|1|2|20|C|70.00|100 - ADMINISTRACAO"}));
    for (const StatementRow& r : f.run()) {
        if (r.chave == 3) {
            EXPECT_EQ(r.data, QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
        }
    }
}

TEST_P(DatesByValue, MovementsOfOneDayAreInTheOrderOfTheirTimes) {
    QueryFixture f;
    // As text ' ' sorts before 'T': 10:00 would come first.
    f.movimento(1, QStringLiteral("2024-01-15 10:00:00"), 1, 1, 1, 10, 100);
    f.movimento(2, QStringLiteral("2024-01-15T09:00:00"), 1, 1, 2, 10, 100);
    f.movimento(3, QStringLiteral("2024-01-15 09:30"), 1, 1, 3, 10, 100);
    for (const Statement& s : kStatements) {
        QStringList keys;
        for (const StatementRow& r : f.run({}, s.setup)) keys << QString::number(r.chave);
        EXPECT_EQ(keys, QStringList({"2", "3", "1"})) << s.name;
    }
}

TEST_P(DatesByValue, APeriodFromTheFirstDayThereIsToTheLastTakesEveryMovement) {
    QueryFixture f;
    f.movimento(1, QStringLiteral("0001-01-01"), 1, 1, 1, 10, 100);
    f.movimento(2, QStringLiteral("2024-01-10"), 1, 1, 2, 10, 100);
    f.movimento(3, QStringLiteral("9999-12-31"), 1, 1, 3, 10, 100);
    f.movimento(4, QStringLiteral("9999-12-31 10:00:00"), 1, 1, 4, 10, 100);  // after its midnight
    StatementFilter whole;
    whole.inicio = QDate(1, 1, 1);
    whole.fim = QDate(9999, 12, 31);
    StatementFilter noEnd;  // the usual "no end" of a filter
    noEnd.fim = QDate(9999, 12, 31);
    for (const Statement& s : kStatements) {
        QStringList keys;
        for (const StatementRow& r : f.run(whole, s.setup)) keys << QString::number(r.chave);
        EXPECT_EQ(sorted(keys), QStringList({"1", "2", "3"})) << s.name;
        keys.clear();
        for (const StatementRow& r : f.run(noEnd, s.setup)) keys << QString::number(r.chave);
        EXPECT_EQ(sorted(keys), QStringList({"2", "3"})) << s.name;
    }
    // The same through the command line's date options, as a user types them.
    QTemporaryDir out;
    for (const char* statement : {"cash", "accrual"}) {
        const QString csv = out.filePath(QStringLiteral("%1.csv").arg(QString::fromLatin1(statement)));
        const CliRun run =
            statementRun(f, {QStringLiteral("--csv"), csv}, statement, "01/01/0001", "31/12/9999");
        ASSERT_EQ(run.status, 0) << statement << ": " << run.err.toStdString();
        EXPECT_EQ(fileContents(csv).count('\n'), 4) << statement << ": the heading and three movements";
    }
}

// ---- Values the host's typed columns cannot hold stop the statement ----

TEST_F(StoredValuesOnSqlite, AValueItsColumnCannotHoldStopsEveryOutputOfBothStatementsWithTheHostsWords) {
    // Movement 1 is in both statements of January; movement 2 too, until its date is spoilt.
    struct Case {
        const char* what;
        const char* update;
        const char* message;
        bool everyOutput;       // else the CSV of each statement
        bool cashOnly = false;  // a value only the cash statement reads
    };
    const Case cases[] = {
        {"a text amount",
         "UPDATE kavel_fin.movimento_bancario SET valor = 'abc' WHERE sequencial_movimento_bancario = 1",
         "ORA-01722: invalid number", true},
        {"an infinite amount",
         "UPDATE kavel_fin.movimento_bancario SET valor = 9e999 WHERE sequencial_movimento_bancario = 1",
         "ultrapassa o maior valor que o relatório comporta", true},
        {"a date with words",
         "UPDATE kavel_fin.movimento_bancario SET data = 'not a date' WHERE sequencial_movimento_bancario = "
         "2",
         "ORA-01858", true},
        {"month 13",
         "UPDATE kavel_fin.movimento_bancario SET data = '2024-13-45' WHERE sequencial_movimento_bancario = "
         "2",
         "ORA-01861", false},
        {"an empty date",
         "UPDATE kavel_fin.movimento_bancario SET data = '' WHERE sequencial_movimento_bancario = 2",
         "ORA-01861", false},
        {"a number for a date",
         "UPDATE kavel_fin.movimento_bancario SET data = 20240315 WHERE sequencial_movimento_bancario = 2",
         "ORA-01861", false},
        {"a day before its month",
         "UPDATE kavel_fin.pagamento_titulo SET data = '15/01/2024' WHERE sequencial_titulo_pagar = 1",
         "ORA-01858", false},
        {"a settlement date shown",
         "UPDATE kavel_fin.titulo_pagar SET data_baixa = 'ontem' WHERE sequencial_titulo_pagar = 1",
         "ORA-01858", false, true},
    };
    struct Output {
        const char* statement;
        const char* option;
        const char* file;
    };
    const Output outputs[] = {{"cash", "--pdf", "a.pdf"},      {"cash", "--csv", "a.csv"},
                              {"cash", "--xlsx", "a.xlsx"},    {"cash", "--report-xlsx", "r.xlsx"},
                              {"accrual", "--pdf", "b.pdf"},   {"accrual", "--csv", "b.csv"},
                              {"accrual", "--xlsx", "b.xlsx"}, {"accrual", "--report-xlsx", "s.xlsx"}};
    const QByteArray old = "the file of an earlier run\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueryFixture f;
        f.movimento(1, QStringLiteral("2024-01-10"), 1, 1, 10, 10, 100);
        f.movimento(2, QStringLiteral("2024-01-11"), 1, 1, 20, 10, 100);
        tituloPago(f, 1, 40, QStringLiteral("2024-01-15"), 40, 0, 0, 0, 0, 1, QStringLiteral("2024-01-15"));
        rateio(f, 1, 10, 100, 40);
        for (const Statement& s : kStatements) EXPECT_EQ(failureOf(s.setup), QString()) << s.name;
        f.exec(QString::fromLatin1(c.update));
        for (const Statement& s : kStatements) {
            if (c.cashOnly && s.setup != setupCashStatementQuery) continue;
            EXPECT_TRUE(failureOf(s.setup).contains(QString::fromUtf8(c.message)))
                << s.name << ": " << failureOf(s.setup).toStdString();
        }
        for (const Output& o : outputs) {
            if (!c.everyOutput && QLatin1String(o.option) != QLatin1String("--csv")) continue;
            if (c.cashOnly && QLatin1String(o.statement) != QLatin1String("cash")) continue;
            SCOPED_TRACE(std::string(o.statement) + " " + o.option);
            QTemporaryDir out;
            const QString path = out.filePath(QString::fromLatin1(o.file));
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write(old);
            earlier.close();
            const CliRun run = statementRun(
                f, {QStringLiteral("--force"), QString::fromLatin1(o.option), path}, o.statement);
            EXPECT_EQ(run.status, 3) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
            EXPECT_EQ(fileContents(path), old);
            EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                      QStringList{QString::fromLatin1(o.file)});
        }
    }
}

TEST_F(StoredValuesOnSqlite, ANulInATextIsTheReplacementCharacterInEveryOutput) {
    QueryFixture f;
    f.movimento(1, QStringLiteral("2024-01-10"), 1, 1, 10, 10, 100);
    f.exec(
        QStringLiteral("UPDATE kavel_fin.historico_bancario SET descricao = 'TA' || char(0) || 'RIFA' "
                       "WHERE codigo_historico_bancario = 1"));
    const QString shown = QStringLiteral("TA\uFFFDRIFA");
    const std::vector<StatementRow> rows = f.run();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].descricao, shown);
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("a.csv")), xlsx = out.filePath(QStringLiteral("a.xlsx"));
    ASSERT_EQ(cashStatement(f, {QStringLiteral("--csv"), csv}).status, 0);
    ASSERT_EQ(cashStatement(f, {QStringLiteral("--xlsx"), xlsx}).status, 0);
    EXPECT_TRUE(QString::fromUtf8(fileContents(csv)).contains(shown));
    EXPECT_FALSE(fileContents(csv).contains('\0'));
    EXPECT_TRUE(xlsxPart(xlsx, QStringLiteral("xl/sharedStrings.xml")).contains(shown) ||
                xlsxPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")).contains(shown));
}

// ---- An empty text is NULL ----

TEST_P(EmptyText, EmptyDescriptionsPrintAsMissingOnes) {
    QueryFixture f;
    f.exec(QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (4, '')"));
    f.exec(
        QStringLiteral("INSERT INTO kavel_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, "
                       "ativo, tipo_empenho_financeiro, tipo_classificacao) VALUES (70, 'OUTRAS', 4, 1, 1, "
                       "'D')"));
    f.exec(QStringLiteral("INSERT INTO kavel_ger.objeto_custo VALUES (300, '', NULL, '3', 1)"));
    f.movimento(1, QStringLiteral("2024-01-10"), 1, 1, 10, 70, 300);
    for (const Statement& s : kStatements) {
        const std::vector<StatementRow> rows = f.run({}, s.setup);
        ASSERT_EQ(rows.size(), 1u) << s.name;
        EXPECT_EQ(rows[0].descricaoGrupo, QStringLiteral("SEM EMPENHO!")) << s.name;
        EXPECT_EQ(rows[0].objetoCusto, QStringLiteral("300 - NENHUM")) << s.name;
    }
}

// Every company's statement compares each row's company with itself, as the host's DECODE does: a
// movement without a company (NULL, or an empty text where the engine keeps one) is in no statement.
TEST_P(EmptyText, AMovementWithoutCompanyIsInNoCompanysStatement) {
    QueryFixture f;
    f.movimento(1, QStringLiteral("2024-01-10"), 1, 1, 10, 10, 100);
    f.movimento(2, QStringLiteral("2024-01-11"), 1, 1, 20, 10, 100);
    f.exec(
        QStringLiteral("UPDATE kavel_fin.movimento_bancario SET codigo_empresa = NULL WHERE "
                       "sequencial_movimento_bancario = 2"));
    if (engine() == Engine::SQLite) {
        f.movimento(3, QStringLiteral("2024-01-12"), 1, 1, 30, 10, 100);
        f.exec(
            QStringLiteral("UPDATE kavel_fin.movimento_bancario SET codigo_empresa = '' WHERE "
                           "sequencial_movimento_bancario = 3"));
    }
    for (const double empresa : {0.0, 1.0}) {
        StatementFilter filter;
        filter.empresa = empresa;
        for (const Statement& s : kStatements) {
            const std::vector<StatementRow> rows = f.run(filter, s.setup);
            ASSERT_EQ(rows.size(), 1u) << s.name << " company " << empresa;
            EXPECT_EQ(rows[0].chave, 1) << s.name << " company " << empresa;
        }
    }
}

// ---- A division by zero stops the statement ----

TEST_P(DivisionByZero, APaidTitleOfValueZeroWithAllocationsStopsBothStatements) {
    QueryFixture f;
    tituloPago(f, 1, 0, QStringLiteral("2024-01-15"), 50, 5);
    // Without allocation rows there is nothing to divide: its surcharge is listed whole.
    tituloPago(f, 2, 0, QStringLiteral("2024-01-15"), 50, 5);
    for (const Statement& s : kStatements) EXPECT_EQ(failureOf(s.setup), QString()) << s.name;
    EXPECT_EQ(f.brief(), QStringList({"P|1|1|11|D|5.00|0 - NENHUM", "P|2|1|11|D|5.00|0 - NENHUM"}));

    rateio(f, 1, 10, 100, 30);
    // Each server in its own words: the embedded engine speaks as the host's Oracle does.
    const QString divisionByZero = engine() == Engine::Postgres
                                       ? QStringLiteral("division by zero")
                                       : QStringLiteral("ORA-01476: divisor is equal to zero");
    for (const Statement& s : kStatements)
        EXPECT_TRUE(failureOf(s.setup).contains(divisionByZero))
            << s.name << ": " << failureOf(s.setup).toStdString();

    // The command line stops with the database's words, exit 3, and writes no file.
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("a.csv"));
    const CliRun run = cashStatement(f, {QStringLiteral("--csv"), csv});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.contains(divisionByZero)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(csv));
}
