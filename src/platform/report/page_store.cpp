#include "platform/report/page_store.h"

#include <cstring>

#include "platform/report/deflate_p.h"
#include "platform/report/page.h"

namespace report {

namespace {
struct Header {
    int32_t number;
    int32_t items;
    int32_t chars;
    double width;
    double height;
};
}  // namespace

PageStore::PageStore() : deflater_(std::make_unique<Deflater>(1)) {}
PageStore::~PageStore() = default;

void PageStore::begin(const DocumentInfo& info) {
    clear();
    info_ = info;
    info_.outline = nullptr;  // the filling's, which the pages outlive
}

void PageStore::addPage(const Page& page) {
    Header h{page.number, static_cast<int32_t>(page.items.size()), static_cast<int32_t>(page.text.size()),
             page.width, page.height};
    const size_t itemBytes = page.items.size() * sizeof(Item);
    const size_t textBytes = static_cast<size_t>(page.text.size()) * sizeof(char16_t);
    raw_.resize(sizeof h + itemBytes + textBytes);
    char* p = raw_.data();
    std::memcpy(p, &h, sizeof h);
    if (itemBytes) std::memcpy(p + sizeof h, page.items.data(), itemBytes);
    if (textBytes) std::memcpy(p + sizeof h + itemBytes, page.text.constData(), textBytes);
    Stored stored;
    stored.rawSize = raw_.size();
    if (deflater_->compress(raw_.data(), raw_.size(), packed_))
        stored.packed = QByteArray(packed_.data(), static_cast<qsizetype>(packed_.size()));
    else
        stored.packed = QByteArray(raw_.data(), static_cast<qsizetype>(raw_.size())), stored.stored = true;
    stored.images = page.images;
    pages_.push_back(std::move(stored));
    if (onPageAdded) onPageAdded(count());
}

void PageStore::end(int pageCount) {
    complete_ = true;
    pageCount_ = pageCount;
}

void PageStore::abort() {
    complete_ = true, pageCount_ = count();
}

void PageStore::clear() {
    pages_.clear();
    complete_ = false;
    pageCount_ = 0;
}

void PageStore::load(int index, Page& out) const {
    out.clear();
    if (index < 0 || index >= count()) return;
    const Stored& s = pages_[index];
    QByteArray raw;
    if (s.stored) {
        raw = s.packed;
    } else {
        raw.resize(static_cast<qsizetype>(s.rawSize));
        if (!inflateExact(s.packed.constData(), static_cast<size_t>(s.packed.size()), raw.data(), s.rawSize))
            return;
    }
    Header h;
    std::memcpy(&h, raw.constData(), sizeof h);
    out.number = h.number;
    out.width = h.width;
    out.height = h.height;
    out.items.resize(static_cast<size_t>(h.items));
    const size_t itemBytes = out.items.size() * sizeof(Item);
    if (itemBytes) std::memcpy(out.items.data(), raw.constData() + sizeof h, itemBytes);
    out.text = QString(reinterpret_cast<const QChar*>(raw.constData() + sizeof h + itemBytes), h.chars);
    out.images = pages_[index].images;
}

qint64 PageStore::bytes() const {
    qint64 n = 0;
    for (const auto& s : pages_) n += s.packed.size();
    return n;
}

}  // namespace report
