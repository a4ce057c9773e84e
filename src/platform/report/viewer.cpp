#include "platform/report/viewer.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <climits>
#include <cmath>

#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/report/filler.h"
#include "platform/report/page.h"
#include "platform/report/page_painter.h"
#include "platform/report/page_store.h"
#include "platform/report/pdf_device.h"
#include "platform/report/pipeline.h"
#include "platform/report/printer_device.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"

namespace report {

namespace {
// How long one slice of background filling may take, in milliseconds.
constexpr int kSliceMs = 40;
// How often pages made at once let the window answer (its Cancel), in milliseconds.
constexpr int kWaitMs = 60;
constexpr int kStep = 16;

// Runs a flag for the life of a scope.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};
}  // namespace

struct Viewer::Generation {
    explicit Generation(const Report& r) : filler(r) {}
    Filler filler;
};

// A search on its way: where it is, and where it began (to know when it came around).
struct Viewer::Search {
    Search(const QString& text, const FindOptions& options) : finder(text, options) {}
    TextFinder finder;
    bool backward = false;
    int page = 0, item = -1, start = 0;
    int origin = 0;
    bool wrapped = false;
    bool finishing = false;  // waiting for the last page, to go on backward from it
    int searched = 0;        // pages looked at
};

struct Viewer::Cache {
    int index = -1;
    Page page;
    std::unique_ptr<PagePainter> painter;
};

Viewer::Viewer(QWidget* parent)
    : QAbstractScrollArea(parent), store_(std::make_unique<PageStore>()), cache_(std::make_unique<Cache>()) {
    // The pages stand on the button-shadow colour.
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(kStep);
    horizontalScrollBar()->setSingleStep(kStep);
    setStatus(QString());
}

Viewer::~Viewer() = default;

void Viewer::setReport(Report* report) {
    if (report_ == report) return;
    stopFind();
    // The pages drawn so far refer to the old report's fonts: they go with it.
    generation_.reset();
    store_->clear();
    outline_.clear();
    cache_->index = -1;
    cache_->painter.reset();
    current_ = -1;
    hit_ = FindHit();
    rowsRead_ = 0;
    ++generationNumber_;
    viewport()->update();
    report_ = report;
}

const PageStore& Viewer::pages() const {
    return *store_;
}

const Outline& Viewer::outline() const {
    return generation_ ? generation_->filler.outline() : outline_;
}

bool Viewer::isGenerating() const {
    return static_cast<bool>(generation_);
}

void Viewer::generate() {
    if (!report_)
        throw core::Exception(
            DM_TR("report::Viewer", "Relatório: nenhum relatório foi ligado ao visualizador.").text());
    stopFind();
    generation_.reset();
    store_->clear();
    outline_.clear();
    cache_->index = -1;
    cache_->painter.reset();
    current_ = -1;
    hit_ = FindHit();
    rowsRead_ = 0;
    cancelRequested_ = false;
    cancelled_ = false;
    ++generationNumber_;
    generation_ = std::make_unique<Generation>(*report_);
    DataPipeline* pipeline = report_->pipeline();
    try {
        // The query may run a while: the window is told now and then, so that it can be cancelled.
        querying_ = true;
        setStatus(DM_TR("report::Viewer", "Consultando o banco de dados...").text());
        progressed();
        if (pipeline) pipeline->setWaitHandler([this] { wait(); });
        generation_->filler.start();
        if (pipeline) pipeline->setWaitHandler(nullptr);
        querying_ = false;
        DocumentInfo info = generation_->filler.documentInfo();
        info.outline = nullptr;  // the generation's until it completes: outline() tells
        store_->begin(info);
        produce(1, 0);
    } catch (...) {
        querying_ = false;
        if (pipeline) pipeline->setWaitHandler(nullptr);
        if (cancelRequested_ && generation_) {
            // Stopped on the user's request: not a failure to report.
            stopCancelled();
            return;
        }
        failed();
        throw;
    }
    if (!generation_ && cancelled_) return;
    cache_->painter = std::make_unique<PagePainter>(report_->fonts());
    showPage(0);
    if (generation_) {
        setStatus(DM_TR("report::Viewer", "Gerando página %1...").text().arg(store_->count() + 1));
        if (!sliceQueued_) {
            sliceQueued_ = true;
            QTimer::singleShot(0, this, &Viewer::continueGeneration);
        }
    }
    progressed();
}

qint64 Viewer::rowsRead() const {
    return generation_ ? generation_->filler.rowsRead() : rowsRead_;
}

void Viewer::wait() {
    if (onWaiting) onWaiting();
}

void Viewer::progressed() {
    if (onProgress) onProgress();
}

void Viewer::cancelGeneration() {
    if (!generation_ || cancelRequested_) return;
    cancelRequested_ = true;
    // A query that runs stops on its engine; its failure ends generate(), which ends quietly.
    if (querying_) {
        if (DataPipeline* p = report_ ? report_->pipeline() : nullptr) p->cancel();
        return;
    }
    // Pages made at once stop after the page at hand; between slices, at once.
    if (!producing_) stopCancelled();
}

void Viewer::stopCancelled() {
    if (generation_) {
        rowsRead_ = generation_->filler.rowsRead();
        // The outline of the pages kept stays with them; the groups of a page begun and not kept go.
        outline_ = generation_->filler.takeOutline();
        outline_.keepPages(store_->count());
    }
    generation_.reset();  // closes the query
    store_->abort();
    cancelled_ = true;
    if (store_->count() > 0 && !cache_->painter && report_)
        cache_->painter = std::make_unique<PagePainter>(report_->fonts());
    setStatus(
        DM_TR("report::Viewer", "Geração cancelada: %1 página(s) gerada(s).").text().arg(store_->count()));
    viewport()->update();
    if (onPageChange) onPageChange();
    progressed();
}

bool Viewer::produce(int upToPages, int budgetMs) {
    const FlagScope producing(producing_);
    QElapsedTimer timer;
    timer.start();
    qint64 waited = 0;
    while (generation_ && store_->count() < upToPages) {
        const Page* page = generation_->filler.nextPage();
        if (!page) {
            completed();
            break;
        }
        store_->addPage(*page);
        if (budgetMs > 0 && timer.elapsed() >= budgetMs) break;
        // Made at once, the pages may take a while: the window answers meanwhile.
        if (budgetMs == 0 && timer.elapsed() - waited >= kWaitMs) {
            waited = timer.elapsed();
            wait();
            if (cancelRequested_) break;
        }
    }
    if (cancelRequested_ && generation_) stopCancelled();
    return !generation_;
}

void Viewer::continueGeneration() {
    sliceQueued_ = false;
    if (!generation_) return;
    // Pages being made at once, or a statement waiting on its engine, are not to be stepped now.
    if (producing_ || querying_ || db::Query::isWaiting()) {
        sliceQueued_ = true;
        QTimer::singleShot(20, this, &Viewer::continueGeneration);
        return;
    }
    ui::app().guard(this, [this] {
        try {
            produce(INT_MAX, kSliceMs);
        } catch (...) {
            failed();
            throw;
        }
    });
    if (generation_) {
        setStatus(DM_TR("report::Viewer", "Gerando página %1...").text().arg(store_->count() + 1));
        sliceQueued_ = true;
        QTimer::singleShot(0, this, &Viewer::continueGeneration);
    }
    progressed();
}

void Viewer::finishGeneration() {
    if (!generation_) return;
    try {
        produce(INT_MAX, 0);
    } catch (...) {
        failed();
        throw;
    }
}

void Viewer::completed() {
    const int count = generation_->filler.pageCount();
    outline_ = generation_->filler.takeOutline();
    rowsRead_ = generation_->filler.rowsRead();
    generation_.reset();
    store_->end(count);
    setStatus(DM_TR("report::Viewer", "Página %1 de %2").text().arg(absolutePageNo()).arg(count));
    viewport()->update();  // the page totals are known now
    if (onPageChange) onPageChange();
    progressed();
}

void Viewer::failed() {
    if (generation_) rowsRead_ = generation_->filler.rowsRead();
    generation_.reset();
    store_->abort();
    setStatus(QString());
    viewport()->update();
    progressed();
}

int Viewer::pageCount() const {
    return store_->pageCount();
}
int Viewer::absolutePageNo() const {
    return current_ + 1;
}

void Viewer::showPage(int index) {
    if (store_->count() == 0) {
        current_ = -1;
        viewport()->update();
        return;
    }
    current_ = std::clamp(index, 0, store_->count() - 1);
    updateScrollBars();
    viewport()->update();
    if (!generation_)
        setStatus(DM_TR("report::Viewer", "Página %1 de %2").text().arg(absolutePageNo()).arg(pageCount()));
    if (onPageChange) onPageChange();
}

void Viewer::firstPage() {
    gotoPage(1);
}
void Viewer::priorPage() {
    gotoPage(absolutePageNo() - 1);
}
void Viewer::nextPage() {
    gotoPage(absolutePageNo() + 1);
}

void Viewer::lastPage() {
    finishGeneration();
    gotoPage(store_->count());
}

void Viewer::gotoPage(int pageNo) {
    if (pageNo < 1) pageNo = 1;
    if (generation_ && pageNo > store_->count()) {
        try {
            produce(pageNo, 0);
        } catch (...) {
            failed();
            throw;
        }
    }
    showPage(pageNo - 1);
}

void Viewer::setStatus(const QString& s) {
    if (s == status_) return;
    status_ = s;
    if (onStatusChange) onStatusChange();
}

void Viewer::setZoomSetting(ZoomSetting z) {
    zoom_ = z;
    updateScrollBars();
    viewport()->update();
}

void Viewer::setZoomPercentage(int percent) {
    percent_ = std::clamp(percent, 1, 1000);
    setZoomSetting(ZoomSetting::Percentage);
}

double Viewer::pixelsPerMm() const {
    const DocumentInfo& info = store_->info();
    const double pw = report_ ? report_->pageWidth() : info.pageWidth;
    const double ph = report_ ? report_->pageHeight() : info.pageHeight;
    const double vw = std::max(1, viewport()->width() - 2 * kPageMargin);
    const double vh = std::max(1, viewport()->height() - 2 * kPageMargin);
    switch (zoom_) {
        case ZoomSetting::PageWidth:
            return std::max(0.05, vw / pw);
        case ZoomSetting::WholePage:
            return std::max(0.05, std::min(vw / pw, vh / ph));
        case ZoomSetting::Percentage:
            break;
    }
    return percent_ / 100.0 * logicalDpiX() / 25.4;
}

int Viewer::zoomPercentage() const {
    return static_cast<int>(std::lround(pixelsPerMm() * 25.4 / logicalDpiX() * 100.0));
}

QSize Viewer::contentSize() const {
    const double s = pixelsPerMm();
    const double pw = report_ ? report_->pageWidth() : store_->info().pageWidth;
    const double ph = report_ ? report_->pageHeight() : store_->info().pageHeight;
    return QSize(static_cast<int>(std::lround(pw * s)) + 2 * kPageMargin,
                 static_cast<int>(std::lround(ph * s)) + 2 * kPageMargin);
}

void Viewer::updateScrollBars() {
    const QSize c = contentSize();
    const QSize v = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, c.height() - v.height()));
    verticalScrollBar()->setPageStep(v.height());
    horizontalScrollBar()->setRange(0, std::max(0, c.width() - v.width()));
    horizontalScrollBar()->setPageStep(v.width());
}

