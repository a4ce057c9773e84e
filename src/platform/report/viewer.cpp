#include "platform/report/viewer.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <climits>
#include <cmath>

#include "platform/core/error.h"
#include "platform/report/filler.h"
#include "platform/report/page.h"
#include "platform/report/page_painter.h"
#include "platform/report/page_store.h"
#include "platform/report/printer_device.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"

namespace report {

namespace {
// How long one slice of background filling may take, in milliseconds.
constexpr int kSliceMs = 40;
constexpr int kStep = 16;
}  // namespace

struct Viewer::Generation {
    explicit Generation(Report& r) : filler(r) {}
    Filler filler;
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

Viewer::~Viewer() {
    if (report_) report_->setScreenHandler(nullptr);
}

void Viewer::setReport(Report* report) {
    if (report_ == report) return;
    if (report_) report_->setScreenHandler(nullptr);
    // The pages drawn so far refer to the old report's fonts: they go with it.
    generation_.reset();
    store_->clear();
    outline_.clear();
    cache_->index = -1;
    cache_->painter.reset();
    current_ = -1;
    viewport()->update();
    report_ = report;
    if (report_) report_->setScreenHandler([this] { generate(); });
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
    generation_.reset();
    store_->clear();
    outline_.clear();
    cache_->index = -1;
    cache_->painter.reset();
    current_ = -1;
    generation_ = std::make_unique<Generation>(*report_);
    try {
        generation_->filler.start();
        store_->begin(report_->documentInfo());
        produce(1, 0);
    } catch (...) {
        failed();
        throw;
    }
    cache_->painter = std::make_unique<PagePainter>(report_->fonts());
    showPage(0);
    if (generation_) {
        setStatus(DM_TR("report::Viewer", "Gerando página %1...").text().arg(store_->count() + 1));
        if (!sliceQueued_) {
            sliceQueued_ = true;
            QTimer::singleShot(0, this, &Viewer::continueGeneration);
        }
    }
}

bool Viewer::produce(int upToPages, int budgetMs) {
    QElapsedTimer timer;
    timer.start();
    while (generation_ && store_->count() < upToPages) {
        const Page* page = generation_->filler.nextPage();
        if (!page) {
            completed();
            break;
        }
        store_->addPage(*page);
        if (budgetMs > 0 && timer.elapsed() >= budgetMs) break;
    }
    return !generation_;
}

void Viewer::continueGeneration() {
    sliceQueued_ = false;
    if (!generation_) return;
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
    generation_.reset();
    store_->end(count);
    setStatus(DM_TR("report::Viewer", "Página %1 de %2").text().arg(absolutePageNo()).arg(count));
    viewport()->update();  // the page totals are known now
    if (onPageChange) onPageChange();
}

void Viewer::failed() {
    generation_.reset();
    store_->abort();
    setStatus(QString());
    viewport()->update();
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
    PrintOptions options;
    options.documentName = report_->documentName();
    options.showDialog = report_->showPrintDialog();
    options.fromPage = report_->printFromPage();
    options.toPage = report_->printToPage();
    options.outputFileName = report_->printerOutputFileName();
    printPages(*store_, options);
}

void Viewer::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (current_ < 0 || !cache_->painter) return;
    const double s = pixelsPerMm();
    const QSize c = contentSize();
    const QSize v = viewport()->size();
    // Centred when narrower than the window; else scrolled.
    const int x =
        (c.width() <= v.width() ? (v.width() - c.width()) / 2 : -horizontalPosition()) + kPageMargin;
    const int y =
        (c.height() <= v.height() ? (v.height() - c.height()) / 2 : -verticalPosition()) + kPageMargin;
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
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void Viewer::scrollContentsBy(int, int) {
    viewport()->update();
}

}  // namespace report
