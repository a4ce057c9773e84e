// Find in the preview of a whole-year cash statement of a demo database (100,000 movements unless
// given; made on first use under bench-data with seed 5, as data_path_bench makes it). The
// statement window resolves its filter, the statement is generated into the preview's viewer, and
// then each find is timed (the best of three): the next match of a text every account header
// holds, a text that only the last page holds (from the first page: a walk over every page), and a
// text found nowhere (every page, then around). A search runs in slices from the event loop: beside
// its time, the longest the event loop waited meanwhile. Then a second preview of the statement is
// made beside the first, both are paged through at several zooms and searched, and the host's peak
// memory is printed: the pages are held compressed and drawn one at a time.
//   preview_find_bench [MOVEMENTS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTimer>
#include <algorithm>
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
#include "whole_year.h"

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

// A find run to its end as the window runs it: the first slice inside find(), the rest from the
// event loop. A timer of no interval fires at every turn of the loop: the longest time between two
// of its turns (the first slice included) is the longest the window would have kept a key waiting.
struct FindRun {
    report::Viewer::FindResult result{};
    double ms = 0;
    double longestWaitMs = 0;
    int slices = 0;
};

FindRun runFind(report::Viewer& v, const QString& text) {
    FindRun out;
    QEventLoop loop;
    v.onFindDone = [&](report::Viewer::FindResult r) {
        out.result = r;
        loop.quit();
    };
    v.onFindProgress = [&] { ++out.slices; };
    QElapsedTimer total, sinceTurn;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        out.longestWaitMs = std::max(out.longestWaitMs, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.restart();
    });
    total.start();
    sinceTurn.start();
    out.result = v.find(text, report::FindOptions(), false);
    out.longestWaitMs = sinceTurn.nsecsElapsed() / 1e6;
    if (out.result == report::Viewer::FindResult::Searching) {
        ++out.slices;
        sinceTurn.restart();
        tick.start();
        loop.exec();
        tick.stop();
    }
    out.ms = total.nsecsElapsed() / 1e6;
    v.onFindDone = nullptr;
    v.onFindProgress = nullptr;
    return out;
}

// The best of three runs of a find, each from the first page without a match; the longest wait
// is the longest of the three.
FindRun bestOf3(report::Viewer& v, const std::function<FindRun()>& find) {
    FindRun best;
    best.ms = 1e300;
    double longest = 0;
    for (int i = 0; i < 3; ++i) {
        v.clearFind();
        v.firstPage();
        const FindRun run = find();
        longest = std::max(longest, run.longestWaitMs);
        if (run.ms < best.ms) best = run;
    }
    best.longestWaitMs = longest;
    return best;
}

const char* resultName(report::Viewer::FindResult r) {
    switch (r) {
        case report::Viewer::FindResult::Found:
            return "found";
        case report::Viewer::FindResult::Wrapped:
            return "wrapped";
        case report::Viewer::FindResult::Searching:
            return "searching";
        case report::Viewer::FindResult::NotFound:
            break;
    }
    return "not-found";
}

// Pages through a viewer as a reader would, drawing each page shown: a walk of pages spread over
// the document at each zoom.
void browse(report::Viewer& v) {
    const int pages = v.pageCount();
    const int step = std::max(1, pages / 150);
    for (int zoom : {0, 150, 50, 100}) {
        if (zoom == 0)
            v.setZoomSetting(report::Viewer::ZoomSetting::PageWidth);
        else
            v.setZoomPercentage(zoom);
        for (int p = 1; p <= pages; p += step) {
            v.gotoPage(p);
            (void)v.grab();
        }
    }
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
        fillWholeYear(window);
        report::Viewer viewer;
        viewer.resize(1000, 800);
        viewer.setReport(window.ppReport.get());
        QElapsedTimer t;
        t.start();
        viewer.generate();
        viewer.finishGeneration();
        const double generation = t.nsecsElapsed() / 1e9;

        // The next match of a text every account header holds: from the first to the second.
        const FindRun near = bestOf3(viewer, [&] {
            runFind(viewer, QStringLiteral("conta contabil"));
            return runFind(viewer, QStringLiteral("conta contabil"));
        });
        const int nearPage = viewer.absolutePageNo();
        const FindRun last = bestOf3(viewer, [&] { return runFind(viewer, QStringLiteral("total geral")); });
        const int lastPage = viewer.absolutePageNo();
        const FindRun none =
            bestOf3(viewer, [&] { return runFind(viewer, QStringLiteral("texto que nao existe")); });
        const double longestWait = std::max({near.longestWaitMs, last.longestWaitMs, none.longestWaitMs});

        std::printf(
            "find: movements=%ld rows=%lld pages=%d store_mib=%.1f generate_s=%.2f\n"
            "  next match (page %d, %s)            %8.2f ms\n"
            "  text on the last page only (page %d, %s) %8.2f ms in %d slices\n"
            "  text found nowhere (%s)              %8.2f ms in %d slices\n"
            "  longest_wait_ms=%.1f (the longest the event loop waited during a search; target <= 100)\n"
            "  peak_mib=%.1f (one preview)\n",
            movements, static_cast<long long>(viewer.rowsRead()), viewer.pageCount(),
            viewer.pages().bytes() / 1048576.0, generation, nearPage, resultName(near.result), near.ms,
            lastPage, resultName(last.result), last.ms, last.slices, resultName(none.result), none.ms,
            none.slices, longestWait, peakMiB());
        std::fflush(stdout);

        // A second preview of the same statement beside the first (its own window and query, once the
        // first one's has ended), then both paged through at several zooms and searched.
        TF_RDespesas window2;
        fillWholeYear(window2);
        report::Viewer viewer2;
        viewer2.resize(1000, 800);
        viewer2.setReport(window2.ppReport.get());
        viewer2.generate();
        viewer2.finishGeneration();
        double longestBoth = longestWait;
        for (report::Viewer* v : {&viewer, &viewer2}) {
            browse(*v);
            v->firstPage();
            v->clearFind();
            longestBoth =
                std::max(longestBoth, runFind(*v, QStringLiteral("texto que nao existe")).longestWaitMs);
        }
        std::printf(
            "two previews: pages=%d+%d store_mib=%.1f+%.1f longest_wait_ms=%.1f\n"
            "  peak_mib=%.1f, %.1f MB (the host's peak, two previews paged, zoomed and searched; target "
            "under 160 MB at 1,000,000 movements)\n",
            viewer.pageCount(), viewer2.pageCount(), viewer.pages().bytes() / 1048576.0,
            viewer2.pages().bytes() / 1048576.0, longestBoth, peakMiB(), peakMiB() * 1.048576);
        viewer.setReport(nullptr);
        viewer2.setReport(nullptr);
    }
    host::LibExit();
    return 0;
}