int Viewer::verticalPosition() const {
    return verticalScrollBar()->value();
}
void Viewer::setVerticalPosition(int position) {
    verticalScrollBar()->setValue(position);
}
int Viewer::verticalRange() const {
    return contentSize().height();
}
int Viewer::verticalStep() const {
    return verticalScrollBar()->singleStep();
}
int Viewer::horizontalPosition() const {
    return horizontalScrollBar()->value();
}
void Viewer::setHorizontalPosition(int position) {
    horizontalScrollBar()->setValue(position);
}
int Viewer::horizontalRange() const {
    return contentSize().width();
}
int Viewer::horizontalStep() const {
    return horizontalScrollBar()->singleStep();
}
int Viewer::visibleHeight() const {
    return viewport()->height();
}
int Viewer::visibleWidth() const {
    return viewport()->width();
}

void Viewer::print() {
    if (!report_)
        throw core::Exception(
            DM_TR("report::Viewer", "Relatório: nenhum relatório foi ligado ao visualizador.").text());
    if (store_->count() == 0 && !generation_) generate();
    finishGeneration();
    printPages(*store_, printOptions_);
}

// Where the page's top left corner is in the viewport: centred when narrower than the window, else
// scrolled.
QPoint Viewer::pageOrigin() const {
    const QSize c = contentSize();
    const QSize v = viewport()->size();
    const int x =
        (c.width() <= v.width() ? (v.width() - c.width()) / 2 : -horizontalPosition()) + kPageMargin;
    const int y =
        (c.height() <= v.height() ? (v.height() - c.height()) / 2 : -verticalPosition()) + kPageMargin;
    return {x, y};
}

