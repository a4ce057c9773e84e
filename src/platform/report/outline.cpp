#include "platform/report/outline.h"

namespace report {

QStringView Outline::title(int index) const {
    const Entry& e = entry(index);
    return QStringView(titles_).mid(e.title, e.titleLength);
}

QStringView Outline::key(int index) const {
    const Entry& e = entry(index);
    return QStringView(titles_).mid(e.key, e.keyLength);
}

std::vector<Money> Outline::totals(int index) const {
    const Entry& e = entry(index);
    if (e.totals < 0) return {};
    return std::vector<Money>(totals_.begin() + e.totals, totals_.begin() + e.totals + e.totalCount);
}

int Outline::entryAtFooter(int page, double y) const {
    // Total lines print in page order: the entries whose line is on the page are found by a walk
    // from the last one back (a group's line comes after those of the groups inside it).
    for (int i = size() - 1; i >= 0; --i) {
        const Entry& e = entries_[static_cast<size_t>(i)];
        if (e.footerPage == page && y >= e.footerTop && y < e.footerBottom) return i;
    }
    return -1;
}

int Outline::begin(int level, int parent, int page, double top, QStringView title, QStringView key) {
    Entry e;
    e.level = level;
    e.parent = parent;
    e.page = page;
    e.top = static_cast<float>(top);
    e.title = static_cast<int32_t>(titles_.size());
    e.titleLength = static_cast<int32_t>(title.size());
    titles_.append(title);
    e.key = static_cast<int32_t>(titles_.size());
    e.keyLength = static_cast<int32_t>(key.size());
    titles_.append(key);
    entries_.push_back(e);
    return size() - 1;
}

void Outline::close(int index, const std::vector<Money>& totals) {
    Entry& e = entries_[static_cast<size_t>(index)];
    e.totals = static_cast<int32_t>(totals_.size());
    e.totalCount = static_cast<int32_t>(totals.size());
    totals_.insert(totals_.end(), totals.begin(), totals.end());
}

void Outline::setFooter(int index, int page, double top, double bottom) {
    Entry& e = entries_[static_cast<size_t>(index)];
    e.footerPage = page;
    e.footerTop = static_cast<float>(top);
    e.footerBottom = static_cast<float>(bottom);
}

void Outline::keepPages(int pages) {
    // Entries begin in page order: those past the pages are the last ones.
    size_t kept = entries_.size();
    while (kept > 0 && entries_[kept - 1].page > pages) --kept;
    entries_.resize(kept);
    for (Entry& e : entries_) {
        if (e.footerPage <= pages) continue;
        e.footerPage = 0;
        e.footerTop = e.footerBottom = 0;
        e.totals = -1;
        e.totalCount = 0;
    }
}

void Outline::clear() {
    entries_.clear();
    titles_.clear();
    totals_.clear();
}

}  // namespace report
