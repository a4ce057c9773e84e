// The report engine under load. Three ways to run it by hand:
//
//   report_bench 100000                  the cash statement's layout (continued headers, wrapped
//   report_bench --sheet 100000          texts, page N of M, totals) over N generated rows read
//                                        from SQLite through the query layer, written to PDF, or
//                                        as the statement's spreadsheet; prints rows per second,
//                                        pages, file size and peak memory beside the floor: the
//                                        time to merely read the same rows through the same query
//   report_bench --beyond-latin 100000   the same, with every tenth supplier named in letters beyond
//                                        Latin-1 (Polish, Hungarian, Greek, Cyrillic, a euro sign),
//                                        which the PDF draws from the font's further glyphs
//   report_bench --peer 10000 100000     several sizes, PDF and spreadsheet each in a process of its
//                                        own, each beside the ReportLab peer run on the same rows
//   report_bench --demo 1000000          the command line end to end on a demo database of that
//                                        many movements (seed 5, made on first use under the build
//                                        folder's bench-data, as data_path_bench does): --pdf and
//                                        --report-xlsx of the whole year, every company and class,
//                                        with wall time, CPU time and peak memory of each run
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/format_settings.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/pdf_device.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/sheet_export.h"
#include "platform/report/viewer.h"
#include "statements/statement_report.h"

#include "measured_run.h"

using namespace report;

