#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

namespace report {

class Band;
class Outline;
class Page;
class Report;

// The filling of one run of a report: reads the rows once, runs the hooks, keeps the sums, breaks
// groups and pages, and hands out finished pages one at a time. The pipeline is opened by start()
// and closed when the last page has been handed out, or when the filling is destroyed.
class Filler {
  public:
    explicit Filler(Report& report);
    ~Filler();
    Filler(const Filler&) = delete;
    Filler& operator=(const Filler&) = delete;

    // Runs the report's before-print hook, opens the pipeline and begins the first page.
    void start();
    // The next finished page, valid until the next call; nullptr after the last one.
    const Page* nextPage();
    bool finished() const;
    // Pages finished so far (the page count once finished).
    int pageCount() const;
    // Rows read from the pipeline so far.
    qint64 rowsRead() const;

    // The groups that printed so far, all of them once finished (see Report's groups' outline
    // fields); takeOutline() hands the record over.
    const Outline& outline() const;
    Outline takeOutline();

    // Hears each band that prints (not a header repeated on a new page), after its hook, while the
    // report's row is the band's. Set before the filling starts.
    void setBandListener(std::function<void(const Band&)> listener);
    // Fills every row without laying out pages: hooks, sums and the band listener run as in
    // printing, and no page is made (for reading the report as rows).
    void fillWithoutPages();

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace report
