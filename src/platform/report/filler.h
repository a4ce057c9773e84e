#pragma once

#include <memory>

namespace report {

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

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace report
