// The print modes without movement lines at two sizes of demo database (seed 5, the whole year, every
// company, class and cost object): the summary query alone (open and read, the database summing the
// statement's rows at the printed lines' level), the summary print mode end to end and the detailed
// statement end to end (every movement), each the statement window printing its PDF in this process
// as the host's does, the best of two runs; then the ratios. Beside them, the command line's summary
// PDF, whose time adds the program's start (loading its libraries, Qt and the fonts), which the host
// pays once and a statement printed in it does not. The demo databases are those of data_path_bench
// (made on first use under the build folder). Run by hand:
//   summary_bench                    100000 and 1000000 movements
//   summary_bench 20000 200000       other sizes
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/datamodule_library.h"
#include "data/shared_routines.h"
#include "host/module.h"
#include "measured_run.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_engine.h"
#include "platform/report/pdf_device.h"
#include "platform/ui/language.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"
#include "statements/f_rdespesas.h"
#include "statements/f_rdespesas_emissao.h"
#include "statements/statement_summary_query.h"
#include "whole_year.h"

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

// A query of a statement on the module's database: the best of two runs (the machine is shared).
double statementQuery(const std::function<void(db::Query&)>& setup, long* rows) {
    double seconds = 0;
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
    return seconds;
}

// The statement window's PDF in a print mode, in this process: the best of two runs.
double windowPdf(StatementKind kind, bool conta, bool lancamentos, const QString& out) {
    double best = 0;
    for (int run = 0; run < 2; ++run) {
        std::unique_ptr<TStatementWindow> window;
        if (kind == StatementKind::Cash)
            window = std::make_unique<TF_RDespesas>();
        else
            window = std::make_unique<TF_RDespesasEmissao>();
        QElapsedTimer timer;
        timer.start();
        fillWholeYear(*window, conta, lancamentos);
        {
            report::PdfDevice pdf(out);
            window->PrintTo(pdf);
        }
        const double once = timer.elapsed() / 1000.0;
        best = run == 0 ? once : std::min(best, once);
    }
    return best;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
        host::InitializeModule();
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
        for (const long size : sizes) {
            const QString folder = demoDatabase(size);
            const QString out =
                QDir(tool(QStringLiteral("bench-data"))).filePath(QStringLiteral("summary-%1.pdf").arg(size));
            const QString connection = QStringLiteral("bench-%1").arg(size);
            {
                QSqlDatabase opened = db::sqlite::openFolder(connection, folder);
                db::sqlite::setSessionCompany(opened, 1);
            }
            DataModule_Library->Database1->attachHandle({connection, db::Session::defaultSession().name()});
            std::printf("%ld movements\n", size);
            for (const Kind& k : kinds) {
                const double detailed = windowPdf(k.kind, true, true, out);
                long statementRows = 0;
                const double statement = statementQuery(
                    k.kind == StatementKind::Cash ? setupCashStatementQuery : setupAccrualStatementQuery,
                    &statementRows);
                std::printf(
                    "  %-7s statement query open+read %7.2f s (%ld rows)  detailed PDF end to end %7.2f s\n",
                    k.name, statement, statementRows, detailed);
                for (const Mode& m : modes) {
                    long rows = 0;
                    const double query = statementQuery(
                        [&](db::Query& q) { printedSummary(k.kind, m.conta).setup(q); }, &rows);
                    const double summary = windowPdf(k.kind, m.conta, false, out);
                    const Usage cli = printedPdf(folder, k.name, m.conta, false, out);
                    const double ofQuery = summary / query;
                    const double ofDetailed = summary / detailed;
                    std::printf(
                        "  %-7s %-15s summary query open+read %7.2f s (%ld rows)  summary PDF end to end "
                        "%7.2f s  x%.2f the query  %.0f %% of the detailed  (command line %7.2f s, exit "
                        "%d)\n",
                        k.name, m.name, query, rows, summary, ofQuery, 100 * ofDetailed, cli.seconds,
                        cli.status);
                    if (cli.status != 0 || ofQuery > 1.2 || (size >= 1000000 && ofDetailed > 0.4))
                        met = false;
                }
                std::fflush(stdout);
            }
            DataModule_Library->Database1->close();
            QSqlDatabase::database(connection, false).close();
            QSqlDatabase::removeDatabase(connection);
        }
    } catch (const core::Exception& e) {
        std::fprintf(stderr, "summary_bench: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    host::LibExit();
    std::printf("targets (summary within 1.2x its query; at 1,000,000 at most 40 %% of the detailed): %s\n",
                met ? "met" : "NOT met");
    return 0;
}
