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
        int32_t key = 0;  // offset into the title pool: the group's break value as text
        int32_t keyLength = 0;
        // Where the group's total line (its footer) printed; page 0 when it printed none.
        int footerPage = 0;
        float footerTop = 0, footerBottom = 0;  // mm from the page's top
    };

    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    const Entry& entry(int index) const { return entries_[static_cast<size_t>(index)]; }
    QStringView title(int index) const;
    // The value of the group's break field that the entry stands for, as text (empty for Null).
    QStringView key(int index) const;
    bool isClosed(int index) const { return entry(index).totals >= 0; }
    // The totals of a closed entry, in the order its group names them.
    std::vector<Money> totals(int index) const;
    // The entry whose total line covers a point of a page (1-based page, mm from its top); -1 for none.
    int entryAtFooter(int page, double y) const;

    // Recording (the filling).
    int begin(int level, int parent, int page, double top, QStringView title, QStringView key = {});
    void close(int index, const std::vector<Money>& totals);
    void setFooter(int index, int page, double top, double bottom);
    void clear();
    // Keeps what the first `pages` pages show (a filling stopped early): the groups that begin
    // after them go, and a group whose total line is not among them has no totals.
    void keepPages(int pages);

  private:
    std::vector<Entry> entries_;
    QString titles_;
    std::vector<Money> totals_;
};

}  // namespace report
