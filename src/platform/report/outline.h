#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

#include "platform/report/money.h"

namespace report {

// The groups of a filled report as a reader looks for them (a PDF's bookmarks, the preview's
// outline): one entry for each group that printed something, in the order the groups begin, with
// the page and the height at which it begins and, once the group has ended, its totals. The
// filling records it as it goes; it holds a few numbers and the title per group, never a page.
class Outline {
  public:
    struct Entry {
        int level = 0;      // the group's level, 0 the outermost
        int parent = -1;    // the entry of the enclosing group, -1 at the top
        int page = 0;       // 1-based
        float top = 0;      // mm from the page's top
        int32_t title = 0;  // offset into the title pool
        int32_t titleLength = 0;
        int32_t totals = -1;  // the first of its totals in the totals pool; -1 while the group is open
        int32_t totalCount = 0;
    };

    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    const Entry& entry(int index) const { return entries_[static_cast<size_t>(index)]; }
    QStringView title(int index) const;
    bool isClosed(int index) const { return entry(index).totals >= 0; }
    // The totals of a closed entry, in the order its group names them.
    std::vector<Money> totals(int index) const;

    // Recording (the filling).
    int begin(int level, int parent, int page, double top, QStringView title);
    void close(int index, const std::vector<Money>& totals);
    void clear();

  private:
    std::vector<Entry> entries_;
    QString titles_;
    std::vector<Money> totals_;
};

}  // namespace report
