// The statement at a glance over a demo database: the time of the summary query alone (the
// statement's rows summed by group, account and month in the database, read back) against the time
// until the summary appears (the same query, the lines and periods gathered, the table and chart
// laid out as pages and written to a PDF). The summary should cost at most 1.2 times its query.
//   demonstrativo-demo --out DIR --movements 1000000 --seed 1
//   summary_page_bench DIR [YEAR] [cash|accrual] [ROUNDS]
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/shared_routines.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_engine.h"
#include "platform/report/page.h"
#include "platform/report/pdf_device.h"
#include "platform/report/report.h"
#include "statements/statement_month_sums.h"
#include "statements/statement_report.h"
#include "statements/statement_summary_query.h"
#include "statements/summary_pages.h"

namespace {

void bind(db::Query& q, int year) {
    for (const char* n : {"empresa", "grupo", "empenho", "CODIGO_OBJETO_CUSTO"})
        q.paramByName(QString::fromLatin1(n)).setAsFloat(0);
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(core::toDateTime(QDate(year, 1, 1)));
    q.paramByName(QStringLiteral("data_final")).setAsDate(core::toDateTime(QDate(year, 12, 31)));
    q.paramByName(QStringLiteral("despesa")).setAsString(QStringLiteral("D"));
    q.paramByName(QStringLiteral("receita")).setAsString(QStringLiteral("R"));
    q.paramByName(QStringLiteral("tipo_custo")).setAsString(QStringLiteral("C"));
    q.paramByName(QStringLiteral("ativo")).setAsString(QStringLiteral("A"));
    q.paramByName(QStringLiteral("passivo")).setAsString(QStringLiteral("P"));
    q.paramByName(QStringLiteral("incluir_filhos")).setAsString(QStringLiteral("N"));
}

std::vector<MonthSum> monthSums(StatementKind kind, int year) {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    statementMonthSums(kind, true).setup(q);
    q.onBeforeOpen = [year](db::Query& query) { bind(query, year); };
    return readMonthSums(q);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: summary_page_bench DEMO_DATABASE_FOLDER [YEAR] [cash|accrual] [ROUNDS]\n");
        return 2;
    }
    const int year = argc > 2 ? std::atoi(argv[2]) : 2024;
    const StatementKind kind =
        argc > 3 && QByteArray(argv[3]) == "accrual" ? StatementKind::Accrual : StatementKind::Cash;
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    try {
        db::sqlite::openFolder(QStringLiteral("bench"), QString::fromLocal8Bit(argv[1]));
        db::Database database;
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.attachHandle({QStringLiteral("bench"), db::Session::defaultSession().name()});
        DeleteClausulaIn(1);
        DeleteClausulaIn(2);
        report::Report layout;
        LayoutStatementReport(layout, kind);
        QTemporaryDir dir;
        const QString pdf = QDir(dir.path()).filePath(QStringLiteral("resumo.pdf"));

        // The two are taken in turns, so that the machine's other work weighs on both alike.
        std::vector<double> query, shown;
        size_t lines = 0, pages = 0;
        monthSums(kind, year);  // the database's pages read once before timing
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            const std::vector<MonthSum> sums = monthSums(kind, year);
            query.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);

            t.restart();
            const StatementSummary summary = summarize(monthSums(kind, year), true);
            auto list = layoutSummaryPages(summary, layout, QStringLiteral("Demonstrativo"), {});
            report::PdfDevice device(pdf);
            report::DocumentInfo info;
            info.fonts = &layout.fonts();
            device.begin(info);
            for (size_t i = 0; i < list.size(); ++i) {
                list[i]->number = static_cast<int>(i) + 1;
                device.addPage(*list[i]);
            }
            device.end(static_cast<int>(list.size()));
            shown.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            lines = summary.lines.size();
            pages = list.size();
            std::printf("round %d: query %8.1f ms  summary shown %8.1f ms  (%zu month sums)\n", r + 1,
                        query.back(), shown.back(), sums.size());
        }
        const double q = median(query), s = median(shown);
        std::printf(
            "median: query %.1f ms, summary shown %.1f ms, ratio %.3f (goal at most 1.2); %zu lines, %zu "
            "pages\n",
            q, s, s / q, lines, pages);
    } catch (const core::Exception& e) {
        std::fprintf(stderr, "summary_page_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
