// The print modes without movement lines at two sizes of demo database (seed 5, the whole year, every
// company, class and cost object): the summary query alone (open and read, the database summing the
// statement's rows at the printed lines' level), the summary print mode end to end (the command line's
// PDF), and the detailed statement end to end (every movement in the PDF), each the best of two runs;
// then the ratios. The demo databases are those of data_path_bench (made on first use under the build
// folder). Run by hand:
//   summary_bench                    100000 and 1000000 movements
//   summary_bench 20000 200000       other sizes
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "data/shared_routines.h"
#include "measured_run.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_engine.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"
#include "statements/statement_summary_query.h"

namespace {

QString tool(const QString& relative) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(relative);
}

QString demoDatabase(long movements) {
    const QString folder =
        QDir(tool(QStringLiteral("bench-data"))).filePath(QStringLiteral("demo-%1").arg(movements));
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kavel.db")))) return folder;
    std::printf("making the demo database of %ld movements in %s\n", movements, qPrintable(folder));
    std::fflush(stdout);
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const Usage u = runMeasured(tool(QStringLiteral("../apps/demonstrativo-demo")),
                                {QStringLiteral("--out"), folder, QStringLiteral("--movements"),
                                 QString::number(movements), QStringLiteral("--seed"), QStringLiteral("5")});
    if (u.status != 0) {
        std::fprintf(stderr, "summary_bench: the demo database could not be made\n");
        std::exit(1);
    }
    return folder;
}

void bind(db::Query& q) {
    for (const char* n : {"empresa", "grupo", "empenho", "CODIGO_OBJETO_CUSTO"})
        q.paramByName(QString::fromLatin1(n)).setAsFloat(0);
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(core::toDateTime(QDate(2024, 1, 1)));
    q.paramByName(QStringLiteral("data_final")).setAsDate(core::toDateTime(QDate(2024, 12, 31)));
    const std::pair<const char*, const char*> classes[] = {
        {"despesa", "D"}, {"receita", "R"}, {"tipo_custo", "C"}, {"ativo", "A"}, {"passivo", "P"}};
    for (const auto& [name, letter] : classes)
        q.paramByName(QString::fromLatin1(name)).setAsString(QString::fromLatin1(letter));
    q.paramByName(QStringLiteral("incluir_filhos")).setAsString(QStringLiteral("N"));
    q.setUniDirectional(true);
}

// Opens a query and reads its rows; seconds, and the rows through *rows.
double openAndRead(db::Query& q, long* rows) {
    QElapsedTimer timer;
    timer.start();
    q.open();
    *rows = 0;
    for (; !q.eof(); q.next()) ++*rows;
    q.close();
    return timer.elapsed() / 1000.0;
}

// A query of a statement, in this process: the best of two runs (the machine is shared).
double statementQuery(const QString& folder, const std::function<void(db::Query&)>& setup, long* rows) {
    const QString connection = QStringLiteral("bench");
    double seconds = 0;
    {
        db::sqlite::openFolder(connection, folder);
        db::Database database;
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.attachHandle({connection, db::Session::defaultSession().name()});
        DeleteClausulaIn(1);
        DeleteClausulaIn(2);
        for (int run = 0; run < 2; ++run) {
            db::Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            setup(q);
            bind(q);
            const double once = openAndRead(q, rows);
            seconds = run == 0 ? once : std::min(seconds, once);
        }
    }
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
    return seconds;
}

// The command line's PDF of a statement in a print mode: the best of two runs.
Usage printedPdf(const QString& folder, const char* statement, bool conta, bool lancamentos,
                 const QString& out) {
    Usage best;
    for (int run = 0; run < 2; ++run) {
        const Usage u =
            runMeasured(tool(QStringLiteral("../apps/demonstrativo")),
                        {QString::fromLatin1(statement), QStringLiteral("--db"), folder,
                         QStringLiteral("--from"), QStringLiteral("01/01/2024"), QStringLiteral("--to"),
                         QStringLiteral("31/12/2024"), QStringLiteral("--company"), QStringLiteral("0"),
                         QStringLiteral("--classes"), QStringLiteral("R,D,C,A,P"),
                         QStringLiteral("--detail-account"), QLatin1String(conta ? "yes" : "no"),
                         QStringLiteral("--detail-entries"), QLatin1String(lancamentos ? "yes" : "no"),
                         QStringLiteral("--force"), QStringLiteral("--pdf"), out});
        if (run == 0 || u.status != 0 || u.seconds < best.seconds) best = u;
        if (u.status != 0) break;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
    if (sizes.empty()) sizes = {100000, 1000000};

    struct Mode {
        const char* name;
        bool conta;
    };
    const Mode modes[] = {{"neither option", false}, {"accounts only", true}};
    struct Kind {
        const char* name;
        StatementKind kind;
    };
    const Kind kinds[] = {{"cash", StatementKind::Cash}, {"accrual", StatementKind::Accrual}};
    bool met = true;
    try {
        for (const long size : sizes) {
            const QString folder = demoDatabase(size);
            const QString out =
                QDir(tool(QStringLiteral("bench-data"))).filePath(QStringLiteral("summary-%1.pdf").arg(size));
            std::printf("%ld movements\n", size);
            for (const Kind& k : kinds) {
                const Usage detailed = printedPdf(folder, k.name, true, true, out);
                long statementRows = 0;
                const double statement = statementQuery(
                    folder,
                    k.kind == StatementKind::Cash ? setupCashStatementQuery : setupAccrualStatementQuery,
                    &statementRows);
                std::printf(
                    "  %-7s statement query open+read %7.2f s (%ld rows)  detailed PDF end to end %7.2f s  "
                    "exit %d\n",
                    k.name, statement, statementRows, detailed.seconds, detailed.status);
                for (const Mode& m : modes) {
                    long rows = 0;
                    const double query = statementQuery(
                        folder, [&](db::Query& q) { printedSummary(k.kind, m.conta).setup(q); }, &rows);
                    const Usage summary = printedPdf(folder, k.name, m.conta, false, out);
                    const double ofQuery = summary.seconds / query;
                    const double ofDetailed = summary.seconds / detailed.seconds;
                    std::printf(
                        "  %-7s %-15s summary query open+read %7.2f s (%ld rows)  summary PDF end to end "
                        "%7.2f s  exit %d  x%.2f the query  %.0f %% of the detailed\n",
                        k.name, m.name, query, rows, summary.seconds, summary.status, ofQuery,
                        100 * ofDetailed);
                    if (summary.status != 0 || detailed.status != 0 || ofQuery > 1.2 ||
                        (size >= 1000000 && ofDetailed > 0.4))
                        met = false;
                }
                std::fflush(stdout);
            }
        }
    } catch (const core::Exception& e) {
        std::fprintf(stderr, "summary_bench: %s\n", e.what());
        return 1;
    }
    std::printf("targets (summary within 1.2x its query; at 1,000,000 at most 40 %% of the detailed): %s\n",
                met ? "met" : "NOT met");
    return 0;
}
