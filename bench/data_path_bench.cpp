// The statement's data path at two sizes of demo database: each statement query (cash, accrual,
// accrual export) for every filter, and the command line end to end (PDF, CSV, the print form's
// spreadsheet export) with its peak memory; then the ratios that tell whether the path grows with
// the data. The demo databases are made on first use (seed 5) under the build folder. Run by hand:
//   data_path_bench                    100000 and 1000000 movements
//   data_path_bench 20000 200000       other sizes
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <map>
#include <vector>

#include "measured_run.h"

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
        std::fprintf(stderr, "data_path_bench: the demo database could not be made\n");
        std::exit(1);
    }
    return folder;
}

// The query bench's "open+read" figure per line, in the order it prints them.
std::vector<std::pair<QString, double>> queryFigures(const QString& folder, const QString& statement) {
    QProcess bench;
    bench.start(tool(QStringLiteral("statement_query_bench")), {folder, QStringLiteral("2024"), statement});
    bench.waitForFinished(-1);
    std::vector<std::pair<QString, double>> figures;
    static const QRegularExpression line(QStringLiteral("^(.*?)\\s+rows.*open\\+read\\s+(\\d+) ms"));
    for (const QString& text :
         QString::fromLocal8Bit(bench.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const auto m = line.match(text);
        if (!m.hasMatch()) continue;
        std::printf("  %-8s %s\n", qPrintable(statement), qPrintable(text));
        figures.emplace_back(m.captured(1), m.captured(2).toDouble() / 1000.0);
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
    if (sizes.empty()) sizes = {100000, 1000000};

    // Per size: the query figures by statement and filter, and the command line's outputs.
    std::map<long, std::map<QString, double>> query;
    std::map<long, std::map<QString, Usage>> outputs;
    for (const long size : sizes) {
        const QString folder = demoDatabase(size);
        std::printf("%ld movements\n", size);
        for (const QString& statement :
             {QStringLiteral("cash"), QStringLiteral("accrual"), QStringLiteral("export")}) {
            // The first whole-year line warms the cache; the last one is the figure.
            for (const auto& [filter, seconds] : queryFigures(folder, statement))
                query[size][statement + QStringLiteral(", ") + filter] = seconds;
        }
        const QString out =
            QDir(tool(QStringLiteral("bench-data"))).filePath(QStringLiteral("out-%1").arg(size));
        for (const auto& [name, option] : {std::pair{"pdf", "--pdf"}, {"csv", "--csv"}, {"xlsx", "--xlsx"}}) {
            const Usage u = runMeasured(
                tool(QStringLiteral("../apps/demonstrativo")),
                {QStringLiteral("cash"), QStringLiteral("--db"), folder, QStringLiteral("--from"),
                 QStringLiteral("01/01/2024"), QStringLiteral("--to"), QStringLiteral("31/12/2024"),
                 QStringLiteral("--company"), QStringLiteral("0"), QStringLiteral("--classes"),
                 QStringLiteral("R,D,C,A,P"), QStringLiteral("--force"), QString::fromLatin1(option),
                 out + QLatin1Char('.') + QString::fromLatin1(name)});
            outputs[size][QString::fromLatin1(name)] = u;
            std::printf("  demonstrativo cash --%-4s  %7.2f s  peak %6.1f MiB  exit %d\n", name, u.seconds,
                        u.peakMiB, u.status);
        }
        std::fflush(stdout);
    }

    if (sizes.size() >= 2) {
        const long small = sizes.front(), large = sizes.back();
        std::printf("growth from %ld to %ld movements (x%.0f data)\n", small, large, double(large) / small);
        for (const auto& [what, seconds] : query[large])
            if (query[small].count(what) && query[small][what] > 0)
                std::printf("  %-48s x%.1f\n", qPrintable(what), seconds / query[small][what]);
        for (const auto& [name, u] : outputs[large])
            if (outputs[small][name].seconds > 0)
                std::printf("  demonstrativo cash --%-27s x%.1f\n", qPrintable(name),
                            u.seconds / outputs[small][name].seconds);
    }
    for (const long size : sizes) {
        std::map<QString, double>& q = query[size];
        const QString whole = QStringLiteral("cash, whole year, every cost object");
        const QString narrow = QStringLiteral("cash, whole year, two cost objects");
        if (q[whole] > 0)
            std::printf(
                "%ld movements: two cost objects take %.0f %% of the whole year; xlsx takes %.2fx the CSV\n",
                size, 100.0 * q[narrow] / q[whole],
                outputs[size][QStringLiteral("csv")].seconds > 0
                    ? outputs[size][QStringLiteral("xlsx")].seconds /
                          outputs[size][QStringLiteral("csv")].seconds
                    : 0.0);
    }
    return 0;
}
