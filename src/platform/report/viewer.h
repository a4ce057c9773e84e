#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <functional>
#include <memory>

#include "platform/report/outline.h"
#include "platform/report/page.h"
#include "platform/report/printer_device.h"
#include "platform/report/text_find.h"

namespace report {

class Report;
class PageStore;

// The report viewer: a report is attached and filled into it (the screen's output); the viewer
// shows one page at a time, centred with a margin around it, and scrolls within that page. The
// first page shows as soon as it is finished; the remaining pages are filled from the event loop
// in short slices (or at once when a later page, a search or printing asks for them). Only the page
// in view is drawn. While the report's query runs, and while pages are made at once, the viewer
// calls onWaiting now and then, so that its window can offer a Cancel; a cancelled generation
// keeps the pages made so far.
class Viewer : public QAbstractScrollArea {
    Q_OBJECT
  public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // Attaches a report (not owned), to be generated here.
    void setReport(Report* report);
    Report* report() const { return report_; }

    // Fills the attached report into the viewer and shows its first page.
    void generate();
    bool isGenerating() const;
    // Fills the remaining pages now.
    void finishGeneration();
    // True while the report's rows are being prepared (its query runs), before the first page.
    bool isQuerying() const { return querying_; }
    // Rows the generation read so far (all of them once it completed).
    qint64 rowsRead() const;
    // Stops the generation: a query that runs is stopped on its engine (the generation then ends
    // without a message); the pages made so far stay to be read. Nothing when nothing is generated.
    void cancelGeneration();
    bool wasCancelled() const { return cancelled_; }
    // Counts the generations: what was made of an earlier one is gone.
    int generationNumber() const { return generationNumber_; }

    int pageCount() const;       // all pages once generated, else the pages so far
    int absolutePageNo() const;  // 1-based; 0 when nothing was generated
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int pageNo);

    QString status() const { return status_; }

    void setZoomSetting(ZoomSetting z);
    ZoomSetting zoomSetting() const { return zoom_; }
    void setZoomPercentage(int percent);  // also switches to ZoomSetting::Percentage
    int zoomPercentage() const;           // the percentage in effect, whatever the setting
    double pixelsPerMm() const;

    // Prints the generated pages after the print options (through the print dialog unless they
    // say otherwise).
    void print();
    void setPrintOptions(const PrintOptions& options) { printOptions_ = options; }
    const PrintOptions& printOptions() const { return printOptions_; }
    // Writes the pages, generated to the end first, to a PDF file as they are shown, with the
    // outline as bookmarks. The file appears only when complete.
    void writePdf(const QString& fileName);

    // The scroll box: positions, ranges (the content's size) and steps, in pixels.
    int verticalPosition() const;
    void setVerticalPosition(int position);
    int verticalRange() const;
    int verticalStep() const;
    int horizontalPosition() const;
    void setHorizontalPosition(int position);
    int horizontalRange() const;
    int horizontalStep() const;
    int visibleHeight() const;
    int visibleWidth() const;

    // Space around the page, in pixels.
    static constexpr int kPageMargin = 30;

    std::function<void()> onPageChange;
    std::function<void()> onStatusChange;
    // Called every few hundredths of a second while the query runs or pages are made at once; it
    // must not start another generation or close the viewer.
    std::function<void()> onWaiting;
    // Called when the generation moved on: its start, a slice of pages, its end, failure or cancel.
    std::function<void()> onProgress;
    // A double click on the page in view: its number (1-based) and the point, in mm from the page's
    // top left corner.
    std::function<void(int pageNo, QPointF mm)> onPageDoubleClick;

    // Finding text in the pages, a page at a time from the page store (no page is kept for it):
    // after the current match, or from the page in view, forward or backward. Forward it goes on
    // into the pages the generation has yet to make; past the last (or first) page it wraps around.
    // What it finds is shown, scrolled into view and highlighted.
    //
    // A search runs in slices: the first one inside find(), the rest from the event loop, each a few
    // dozen milliseconds, so the window answers meanwhile. find() returns Searching when the search
    // goes on; onFindProgress is called after each slice and onFindDone with the outcome once it
    // ends (found, or not found anywhere). A new search or stopFind() ends the one that runs.
    enum class FindResult { Found, Wrapped, NotFound, Searching };
    FindResult find(const QString& text, const FindOptions& options, bool backward);
    bool isFinding() const { return static_cast<bool>(search_); }
    // Ends the search that runs, as not found (findWasStopped() tells); nothing when none runs.
    void stopFind();
    bool findWasStopped() const { return findStopped_; }
    // The page the running search has reached (1-based) and the pages it has looked at.
    int findPageNo() const;
    int findPagesSearched() const;
    // Pages looked at in one slice; 0 (the default) for a slice of a few dozen milliseconds. A test
    // sets a count to know where a search pauses.
    void setFindSlicePages(int pages) { findSlicePages_ = pages; }
    std::function<void()> onFindProgress;
    std::function<void(FindResult)> onFindDone;
    const FindHit& findHit() const { return hit_; }
    // The current match's box on its page, in mm; empty without a match.
    QRectF findRect() const { return hit_.isValid() ? hitRect_ : QRectF(); }
    void clearFind();

    // Shows a page with a place of it (mm from its top) near the top of the view.
    void gotoPosition(int pageNo, double topMm);
    // Where a point of the page in view (mm from its top left corner) is in the viewport.
    QPointF viewportPointOf(QPointF mm) const;

    const PageStore& pages() const;
    // The groups of the pages generated so far (all of them once generation completed), each with
    // its page: what an outline of the report shows.
    const Outline& outline() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void continueGeneration();
    struct Search;
    FindResult findSlice();
    bool findStep(FindResult& result);
    bool produceForFind();
    void continueFind();
    bool produce(int upToPages, int budgetMs);
    void completed();
    void failed();
    void stopCancelled();
    void wait();
    void progressed();
    QPoint pageOrigin() const;
    void scrollIntoView(const QRectF& mm);
    void showPage(int index);
    void updateScrollBars();
    void setStatus(const QString& s);
    QSize contentSize() const;

    struct Generation;
    Report* report_ = nullptr;
    std::unique_ptr<PageStore> store_;
    std::unique_ptr<Generation> generation_;
    Outline outline_;  // kept from the completed generation
    PrintOptions printOptions_;
    int current_ = -1;  // 0-based page index
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percent_ = 100;
    QString status_;
    bool sliceQueued_ = false;
    bool querying_ = false;
    bool producing_ = false;
    bool cancelRequested_ = false;
    bool cancelled_ = false;
    int generationNumber_ = 0;
    qint64 rowsRead_ = 0;  // kept from the generation that ended
    FindHit hit_;
    QRectF hitRect_;
    Page findPage_;  // the page being searched
    std::unique_ptr<Search> search_;
    bool findQueued_ = false;
    bool findStopped_ = false;
    int findSlicePages_ = 0;
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

}  // namespace report
