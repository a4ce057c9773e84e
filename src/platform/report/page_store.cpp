#include "platform/report/page_store.h"

#include <algorithm>
#include <cstring>
#include <string_view>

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

uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
float floatOf(uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Before they are packed, the fields that follow from others are written as the difference (of
// their bits, so that it comes back exactly): a text's baseline and left edge from its box, a box's
// top from the one before it, a text's place in the pool from the end of the one before it. Down a
// page these differences are mostly the same few values.
void toDifferences(std::vector<Item>& items) {
    uint32_t previousY = 0, expectedText = 0;
    for (Item& it : items) {
        const uint32_t y = bitsOf(it.y), text = static_cast<uint32_t>(it.text);
        it.tx = floatOf(bitsOf(it.tx) - bitsOf(it.x));
        it.ty = floatOf(bitsOf(it.ty) - y);
        it.y = floatOf(y - previousY);
        it.text = static_cast<int32_t>(text - expectedText);
        previousY = y;
        expectedText = text + static_cast<uint32_t>(it.length);
    }
}

void fromDifferences(std::vector<Item>& items) {
    uint32_t previousY = 0, expectedText = 0;
    for (Item& it : items) {
        const uint32_t y = bitsOf(it.y) + previousY;
        const uint32_t text = static_cast<uint32_t>(it.text) + expectedText;
        it.y = floatOf(y);
        it.tx = floatOf(bitsOf(it.tx) + bitsOf(it.x));
        it.ty = floatOf(bitsOf(it.ty) + y);
        it.text = static_cast<int32_t>(text);
        previousY = y;
        expectedText = text + static_cast<uint32_t>(it.length);
    }
}

// zlib looks back 32 KB at most: a longer dictionary would only cost time.
constexpr size_t kDictionaryBytes = 32 * 1024;
// The pages (by index) whose contents make the dictionary.
constexpr size_t kDictionaryBegin = 1, kDictionaryEnd = 3;

// The items and the text are stored a byte plane at a time (byte 0 of every item, then byte 1...):
// the same field of neighbouring items lies together, and coordinates, fonts and colours that repeat
// down a page compress to a fraction of what they do interleaved.
void splitPlanes(const char* in, size_t count, size_t width, char* out) {
    for (size_t b = 0; b < width; ++b)
        for (size_t i = 0; i < count; ++i) out[b * count + i] = in[i * width + b];
}

void joinPlanes(const char* in, size_t count, size_t width, char* out) {
    for (size_t b = 0; b < width; ++b)
        for (size_t i = 0; i < count; ++i) out[i * width + b] = in[b * count + i];
}
}  // namespace

// zlib's level 6: at a million movements 5 % smaller than level 4, in 5 % more time.
constexpr int kLevel = 6;

PageStore::PageStore() : deflater_(std::make_unique<Deflater>(kLevel)) {}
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
    items_ = page.items;
    toDifferences(items_);
    splitPlanes(reinterpret_cast<const char*>(items_.data()), items_.size(), sizeof(Item), p + sizeof h);
    splitPlanes(reinterpret_cast<const char*>(page.text.constData()), static_cast<size_t>(page.text.size()),
                sizeof(char16_t), p + sizeof h + itemBytes);
    Stored stored;
    stored.rawSize = static_cast<uint32_t>(raw_.size());
    // The pages of a document repeat their headings, captions and the places of their columns: the
    // second and third pages (the first often has a layout of its own), as a preset dictionary, make
    // each later page a fraction of its size alone.
    stored.withDictionary = pages_.size() >= kDictionaryEnd && !dictionary_.empty();
    if (deflater_->compress(raw_.data(), raw_.size(), packed_,
                            stored.withDictionary ? std::string_view(dictionary_) : std::string_view())) {
        stored.packed = keep(packed_.data(), packed_.size());
        stored.packedSize = static_cast<uint32_t>(packed_.size());
    } else {
        stored.packed = keep(raw_.data(), raw_.size());
        stored.packedSize = static_cast<uint32_t>(raw_.size());
        stored.stored = true;
    }
    if (!page.images.empty()) images_[count()] = page.images;
    if (pages_.size() >= kDictionaryBegin && pages_.size() < kDictionaryEnd)
        dictionary_ += raw_.substr(0, std::min<size_t>(raw_.size(), kDictionaryBytes / 2));
    pages_.push_back(std::move(stored));
    if (onPageAdded) onPageAdded(count());
}

// Blocks of 256 KiB: a preview at a million movements fills two hundred, and the last one's unused part
// is never touched (the bytes are not cleared), so it takes no memory.
constexpr size_t kBlockBytes = 256 * 1024;

const char* PageStore::keep(const char* data, size_t size) {
    if (blocks_.empty() || blockSize_ - blockUsed_ < size) {
        blockSize_ = std::max(kBlockBytes, size);
        blocks_.emplace_back(new char[blockSize_]);
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    std::memcpy(at, data, size);
    blockUsed_ += size;
    return at;
}

void PageStore::end(int pageCount) {
    complete_ = true;
    pageCount_ = pageCount;
    releaseWorkspace();
}

void PageStore::abort() {
    complete_ = true, pageCount_ = count();
    releaseWorkspace();
}

// A finished store packs nothing more: the compressor's state and the buffers of the last page go.
void PageStore::releaseWorkspace() {
    deflater_ = std::make_unique<Deflater>(kLevel);
    std::string().swap(raw_);
    std::string().swap(packed_);
    std::vector<Item>().swap(items_);
    pages_.shrink_to_fit();
}

void PageStore::clear() {
    pages_.clear();
    images_.clear();
    blocks_.clear();
    blockSize_ = blockUsed_ = 0;
    dictionary_.clear();
    complete_ = false;
    pageCount_ = 0;
}

void PageStore::load(int index, Page& out) const {
    out.clear();
    if (index < 0 || index >= count()) return;
    const Stored& s = pages_[index];
    QByteArray raw;
    if (s.stored) {
        raw = QByteArray(s.packed, static_cast<qsizetype>(s.packedSize));
    } else {
        raw.resize(static_cast<qsizetype>(s.rawSize));
        if (!inflateExact(s.packed, s.packedSize, raw.data(), s.rawSize,
                          s.withDictionary ? std::string_view(dictionary_) : std::string_view()))
            return;
    }
    Header h;
    std::memcpy(&h, raw.constData(), sizeof h);
    out.number = h.number;
    out.width = h.width;
    out.height = h.height;
    out.items.resize(static_cast<size_t>(h.items));
    const size_t itemBytes = out.items.size() * sizeof(Item);
    joinPlanes(raw.constData() + sizeof h, out.items.size(), sizeof(Item),
               reinterpret_cast<char*>(out.items.data()));
    fromDifferences(out.items);
    out.text.resize(h.chars);
    joinPlanes(raw.constData() + sizeof h + itemBytes, static_cast<size_t>(h.chars), sizeof(char16_t),
               reinterpret_cast<char*>(out.text.data()));
    const auto images = images_.find(index);
    if (images != images_.end()) out.images = images->second;
}

qint64 PageStore::bytes() const {
    qint64 n = static_cast<qint64>(dictionary_.size());
    for (const auto& s : pages_) n += static_cast<qint64>(s.packedSize);
    return n;
}

}  // namespace report
