// Lays out a statement-shaped report (three group levels, nine fields a row, page N of M in the
// footer) over N generated rows read from SQLite through the query layer, and writes it to PDF.
// Prints rows per second, pages, file size and peak memory beside the floor: the time to merely
// read the same rows through the same query. Run by hand:
//   report_bench 100000                  one size
//   report_bench --peer 10000 100000     several sizes, each in a process of its own, each beside
//                                        the ReportLab peer run on the same rows count
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/format_settings.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/pdf_device.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"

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
void generate(const std::string& file, long rows) {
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

const QString kMoney = QStringLiteral("#,0.00;(#,0.00)");

template <class T>
T& text(T& e, double size, Align a = Align::Left, bool bold = false, bool italic = false) {
    e.setFont(QStringLiteral("Arial"), size, bold, italic);
    e.setAlignment(a);
    return e;
}

// The cash statement's layout: page header, three groups, detail, footers with sums and
// balances, summary and page footer with page N of M.
void buildStatement(Report& r) {
    r.setPaperSize(210, 297);
    r.setMargins(6.35, 6.35, 8.0, 6.35);
    r.setDocumentName(QStringLiteral("Relatório"));
    const double W = 195.65;
    Band& h = r.pageHeader();
    h.setHeight(46.6);
    QImage logo(200, 70, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 120));
    auto& img = h.add<ImageElement>(QStringLiteral("ppImage2"));
    img.setGeometry(0, 0.3, 42.9, 14.8);
    img.setImage(logo);
    text(h.addLabel("ppLabel1", QStringLiteral("Demonstrativo  Financeiro (Regime Caixa)"), 83.6, 9.0, 111.4,
                    6),
         14, Align::Right, true);
    h.addLine("ppLine4", 0, 15.3, W);
    const char* filters[] = {"Empresa: <Todas>",        "Período: 01/01/2024 a 31/12/2024",
                             "Grupo: < Todos >",        "Conta Contábil: < Todos >",
                             "Objeto Custo: < Todos >", ""};
    const char* names[] = {"L_Empresa", "L_DataBase", "ppLabel15",
                           "ppLabel16", "ppLabel11",  "ppDesconsideraConta"};
    const double ys[] = {16.4, 20.4, 24.3, 28.3, 32.5, 36.5};
    for (int i = 0; i < 6; ++i)
        text(h.addLabel(names[i], QString::fromUtf8(filters[i]), 3.2, ys[i]), 8, Align::Left, false, true);
    h.add<CheckMark>(QStringLiteral("ppObjetosFilhos")).setGeometry(153.5, 36.2, 4.0, 5.0);
    text(h.addLabel("ppLabel23", QStringLiteral("Incluir Objetos Filhos"), 158.0, 36.8), 8, Align::Left,
         false, true);
    h.addLine("ppLine1", 0, 41.3, W);
    h.addLine("ppLine2", 0, 45.8, W);
    struct Heading {
        const char* name;
        const char* caption;
        double x, w;
        Align a;
    } headings[] = {{"ppLabel7", "Emp", 0, 0, Align::Left},
                    {"ppLabel10", "Data", 6.6, 0, Align::Left},
                    {"ppLabel2", "Chave", 19.6, 0, Align::Left},
                    {"ppLabel3", "Documento", 29.1, 0, Align::Left},
                    {"ppLabel4", "Obj. Custo", 48.7, 13.2, Align::Right},
                    {"ppLabel5", "Descrição", 87.6, 0, Align::Left},
                    {"ppLabel17", "Débito", 140.8, 7.9, Align::Right},
                    {"ppLabel20", "Crédito", 163.0, 9.0, Align::Right},
                    {"ppLabel6", "Valor Total", 181.8, 13.8, Align::Right}};
    for (const auto& hd : headings) {
        auto& l = text(h.addLabel(hd.name, QString::fromUtf8(hd.caption), hd.x, 41.8, hd.w, 3.5), 8, hd.a);
        l.setAutoSize(hd.w == 0);
    }

    Group& g1 = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("CODIGO_GRUPO_EMPENHO"));
    Group& g2 = r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("CODIGO_EMPENHO"));
    Group& g5 = r.addGroup(QStringLiteral("ppGroup5"), QStringLiteral("OBJETO_CUSTO"));
    Band& gh1 = g1.header();
    gh1.setHeight(5.8);
    gh1.addShape("ppShape1", QColor(192, 192, 192), 0, 1.1, W, 4.8);
    text(gh1.addLabel("ppLabel8", QStringLiteral("Grupo:"), 1.1, 1.3, 10.3, 4), 10, Align::Right);
    text(gh1.addDBText("ppDBText2", "CODIGO_GRUPO_EMPENHO", 12.2, 1.3, 8.7, 4), 10, Align::Right);
    text(gh1.addDBText("ppDBText3", "DESCRICAO_GRUPO", 21.7, 1.3, 95.8, 4), 10);
    Band& gh2 = g2.header();
    gh2.setHeight(5.3);
    gh2.addShape("ppShape3", QColor(230, 230, 230), 0, 0.5, W, 4.8);
    text(gh2.addLabel("ppLabel9", QStringLiteral("Conta Contábil:"), 0, 1.6, 19.5, 3.5), 8, Align::Right);
    text(gh2.addDBText("ppDBText4", "CODIGO_EMPENHO", 20.6, 1.6, 8.2, 3.5), 8, Align::Right);
    text(gh2.addDBText("ppDBText5", "DESCRICAO_EMPENHO", 29.9, 1.6, 101.3, 3.5), 8);
    g5.header().setHeight(0);

    Band& d = r.detail();
    d.setHeight(3.7);
    d.setStretch(true);
    text(d.addDBText("ppDBText1", "CODIGO_EMPRESA", 0, 0, 5.0, 3.7), 6, Align::Right);
    text(d.addDBText("ppDBText19", "DATA", 6.6, 0, 11.9, 3.7), 6).setDisplayFormat("dd/mm/yyyy");
    text(d.addDBText("ppDBText6", "CHAVE", 19.6, 0, 9.0, 3.7), 6);
    text(d.addDBText("ppDBText8", "DOCUMENTO", 29.1, 0, 17.2, 3.7), 6);
    text(d.addDBText("ppDBText9", "OBJETO_CUSTO", 48.7, 0, 37.8, 3.7), 6);
    text(d.addDBText("ppDBText10", "DESCRICAO", 87.6, 0, 43.1, 3.7), 6);
    text(d.addDBText("ppDBText18", "VALOR_DEBITO", 131.5, 0, 17.2, 3.7), 7, Align::Right)
        .setDisplayFormat(kMoney);
    text(d.addDBText("ppDBText17", "VALOR_CREDITO", 154.8, 0, 17.2, 3.7), 7, Align::Right)
        .setDisplayFormat(kMoney);
    text(d.addDBText("ppDBText12", "VALOR", 178.3, 0, 17.2, 3.7), 7, Align::Right).setDisplayFormat(kMoney);

    auto sums = [&](Band& b, const char* debit, const char* credit, const char* balance, double y, double dx,
                    double dw, double cx, double cw, double bx, double bw, double size, bool bold) {
        text(b.addDBCalc(debit, "VALOR_DEBITO", dx, y, dw, 4), size, Align::Right, bold)
            .setDisplayFormat(kMoney);
        text(b.addDBCalc(credit, "VALOR_CREDITO", cx, y, cw, 4), size, Align::Right, bold)
            .setDisplayFormat(kMoney);
        auto& v =
            text(b.add<Variable>(QString::fromLatin1(balance)), size + 1, Align::Right, bold || size == 9);
        v.setGeometry(bx, y, bw, 4);
        v.setDisplayFormat(kMoney);
        b.beforePrint = [&r, &v, debit, credit] {
            v.setValue(r.element<DBCalc>(QString::fromLatin1(credit)).value() -
                       r.element<DBCalc>(QString::fromLatin1(debit)).value());
        };
        return &v;
    };
    Band& f5 = g5.footer();
    f5.setName(QStringLiteral("ppRodapeObjCusto"));
    f5.setHeight(5.3);
    f5.addLine("LineObjCusto", 120.1, 0.3, 75.4);
    f5.addShape("ShapeObjCusto", QColor(230, 230, 230), 120.1, 0.5, 75.4, 4.8);
    text(f5.addDBText("ppDBTObjCusto", "OBJETO_CUSTO", 19.6, 0.8, 100.3, 4), 8).setVisible(false);
    sums(f5, "ppDBCalc13", "ppDBCalc14", "ppTotalObjCusto", 0.8, 126.2, 22.5, 149.5, 22.5, 172.2, 23.3, 8,
         false);
    auto balanceHook = f5.beforePrint;
    f5.beforePrint = [&r, &f5, balanceHook] {
        balanceHook();
        f5.setVisible(r.fieldValue(QStringLiteral("QTDE_OBJCUSTO")).toInt() > 1);
    };
    Band& f2 = g2.footer();
    f2.setHeight(4.5);
    f2.addShape("ppShape4", QColor(230, 230, 230), 120.1, 0, 75.4, 4.8);
    f2.addLine("ppLine11", 124.1, 0, 22.5);
    f2.addLine("ppLine6", 147.9, 0, 22.5);
    f2.addLine("ppLine7", 172.0, 0, 22.5);
    sums(f2, "ppDBCalc6", "ppDBCalc5", "ppVariable2", 0.5, 126.2, 22.5, 149.5, 22.5, 173.3, 22.2, 8, false);
    Band& f1 = g1.footer();
    f1.setHeight(4.8);
    f1.addShape("ppShape2", QColor(192, 192, 192), 120.1, 0, 75.4, 4.8);
    sums(f1, "ppDBCalc8", "ppDBCalc7", "ppVariable3", 0.3, 125.1, 23.5, 149.2, 22.8, 172.5, 23.0, 9, true);
    Band& s = r.summary();
    s.setHeight(9.0);
    s.addLine("ppLine9", 0, 1.3, W);
    s.addLine("ppLine10", 0, 6.9, W);
    text(s.addLabel("ppLabel14", QStringLiteral("Total Geral"), 0, 2.1), 10, Align::Left, true);
    sums(s, "ppDBCalc12", "ppDBCalc11", "ppVariable4", 2.4, 124.6, 24.1, 149.2, 22.8, 172.2, 23.3, 9, true);
    Band& f = r.pageFooter();
    f.setHeight(5.3);
    f.addLine("ppLine8", 0, 0, W);
    text(f.addLabel("ppLabel12", QStringLiteral("KAVEL - Sistemas Corporativos"), 1.3, 0.8), 8);
    text(f.addLabel("ppNomeUsuario", QStringLiteral("Usuário: DEMO"), 48.7, 0.8), 8);
    text(f.addLabel("ppLabel13", QStringLiteral("Emissão"), 141.0, 0.8), 8);
    auto& when = text(f.add<SystemVariable>(QStringLiteral("ppSystemVariable1")), 8);
    when.setVariableType(SystemVariable::Type::PrintDateTime);
    when.setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    when.setGeometry(152.1, 0.8, 26.2, 4);
    auto& pages = text(f.add<SystemVariable>(QStringLiteral("ppSystemVariable2")), 8, Align::Right);
    pages.setVariableType(SystemVariable::Type::PageNofM);
    pages.setPageTemplate(QStringLiteral("%1 / %2"));
    pages.setGeometry(180.7, 0.8, 14.9, 4);
}

