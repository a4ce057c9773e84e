// Find in the preview of a whole-year cash statement of a demo database (100,000 movements unless
// given; made on first use under bench-data with seed 5, as data_path_bench makes it). The
// statement window resolves its filter, the statement is generated into the preview's viewer, and
// then each find is timed (the best of three): the next match of a text every account header
// holds, a text that only the last page holds (from the first page: a walk over every page), and a
// text found nowhere (every page, then around). Beside them the pages, the page store's size and
// the peak memory: a search reads the pages one at a time from the store, never all at once.
//   preview_find_bench [MOVEMENTS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <cstdio>
#include <functional>

#include "data/datamodule_library.h"
#include "host/module.h"
#include "platform/db/database.h"
#include "platform/db/sqlite_engine.h"
#include "platform/report/page_store.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/language.h"
#include "statements/f_rdespesas.h"

namespace {

double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// The demo database of that many movements, made by demonstrativo-demo in a child process.
QString demoDatabase(const QString& binDir, long movements) {
    const QString folder = QDir(binDir).filePath(QStringLiteral("bench-data/demo-%1").arg(movements));
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kavel.db")))) return folder;
    std::printf("making the demo database of %ld movements in %s\n", movements, qPrintable(folder));
    std::fflush(stdout);
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const QByteArray demo = QDir(binDir).filePath(QStringLiteral("../apps/demonstrativo-demo")).toLocal8Bit();
    const QByteArray out = folder.toLocal8Bit(),
                     count = QByteArray::number(static_cast<qlonglong>(movements));
    const pid_t child = fork();
    if (child == 0) {
        execl(demo.constData(), demo.constData(), "--out", out.constData(), "--movements", count.constData(),
              "--seed", "5", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "preview_find_bench: the demo database could not be made\n");
        std::exit(1);
    }
    return folder;
}

// The best of three runs of a find, in milliseconds, each from the first page without a match.
double bestOf3(report::Viewer& v, const std::function<void()>& find) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        v.clearFind();
        v.firstPage();
        QElapsedTimer t;
        t.start();
        find();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

const char* resultName(report::Viewer::FindResult r) {
    switch (r) {
        case report::Viewer::FindResult::Found:
            return "found";
        case report::Viewer::FindResult::Wrapped:
            return "wrapped";
        case report::Viewer::FindResult::NotFound:
            break;
    }
    return "not-found";
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long movements = argc > 1 ? std::atol(argv[1]) : 100000;
    const QString folder = demoDatabase(QCoreApplication::applicationDirPath(), movements);

    QSqlDatabase connection = db::sqlite::openFolder(QStringLiteral("bench"), folder);
    db::sqlite::setSessionCompany(connection, 1);
    host::InitializeModule();
    DataModule_Library->Database1->attachHandle({QStringLiteral("bench"), QStringLiteral("Default")});
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);

    {
        TF_RDespesas window;
        window.show();
        window.DBLookupComboBox1->setCurrentIndex(window.DBLookupComboBox1->findData(0));
        window.AdrockDateTimeEdit1->setText(QStringLiteral("01/01/2024"));
        window.AdrockDateTimeEdit2->setText(QStringLiteral("31/12/2024"));
        for (QCheckBox* b : {window.rbtnReceitas, window.rbtnDespesas, window.rbtnCusto, window.rbtnAtivo,
                             window.rbtnPassivo, window.CheckBox3, window.CheckBox4})
            b->setChecked(true);
        window.ResolveFilter();

        report::Viewer viewer;
        viewer.resize(1000, 800);
        viewer.setReport(window.ppReport.get());
        QElapsedTimer t;
        t.start();
        viewer.generate();
        viewer.finishGeneration();
        const double generation = t.nsecsElapsed() / 1e9;

        const report::FindOptions options;
        report::Viewer::FindResult near{}, last{}, none{};
        // The next match of a text every account header holds: from the first to the second.
        const double nearMs = bestOf3(viewer, [&] {
            viewer.find(QStringLiteral("conta contabil"), options, false);
            near = viewer.find(QStringLiteral("conta contabil"), options, false);
        });
        const int nearPage = viewer.absolutePageNo();
        const double lastMs =
            bestOf3(viewer, [&] { last = viewer.find(QStringLiteral("total geral"), options, false); });
        const int lastPage = viewer.absolutePageNo();
        const double noneMs = bestOf3(
            viewer, [&] { none = viewer.find(QStringLiteral("texto que nao existe"), options, false); });

        std::printf(
            "find: movements=%ld rows=%lld pages=%d store_mib=%.1f generate_s=%.2f\n"
            "  next match (page %d, %s)            %8.2f ms\n"
            "  text on the last page only (page %d, %s) %8.2f ms\n"
            "  text found nowhere (%s)              %8.2f ms\n"
            "  peak_mib=%.1f\n",
            movements, static_cast<long long>(viewer.rowsRead()), viewer.pageCount(),
            viewer.pages().bytes() / 1048576.0, generation, nearPage, resultName(near), nearMs, lastPage,
            resultName(last), lastMs, resultName(none), noneMs, peakMiB());
        viewer.setReport(nullptr);
    }
    host::LibExit();
    return 0;
}
