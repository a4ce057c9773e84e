#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <functional>
#include <memory>

#include "platform/report/outline.h"

namespace report {

class Report;
class PageStore;

// The report viewer: a report is attached and generated into it (its "Screen" device); the viewer
// shows one page at a time, centred with a margin around it, and scrolls within that page. The
// first page shows as soon as it is finished; the remaining pages are filled from the event loop
// in short slices (or at once when a later page or printing asks for them). Only the page in view
// is drawn.
class Viewer : public QAbstractScrollArea {
    Q_OBJECT
  public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // Attaches a report (not owned): its "Screen" output comes here.
    void setReport(Report* report);
    Report* report() const { return report_; }

    // Fills the attached report into the viewer and shows its first page.
    void generate();
    bool isGenerating() const;
    // Fills the remaining pages now.
    void finishGeneration();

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

    // Prints the generated pages through the print dialog (when the report asks for it).
    void print();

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

    const PageStore& pages() const;
    // The groups of the pages generated so far (all of them once generation completed), each with
    // its page: what an outline of the report shows.
    const Outline& outline() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void continueGeneration();
    bool produce(int upToPages, int budgetMs);
    void completed();
    void failed();
    void showPage(int index);
    void updateScrollBars();
    void setStatus(const QString& s);
    QSize contentSize() const;

    struct Generation;
    Report* report_ = nullptr;
    std::unique_ptr<PageStore> store_;
    std::unique_ptr<Generation> generation_;
    Outline outline_;   // kept from the completed generation
    int current_ = -1;  // 0-based page index
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percent_ = 100;
    QString status_;
    bool sliceQueued_ = false;
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

}  // namespace report