void Viewer::writePdf(const QString& fileName) {
    if (!report_)
        throw core::Exception(
            DM_TR("report::Viewer", "Relatório: nenhum relatório foi ligado ao visualizador.").text());
    if (store_->count() == 0 && !generation_) generate();
    finishGeneration();
    if (cancelled_) core::abort();
    PdfDevice device(fileName);
    try {
        DocumentInfo info = store_->info();
        info.outline = &outline();
        device.begin(info);
        Page page;
        for (int i = 0; i < store_->count(); ++i) {
            store_->load(i, page);
            device.addPage(page);
        }
        device.end(pageCount());
    } catch (...) {
        device.abort();
        throw;
    }
}

QPointF Viewer::viewportPointOf(QPointF mm) const {
    const QPoint origin = pageOrigin();
    return QPointF(origin.x() + mm.x() * pixelsPerMm(), origin.y() + mm.y() * pixelsPerMm());
}

void Viewer::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (current_ < 0 || !cache_->painter) return;
    const double s = pixelsPerMm();
    const QSize c = contentSize();
    const QPoint origin = pageOrigin();
    const int x = origin.x(), y = origin.y();
    const QRect pageRect(x, y, c.width() - 2 * kPageMargin, c.height() - 2 * kPageMargin);
    if (!pageRect.intersects(event->rect())) return;
    painter.fillRect(pageRect.translated(2, 2), palette().color(QPalette::Shadow));
    painter.fillRect(pageRect, palette().color(QPalette::Base));
    if (cache_->index != current_) {
        store_->load(current_, cache_->page);
        cache_->index = current_;
    }
    painter.setClipRect(pageRect);
    cache_->painter->paint(painter, cache_->page, generation_ ? -1 : pageCount(), s, QPointF(x, y));
    if (hit_.isValid() && hit_.page == current_) {
        // The match, marked as a text marker would: over the text, which shows through.
        const QRectF r(x + hitRect_.x() * s, y + hitRect_.y() * s, hitRect_.width() * s,
                       hitRect_.height() * s);
        painter.fillRect(r.adjusted(-1, -1, 1, 1), QColor(255, 200, 0, 110));
        painter.setPen(QPen(QColor(230, 120, 0), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(-1, -1, 1, 1));
    }
}

