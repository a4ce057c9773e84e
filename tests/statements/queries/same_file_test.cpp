// The same data and filter give the same statement: the same rows in the same order on every run and
// on every engine, and files whose bytes are the same (a PDF's but for its creation time).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "query_fixture.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"
#include "support/build_paths.h"
#include "support/host_db.h"

namespace {

struct Outcome {
    int status;
    QString err;
};

// SOURCE_DATE_EPOCH, when given, is the moment a run says it made its files.
Outcome runProgram(const QString& program, const QStringList& args, const char* sourceDateEpoch = nullptr) {
    QProcess p;
    if (sourceDateEpoch) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::fromLatin1(sourceDateEpoch));
        p.setProcessEnvironment(environment);
    }
    p.start(program, args);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// The whole year's statement of every company and class, to FILE.
QStringList statementArgs(const char* statement, const QStringList& database, const char* option,
                          const QString& file) {
    return QStringList{QString::fromLatin1(statement)} + database +
           QStringList{QStringLiteral("--from"),    QStringLiteral("01/01/2024"),
                       QStringLiteral("--to"),      QStringLiteral("31/12/2024"),
                       QStringLiteral("--company"), QStringLiteral("0"),
                       QStringLiteral("--classes"), QStringLiteral("R,D,C,A,P"),
                       QString::fromLatin1(option), file};
}

constexpr const char* kMovements = "2000";
constexpr const char* kSeed = "11";

}  // namespace

DM_ENGINE_SUITE(SameOrder);

// Rows that are equal on every key the report groups by (group, account, classification, cost object,
// date, document) come in the order of their branch, key, kind and amount, whatever order they were
// written in and whichever engine sorts them.
TEST_P(SameOrder, RowsEqualOnTheReportsKeysComeInOneOrder) {
    QueryFixture f;
    // A payable title emitted and paid on 2024-01-15 whose allocations put 30 and then 20 under the
    // same account and cost object; a bank movement of that day under them with the title's number.
    tituloPago(f, 1, 50, QStringLiteral("2024-01-15"), 50);
    f.exec(QStringLiteral(
        "UPDATE kavel_fin.titulo_pagar SET data_emissao = '2024-01-15' WHERE sequencial_titulo_pagar = 1"));
    rateio(f, 1, 10, 100, 30);
    rateio(f, 1, 10, 100, 20);
    f.movimento(9, QStringLiteral("2024-01-15"), 1, 1, 40, 10, 100);
    f.exec(
        QStringLiteral("UPDATE kavel_fin.movimento_bancario SET documento = 'NF-1' WHERE "
                       "sequencial_movimento_bancario = 9"));
    const QStringList expected = {"B|9|1|10|D|40.00|100 - ADMINISTRACAO",
                                  "P|1|1|10|D|20.00|100 - ADMINISTRACAO",
                                  "P|1|1|10|D|30.00|100 - ADMINISTRACAO"};
    EXPECT_EQ(f.brief(), expected);
    EXPECT_EQ(f.brief({}, setupAccrualStatementQuery), expected);
}

class SameFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir();
        const Outcome demo =
            runProgram(build_paths::demo(), {QStringLiteral("--out"), db(), QStringLiteral("--movements"),
                                             QString::fromLatin1(kMovements), QStringLiteral("--seed"),
                                             QString::fromLatin1(kSeed)});
        ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    }
    static void TearDownTestSuite() { delete dir; }
    static QString db() { return dir->filePath(QStringLiteral("db")); }
    static QTemporaryDir* dir;
};
QTemporaryDir* SameFiles::dir = nullptr;

