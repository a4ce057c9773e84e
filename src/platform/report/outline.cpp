#include "platform/report/outline.h"

namespace report {

QStringView Outline::title(int index) const {
    const Entry& e = entry(index);
    return QStringView(titles_).mid(e.title, e.titleLength);
}

std::vector<Money> Outline::totals(int index) const {
    const Entry& e = entry(index);
    if (e.totals < 0) return {};
    return std::vector<Money>(totals_.begin() + e.totals, totals_.begin() + e.totals + e.totalCount);
}

int Outline::begin(int level, int parent, int page, double top, QStringView title) {
    Entry e;
    e.level = level;
    e.parent = parent;
    e.page = page;
    e.top = static_cast<float>(top);
    e.title = static_cast<int32_t>(titles_.size());
    e.titleLength = static_cast<int32_t>(title.size());
    titles_.append(title);
    entries_.push_back(e);
    return size() - 1;
}

void Outline::close(int index, const std::vector<Money>& totals) {
    Entry& e = entries_[static_cast<size_t>(index)];
    e.totals = static_cast<int32_t>(totals_.size());
    e.totalCount = static_cast<int32_t>(totals.size());
    totals_.insert(totals_.end(), totals.begin(), totals.end());
}

void Outline::clear() {
    entries_.clear();
    titles_.clear();
    totals_.clear();
}

}  // namespace report