void Viewer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (current_ < 0 || !onPageDoubleClick) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    const double s = pixelsPerMm();
    const QPoint origin = pageOrigin();
    const QPointF mm((event->position().x() - origin.x()) / s, (event->position().y() - origin.y()) / s);
    const double pw = report_ ? report_->pageWidth() : store_->info().pageWidth;
    const double ph = report_ ? report_->pageHeight() : store_->info().pageHeight;
    if (mm.x() < 0 || mm.y() < 0 || mm.x() > pw || mm.y() > ph) return;
    event->accept();
    onPageDoubleClick(current_ + 1, mm);
}

void Viewer::scrollIntoView(const QRectF& mm) {
    const double s = pixelsPerMm();
    const QRect px(static_cast<int>(kPageMargin + mm.x() * s), static_cast<int>(kPageMargin + mm.y() * s),
                   static_cast<int>(std::ceil(mm.width() * s)) + 1,
                   static_cast<int>(std::ceil(mm.height() * s)) + 1);
    const int vh = visibleHeight(), vw = visibleWidth();
    const int v = verticalPosition(), h = horizontalPosition();
    if (px.top() < v || px.bottom() > v + vh) setVerticalPosition(px.center().y() - vh / 2);
    if (px.left() < h || px.right() > h + vw) setHorizontalPosition(px.center().x() - vw / 2);
}

void Viewer::gotoPosition(int pageNo, double topMm) {
    gotoPage(pageNo);
    // The place a little below the top of the view, so that what precedes it shows.
    setVerticalPosition(static_cast<int>(kPageMargin + topMm * pixelsPerMm()) - 2 * kStep);
    viewport()->update();
}

void Viewer::clearFind() {
    if (!hit_.isValid()) return;
    hit_ = FindHit();
    viewport()->update();
}

namespace {
// How long one slice of a search may take, in milliseconds, and the pages it looks at before it
// asks (a page of a statement is read and folded in a fraction of a millisecond).
constexpr int kFindSliceMs = 20;
constexpr int kFindMinPages = 4;
}  // namespace

Viewer::FindResult Viewer::find(const QString& text, const FindOptions& options, bool backward) {
    stopFind();
    findStopped_ = false;
    auto search = std::make_unique<Search>(text, options);
    if (search->finder.isEmpty() || !report_ || store_->count() == 0) return FindResult::NotFound;
    search->backward = backward;
    if (hit_.isValid() && hit_.page < store_->count()) {
        search->page = hit_.page;
        search->item = hit_.item;
        search->start = backward ? hit_.start : hit_.start + 1;
    } else {
        search->page = std::max(0, current_);
    }
    search->origin = search->page;
    search_ = std::move(search);
    const FindResult result = findSlice();
    if (result == FindResult::Searching && !findQueued_) {
        findQueued_ = true;
        QTimer::singleShot(0, this, &Viewer::continueFind);
    }
    return result;
}