// The generator counts in cents: every amount it writes reads back as whole cents.
TEST_F(SameFiles, TheGeneratedAmountsAreWholeCents) {
    const QString name = QStringLiteral("same_files_amounts");
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setDatabaseName(QDir(db()).filePath(QStringLiteral("kavel_fin.db")));
        ASSERT_TRUE(c.open());
        const char* columns[] = {"movimento_bancario.valor",
                                 "titulo_pagar.valor",
                                 "custo_titulo_pagar.valor",
                                 "pagamento_titulo.valor_bruto",
                                 "pagamento_titulo.acrescimo1",
                                 "pagamento_titulo.desconto1",
                                 "titulo_receber.valor",
                                 "recebimento_titulo.valor_bruto",
                                 "recebimento_titulo.acrescimo1",
                                 "recebimento_titulo.desconto1",
                                 "cheque_pre.valor",
                                 "movimento_cheque_pre.valor_liquido"};
        for (const char* column : columns) {
            const QString table = QString::fromLatin1(column).section(QLatin1Char('.'), 0, 0);
            const QString field = QString::fromLatin1(column).section(QLatin1Char('.'), 1, 1);
            QSqlQuery q(c);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2").arg(field, table))) << column;
            int read = 0;
            while (q.next()) {
                const QString shortest =
                    QString::number(q.value(0).toDouble(), 'g', QLocale::FloatingPointShortest);
                const qsizetype point = shortest.indexOf(QLatin1Char('.'));
                EXPECT_TRUE(point < 0 || shortest.size() - point - 1 <= 2)
                    << column << " holds " << shortest.toStdString();
                ++read;
            }
            EXPECT_GT(read, 0) << column;
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
}

TEST_F(SameFiles, ThreeRunsOnAGeneratedDatabaseGiveTheSameBytes) {
    struct Output {
        const char* option;
        const char* file;
    };
    const Output outputs[] = {
        {"--csv", "a.csv"}, {"--xlsx", "a.xlsx"}, {"--report-xlsx", "r.xlsx"}, {"--pdf", "a.pdf"}};
    QTemporaryDir out;
    for (const char* statement : {"cash", "accrual"}) {
        for (const Output& o : outputs) {
            SCOPED_TRACE(std::string(statement) + " " + o.option);
            QByteArray first;
            for (int i = 0; i < 3; ++i) {
                const QString file = out.filePath(QStringLiteral("%1-%2-%3")
                                                      .arg(QString::fromLatin1(statement))
                                                      .arg(i)
                                                      .arg(QString::fromLatin1(o.file)));
                // The page says when it was printed: a moment of the test's, the same for each run.
                const Outcome r = runProgram(
                    build_paths::cli(),
                    statementArgs(statement, {QStringLiteral("--db"), db()}, o.option, file), "1735689600");
                ASSERT_EQ(r.status, 0) << r.err.toStdString();
                // The accrual export names its file with ".xlsx" as given.
                const QByteArray bytes = fileContents(file);
                ASSERT_FALSE(bytes.isEmpty());
                if (i == 0)
                    first = bytes;
                else
                    EXPECT_TRUE(bytes == first) << "run " << i + 1 << " differs from the first";
            }
        }
    }
}

TEST_F(SameFiles, SqliteAndPostgresGiveTheSameFilesOfTheSameDataOnEveryRun) {
    const ScopedEngine onPostgres(Engine::Postgres);
    const PostgresServer* server = postgresServer();
    if (!server) GTEST_SKIP() << postgresUnavailableReason().toStdString();
    const QString database = createPostgresHostDatabase();
    const QStringList postgres = {
        QStringLiteral("--driver"),
        QStringLiteral("QPSQL"),
        QStringLiteral("--server"),
        QStringLiteral("%1:%2/%3").arg(server->host).arg(server->port).arg(database),
        QStringLiteral("--user"),
        server->user,
        QStringLiteral("--password-env"),
        server->passwordVariable};
    const Outcome demo = runProgram(
        build_paths::demo(), QStringList{QStringLiteral("--out")} + postgres +
                                 QStringList{QStringLiteral("--movements"), QString::fromLatin1(kMovements),
                                             QStringLiteral("--seed"), QString::fromLatin1(kSeed)});
    ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    QTemporaryDir out;
    for (const char* statement : {"cash", "accrual"}) {
        for (const char* option : {"--csv", "--xlsx", "--pdf"}) {
            SCOPED_TRACE(std::string(statement) + " " + option);
            const QString extension = QString::fromLatin1(option + 2);
            const QString fromSqlite = out.filePath(QStringLiteral("sqlite.") + extension);
            const QString fromPostgres = out.filePath(QStringLiteral("postgres.") + extension);
            const Outcome r =
                runProgram(build_paths::cli(),
                           statementArgs(statement, {QStringLiteral("--db"), db(), QStringLiteral("--force")},
                                         option, fromSqlite),
                           "1735689600");
            ASSERT_EQ(r.status, 0) << r.err.toStdString();
            QByteArray a = fileContents(fromSqlite);
            if (extension == QLatin1String("csv")) {
                EXPECT_GT(a.count('\n'), 100);
            }
            // Three runs on the server, each the same bytes as the file from SQLite. The report names the
            // connection's user on its pages, which differs between the two databases: its runs on the
            // server are compared with the first of them.
            const bool namesTheUser = extension == QLatin1String("pdf");
            for (int run = 1; run <= 3; ++run) {
                const Outcome p =
                    runProgram(build_paths::cli(),
                               statementArgs(statement, postgres + QStringList{QStringLiteral("--force")},
                                             option, fromPostgres),
                               "1735689600");
                ASSERT_EQ(p.status, 0) << p.err.toStdString();
                const QByteArray b = fileContents(fromPostgres);
                if (namesTheUser && run == 1) a = b;
                if (a == b) continue;
                ADD_FAILURE() << "run " << run << " on PostgreSQL differs from "
                              << (namesTheUser ? "the first" : "SQLite's");
                if (extension == QLatin1String("csv")) {
                    // The first line that differs, to say how.
                    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
                    for (qsizetype i = 0; i < std::min(la.size(), lb.size()); ++i)
                        if (la[i] != lb[i]) {
                            ADD_FAILURE() << "line " << i + 1 << ":\n  SQLite:     " << la[i].toStdString()
                                          << "\n  PostgreSQL: " << lb[i].toStdString();
                            break;
                        }
                    EXPECT_EQ(la.size(), lb.size());
                }
                break;
            }
        }
    }
    dropPostgresHostDatabase(database);
}
