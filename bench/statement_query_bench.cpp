// Opens a statement's query over a demo database and reads every row forward, as the report (or
// the accrual export) does; prints the time to the first row and to the last.
//   demonstrativo-demo --out DIR --movements 100000 --seed 1
//   statement_query_bench DIR [YEAR] [cash|accrual|export]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <cstdio>
#include <ctime>

#include "data/shared_routines.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_engine.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"

namespace {

// One selection to time. costObjects narrows the query to the two codes measure() puts in list 1,
// and incluirFilhos goes unchanged into the incluir_filhos parameter, "S" to take in descendants
// and "N" not to.
struct Run {
    const char* name;
    bool costObjects;
    const char* incluirFilhos;
};

// The choice decides both which setup function fills the query and, in measure(), which column
// names are looked up.
enum class Statement { Cash, Accrual, Export };

// Builds a fresh query for each run, binds it, then times only opening and reading. The alias
// Data_Base must already be attached to an open connection, as main() does before the first call.
void measure(const Run& run, int year, Statement statement) {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    if (statement == Statement::Cash)
        setupCashStatementQuery(q);
    else if (statement == Statement::Accrual)
        setupAccrualStatementQuery(q);
    else
        setupAccrualExportQuery(q);
    // Zero leaves company, group and account unrestricted.
    for (const char* n : {"empresa", "grupo", "empenho"}) q.paramByName(QString::fromLatin1(n)).setAsFloat(0);
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(core::toDateTime(QDate(year, 1, 1)));
    q.paramByName(QStringLiteral("data_final")).setAsDate(core::toDateTime(QDate(year, 12, 31)));
    q.paramByName(QStringLiteral("despesa")).setAsString(QStringLiteral("D"));
    q.paramByName(QStringLiteral("receita")).setAsString(QStringLiteral("R"));
    q.paramByName(QStringLiteral("tipo_custo")).setAsString(QStringLiteral("C"));
    q.paramByName(QStringLiteral("ativo")).setAsString(QStringLiteral("A"));
    q.paramByName(QStringLiteral("passivo")).setAsString(QStringLiteral("P"));
    q.paramByName(QStringLiteral("incluir_filhos")).setAsString(QString::fromLatin1(run.incluirFilhos));
    // The lists outlive a single run, so both are emptied first. Otherwise the last run in main(),
    // meant for every cost object, would start with 100 and 210 still listed from the run before.
    DeleteClausulaIn(1);
    DeleteClausulaIn(2);
    if (run.costObjects) {
        for (int c : {100, 210}) InsertClausulaIn(1, core::Variant::integer(c));
    }
    // Here 1 is a switch, not a cost object code: the codes themselves are in list 1. Zero asks
    // for every cost object.
    q.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setAsFloat(run.costObjects ? 1 : 0);
    q.setUniDirectional(true);

    // Started after the setup, the binding and the list changes, so none of these count in the
    // times.
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    q.open();
    // The total below includes this time: with open at 40 ms and open+read at 300 ms, reading took
    // 260 ms.
    const qint64 opened = timer.elapsed();
    long rows = 0;
    double debit = 0, credit = 0;
    const bool exporting = statement == Statement::Export;
    // The export query names its columns by captions, the other two by field names. The positions
    // are looked up once, so the loop doesn't search by name on every row.
    const int iDebit =
        q.fieldIndex(exporting ? QStringLiteral("Valor Débito") : QStringLiteral("VALOR_DEBITO"));
    const int iCredit =
        q.fieldIndex(exporting ? QStringLiteral("Valor Crédito") : QStringLiteral("VALOR_CREDITO"));
    const int iData = q.fieldIndex(exporting ? QStringLiteral("Data") : QStringLiteral("DATA"));
    for (; !q.eof(); q.next()) {
        ++rows;
        debit += q.value(iDebit).toDouble();
        credit += q.value(iCredit).toDouble();
        // The value is dropped; the call makes fetching the date part of the measured time.
        q.value(iData);
    }
    const qint64 total = timer.elapsed();
    // The processor time shows the cost when other work shares the machine.
    const double cpuMs = static_cast<double>(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
    std::printf(
        "%-34s rows %7ld  open %6lld ms  open+read %6lld ms  processor %6.0f ms  debit %.2f credit %.2f\n",
        run.name, rows, static_cast<long long>(opened), static_cast<long long>(total), cpuMs, debit, credit);
}

}  // namespace

// Exits with 2 when no folder is given, 1 on a database error and 0 otherwise.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: statement_query_bench DEMO_DATABASE_FOLDER [YEAR] [cash|accrual|export]\n");
        return 2;
    }
    const int year = argc > 2 ? std::atoi(argv[2]) : 2024;
    const QString which = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("cash");
    // Any word other than accrual or export selects the cash statement.
    const Statement statement = which == QLatin1String("accrual")  ? Statement::Accrual
                                : which == QLatin1String("export") ? Statement::Export
                                                                   : Statement::Cash;
    try {
        db::sqlite::openFolder(QStringLiteral("bench"), QString::fromLocal8Bit(argv[1]));
        db::Database database;
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.attachHandle({QStringLiteral("bench"), db::Session::defaultSession().name()});
        // The first and last runs make the same selection, so their rows and sums should agree,
        // and a difference in time reflects caches already filled rather than other data.
        for (const Run& run : {Run{"whole year, every cost object", false, "N"},
                               Run{"whole year, two cost objects", true, "N"},
                               Run{"whole year, two with descendants", true, "S"},
                               Run{"whole year, every cost object", false, "N"}})
            measure(run, year, statement);
        // The lists are work rows of this session: leave the demo database as it was.
        DeleteClausulaIn(1);
    } catch (const core::Exception& e) {
        std::fprintf(stderr, "statement_query_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