int Viewer::findPageNo() const {
    return search_ ? search_->page + 1 : 0;
}

int Viewer::findPagesSearched() const {
    return search_ ? search_->searched : 0;
}

void Viewer::stopFind() {
    if (!search_) return;
    search_.reset();
    findStopped_ = true;
    if (onFindDone) onFindDone(FindResult::NotFound);
}

void Viewer::continueFind() {
    findQueued_ = false;
    if (!search_) return;
    // Pages being made at once, or a statement waiting on its engine, are not to be stepped now.
    if (producing_ || querying_ || db::Query::isWaiting()) {
        findQueued_ = true;
        QTimer::singleShot(20, this, &Viewer::continueFind);
        return;
    }
    FindResult result = FindResult::NotFound;
    ui::app().guard(this, [&] { result = findSlice(); });  // a failure is shown; the search ends
    if (result != FindResult::Searching) {
        search_.reset();
        if (onFindDone) onFindDone(result);
        return;
    }
    if (onFindProgress) onFindProgress();
    findQueued_ = true;
    QTimer::singleShot(0, this, &Viewer::continueFind);
}

// Looks at pages until the search ends or its slice is spent; Searching when it goes on.
Viewer::FindResult Viewer::findSlice() {
    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    for (;;) {
        FindResult result = FindResult::Searching;
        bool done = false;
        try {
            done = findStep(result);
        } catch (...) {
            search_.reset();
            throw;
        }
        if (done) {
            search_.reset();
            return result;
        }
        ++pages;
        if (findSlicePages_ > 0 ? pages >= findSlicePages_
                                : pages >= kFindMinPages && timer.elapsed() >= kFindSliceMs)
            return FindResult::Searching;
    }
}

// Makes the next page for a search; false when the search cannot go on (the generation was
// cancelled meanwhile, or the search was ended while the window answered).
bool Viewer::produceForFind() {
    try {
        produce(store_->count() + 1, 0);
    } catch (...) {
        failed();
        throw;
    }
    if (cancelled_ || !search_) {
        findStopped_ = true;
        return false;
    }
    return true;
}

// One page of the search; true when the search ended (result tells how).
bool Viewer::findStep(FindResult& result) {
    result = FindResult::NotFound;
    if (search_->finishing) {
        // Backward past the first page: the search goes on from the last one, once it is made.
        if (generation_) return !produceForFind();
        search_->finishing = false;
        search_->page = store_->count() - 1;
        search_->wrapped = true;
        result = FindResult::Searching;
        return false;
    }
    Search& s = *search_;
    if (s.page < 0 || s.page >= store_->count()) return true;  // the pages went (a new generation)
    store_->load(s.page, findPage_);
    ++s.searched;
    FindHit hit;
    if (s.finder.findInPage(findPage_, s.item, s.start, s.backward, hit)) {
        hit.page = s.page;
        const Item& it = findPage_.items[static_cast<size_t>(hit.item)];
        const FontMetrics& m = report_->fonts().metrics(it.font);
        const QStringView run = findPage_.textOf(it);
        hitRect_ = QRectF(it.tx + m.width(run.left(hit.start)), it.ty - m.ascent(),
                          m.width(run.mid(hit.start, hit.length)), m.lineHeight());
        hit_ = hit;
        showPage(s.page);
        scrollIntoView(hitRect_);
        viewport()->update();
        result = s.wrapped ? FindResult::Wrapped : FindResult::Found;
        return true;
    }
    s.item = -1;
    s.start = 0;
    if (!s.backward) {
        ++s.page;
        if (s.wrapped && s.page > s.origin) return true;
        // Beyond the pages made so far: the generation makes the next one (or ends).
        if (s.page >= store_->count() && generation_ && !produceForFind()) return true;
        Search& t = *search_;
        if (t.page >= store_->count()) {
            if (t.wrapped) return true;
            t.page = 0;
            t.wrapped = true;
        }
    } else {
        --s.page;
        if (s.wrapped && s.page < s.origin) return true;
        if (s.page < 0) {
            if (s.wrapped) return true;
            s.finishing = true;
        }
    }
    result = FindResult::Searching;
    return false;
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void Viewer::scrollContentsBy(int, int) {
    viewport()->update();
}

}  // namespace report