namespace {

// The peer lives beside the project, in the shared bench folder.
const char* kPeer = DM_SOURCE_DIR "/../shared/bench/peer_reportlab_statement.py";

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// The statement's rows, deterministic, shaped like the peer's: 10 accounts a group, 10 cost
// objects an account, 20 movements a cost object.
void generate(const std::string& file, long rows, bool beyondLatin) {
    std::remove(file.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::exit(2);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
        "CREATE TABLE mov (teste TEXT, chave INTEGER, codigo_grupo_empenho INTEGER, descricao_grupo TEXT,"
        " codigo_empenho INTEGER, descricao_empenho TEXT, codigo_empresa INTEGER, documento TEXT,"
        " descricao TEXT, data DATE, tipo TEXT, valor_debito REAL, valor_credito REAL, valor REAL,"
        " objeto_custo TEXT, qtde_objcusto INTEGER, seq INTEGER PRIMARY KEY);"
        "BEGIN;",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO mov VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
    char buf[128];
    for (long r = 0; r < rows; ++r) {
        const long group = r / 2000 + 1, account = (r / 200) % 10, obj = (r / 20) % 10;
        const double v = ((r * 37) % 100000) / 100.0 + 0.01;
        const bool credit = r % 3 == 0;
        auto text = [&](int col, const char* fmt, auto... args) {
            std::snprintf(buf, sizeof buf, fmt, args...);
            sqlite3_bind_text(st, col, buf, -1, SQLITE_TRANSIENT);
        };
        text(1, "%s", credit ? "R" : "P");
        sqlite3_bind_int64(st, 2, 100000 + r);
        sqlite3_bind_int64(st, 3, group);
        text(4, "GRUPO %ld", group);
        sqlite3_bind_int64(st, 5, group * 100 + account);
        text(6, "CONTA %ld", account);
        sqlite3_bind_int64(st, 7, 1 + r % 3);
        text(8, "NF%ld", r % 99991);
        if (beyondLatin && r % 10 == 0)
            text(9, "Energia Łódź – ő € Ω Ж %ld", r % 997);
        else
            text(9, "Fornecedor %ld Ltda", r % 997);
        text(10, "2024-%02ld-%02ld", 1 + r % 12, 1 + r % 28);
        text(11, "%s", credit ? "C" : "D");
        sqlite3_bind_double(st, 12, credit ? 0.0 : v);
        sqlite3_bind_double(st, 13, credit ? v : 0.0);
        sqlite3_bind_double(st, 14, v);
        text(15, "%ld - CENTRO %ld", obj, obj);
        sqlite3_bind_int64(st, 16, 10);
        sqlite3_bind_int64(st, 17, r);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const char* kSelect =
    "SELECT teste, chave, codigo_grupo_empenho, descricao_grupo, codigo_empenho, descricao_empenho, "
    "codigo_empresa,"
    " documento, descricao, data, tipo, valor_debito, valor_credito, valor, objeto_custo, qtde_objcusto"
    " FROM mov ORDER BY seq";

// The cash statement's own layout with the window's hooks: every movement under its group, account
// and cost-object headers, the totals with their balances, the header as a whole-year run fills it.
void buildStatement(Report& r) {
    LayoutStatementReport(r, StatementKind::Cash);
    ApplyStatementPrintMode(r, true, true);
    r.band(QStringLiteral("ppRodapeObjCusto")).beforePrint = [](report::FillContext& fill) {
        SetCostObjectBalance(fill, true);
    };
    r.band(QStringLiteral("ppGroupFooterBand2")).beforePrint = SetAccountBalance;
    r.band(QStringLiteral("ppGroupFooterBand1")).beforePrint = SetGroupBalance;
    r.summary().beforePrint = SetGrandBalance;
    const std::pair<const char*, const char*> captions[] = {
        {"L_Empresa", "Empresa: <Todas>"},        {"L_DataBase", "Período: 01/01/2024 a 31/12/2024"},
        {"ppLabel15", "Grupo: < Todos >"},        {"ppLabel16", "Conta Contábil: < Todos >"},
        {"ppLabel11", "Objeto Custo: < Todos >"}, {"ppNomeUsuario", "Usuário: DEMO"}};
    for (const auto& [name, caption] : captions)
        r.element<Label>(QString::fromLatin1(name)).setCaption(QString::fromUtf8(caption));
    QImage logo(200, 70, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 120));
    r.element<ImageElement>(QStringLiteral("ppImage2")).setImage(logo);
    r.properties() = {QStringLiteral("Demonstrativo  Financeiro (Regime Caixa)"),
                      QStringLiteral("Período: 01/01/2024 a 31/12/2024"), QStringLiteral("<Todas>"),
                      QStringLiteral("demonstrativo")};
}

int runOne(long rows, const QString& dir, bool sheet, bool beyondLatin) {
    const std::string file =
        (dir + QStringLiteral("/report_bench_%1%2.db").arg(rows).arg(beyondLatin ? "_beyond_latin" : ""))
            .toStdString();
    if (!QFileInfo::exists(QString::fromStdString(file))) {
        // Generated in a child process, so that its memory does not count here.
        const pid_t pid = fork();
        if (pid == 0) {
            generate(file, rows, beyondLatin);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    int argc = 1;
    char name[] = "report_bench";
    char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    core::formatSettings().decimalSeparator = QLatin1Char(',');
    core::formatSettings().thousandSeparator = QLatin1Char('.');

    db::Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(file)});
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.sql().setText(QString::fromLatin1(kSelect));

    // The floor: every value of every row, read forward once.
    QElapsedTimer t;
    t.start();
    const double floorCpu0 = cpuSeconds();
    query.setUniDirectional(true);
    query.open();
    long read = 0;
    const int n = query.fieldCount();
    QVariant sink;
    for (; !query.eof(); query.next(), ++read)
        for (int i = 0; i < n; ++i) sink = query.value(i);
    query.close();
    const double floor = t.nsecsElapsed() / 1e9;
    const double floorCpu = cpuSeconds() - floorCpu0;

    Report report;
    buildStatement(report);
    QueryPipeline pipeline(query);
    report.setPipeline(&pipeline);
    if (sheet) {
        const QString xlsx = dir + QStringLiteral("/report_bench_%1.xlsx").arg(rows);
        t.restart();
        const double cpu0 = cpuSeconds();
        const qint64 written = writeSheet(report, xlsx);
        const double whole = t.nsecsElapsed() / 1e9;
        std::printf(
            "ours: sheet rows=%ld sheet_rows=%lld seconds=%.2f cpu_s=%.2f rows_per_s=%.0f size=%lld "
            "peak_mib=%.0f "
            "floor_s=%.3f sheet_over_floor=%.2f\n",
            read, static_cast<long long>(written), whole, cpuSeconds() - cpu0, read / whole,
            static_cast<long long>(QFileInfo(xlsx).size()), peakMiB(), floor, whole / floor);
        std::fflush(stdout);
        return 0;
    }
    const QString pdf = dir + QStringLiteral("/report_bench_%1.pdf").arg(rows);
    t.restart();
    PdfDevice device(pdf);
    if (qEnvironmentVariableIsSet("REPORT_BENCH_LEVEL"))
        device.setCompressionLevel(qEnvironmentVariableIntValue("REPORT_BENCH_LEVEL"));
    const double cpu0 = cpuSeconds();
    const int pages = report.run(device);
    const double whole = t.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpu0;
    const double peak = peakMiB();
    const qint64 size = QFileInfo(pdf).size();

    // The preview's first page: the viewer fills until its first page is finished and draws it
    // (the other pages would follow from the event loop).
    t.restart();
    double firstPage = 0;
    {
        Viewer viewer;
        viewer.resize(1000, 700);
        viewer.setReport(&report);
        viewer.generate();
        const QPixmap shown = viewer.grab();
        firstPage = t.nsecsElapsed() / 1e9;
        if (shown.isNull() || viewer.absolutePageNo() != 1)
            std::fprintf(stderr, "the preview showed nothing\n");
    }
    std::printf(
        "ours: pdf rows=%ld pages=%d seconds=%.2f cpu_s=%.2f rows_per_s=%.0f size=%lld peak_mib=%.0f "
        "floor_s=%.3f "
        "floor_cpu_s=%.2f pdf_over_floor=%.2f preview_first_page_s=%.3f\n",
        read, pages, whole, cpu, read / whole, static_cast<long long>(size), peak, floor, floorCpu,
        whole / floor, firstPage);
    std::fflush(stdout);
    return 0;
}

int pdfPageCount(const QString& file) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(-1);
    for (const QString& line : QString::fromLocal8Bit(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// The command line on demo databases: the statement as PDF and as the report's spreadsheet, with
// the CSV of the same rows beside them as the floor (the query read and written plainly).
int runDemo(const std::vector<long>& sizes, int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDir here(QCoreApplication::applicationDirPath());
    for (const long size : sizes) {
        const QString folder = here.filePath(QStringLiteral("bench-data/demo-%1").arg(size));
        if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kavel.db")))) {
            std::printf("making the demo database of %ld movements in %s\n", size, qPrintable(folder));
            QDir().mkpath(QFileInfo(folder).absolutePath());
            const Usage made =
                runMeasured(here.filePath(QStringLiteral("../apps/demonstrativo-demo")),
                            {QStringLiteral("--out"), folder, QStringLiteral("--movements"),
                             QString::number(size), QStringLiteral("--seed"), QStringLiteral("5")});
            if (made.status != 0) {
                std::fprintf(stderr, "report_bench: the demo database could not be made\n");
                return 1;
            }
        }
        const QString out = here.filePath(QStringLiteral("bench-data/report-%1").arg(size));
        for (const auto& [name, option] :
             {std::pair{"csv", "--csv"}, std::pair{"pdf", "--pdf"}, std::pair{"xlsx", "--report-xlsx"}}) {
            const QString file = out + QLatin1Char('.') + QString::fromLatin1(name);
            const Usage u = runMeasured(
                here.filePath(QStringLiteral("../apps/demonstrativo")),
                {QStringLiteral("cash"), QStringLiteral("--db"), folder, QStringLiteral("--from"),
                 QStringLiteral("01/01/2024"), QStringLiteral("--to"), QStringLiteral("31/12/2024"),
                 QStringLiteral("--company"), QStringLiteral("0"), QStringLiteral("--classes"),
                 QStringLiteral("R,D,C,A,P"), QStringLiteral("--force"), QString::fromLatin1(option), file});
            std::printf("demo: movements=%ld output=%s seconds=%.1f cpu_s=%.1f peak_mib=%.1f size=%lld", size,
                        option, u.seconds, u.cpu, u.peakMiB, static_cast<long long>(QFileInfo(file).size()));
            if (QLatin1String(name) == QLatin1String("pdf")) std::printf(" pages=%d", pdfPageCount(file));
            std::printf(" exit=%d\n", u.status);
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool peer = false, sheet = false, demo = false, beyondLatin = false;
    QString dir = QDir::tempPath();
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--peer")
            peer = true;
        else if (a == "--sheet")
            sheet = true;
        else if (a == "--beyond-latin")
            beyondLatin = true;
        else if (a == "--demo")
            demo = true;
        else if (a == "--dir" && i + 1 < argc)
            dir = QString::fromLocal8Bit(argv[++i]);
        else
            sizes.push_back(std::atol(argv[i]));
    }
    if (demo) return runDemo(sizes.empty() ? std::vector<long>{1000000} : sizes, argc, argv);
    if (sizes.empty()) sizes.push_back(100000);
    if (sizes.size() == 1 && !peer) return runOne(sizes[0], dir, sheet, beyondLatin);
    for (long rows : sizes) {
        for (const char* what : {"", "--sheet "}) {
            const std::string self =
                std::string(argv[0]) + " --dir " + dir.toStdString() + " " + what + std::to_string(rows);
            if (std::system(self.c_str()) != 0) return 1;
        }
        if (peer) {
            const std::string cmd = std::string("/usr/bin/python3 ") + kPeer + " " + std::to_string(rows) +
                                    " " + dir.toStdString() + "/peer_" + std::to_string(rows) + ".pdf";
            if (std::system(cmd.c_str()) != 0) return 1;
        }
    }
    return 0;
}