int runOne(long rows, const QString& dir) {
    const std::string file = (dir + QStringLiteral("/report_bench_%1.db").arg(rows)).toStdString();
    if (!QFileInfo::exists(QString::fromStdString(file))) {
        // Generated in a child process, so that its memory does not count here.
        const pid_t pid = fork();
        if (pid == 0) {
            generate(file, rows);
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
        "ours: rows=%ld pages=%d seconds=%.2f cpu_s=%.2f rows_per_s=%.0f size=%lld peak_mib=%.0f "
        "floor_s=%.3f "
        "floor_cpu_s=%.2f pdf_over_floor=%.2f preview_first_page_s=%.3f\n",
        read, pages, whole, cpu, read / whole, static_cast<long long>(size), peak, floor, floorCpu,
        whole / floor, firstPage);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool peer = false;
    QString dir = QDir::tempPath();
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--peer")
            peer = true;
        else if (a == "--dir" && i + 1 < argc)
            dir = QString::fromLocal8Bit(argv[++i]);
        else
            sizes.push_back(std::atol(argv[i]));
    }
    if (sizes.empty()) sizes.push_back(100000);
    if (sizes.size() == 1 && !peer) return runOne(sizes[0], dir);
    for (long rows : sizes) {
        const std::string self =
            std::string(argv[0]) + " --dir " + dir.toStdString() + " " + std::to_string(rows);
        if (std::system(self.c_str()) != 0) return 1;
        if (peer) {
            const std::string cmd = std::string("/usr/bin/python3 ") + kPeer + " " + std::to_string(rows) +
                                    " " + dir.toStdString() + "/peer_" + std::to_string(rows) + ".pdf";
            if (std::system(cmd.c_str()) != 0) return 1;
        }
    }
    return 0;
}
