#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/device.h"
#include "platform/report/page.h"

namespace report {

// Keeps finished pages for random access (the screen and the printer): each page packed and
// compressed as it arrives (the fields that follow from others as differences, then a byte plane at
// a time), unpacked when it is drawn. The packed pages lie one after another in blocks of their own
// rather than in a heap allocation each (22,000 at a million movements) among what the filling
// allocates and frees meanwhile.
class Deflater;

class PageStore : public Device {
  public:
    PageStore();
    ~PageStore() override;
    void begin(const DocumentInfo& info) override;
    void addPage(const Page& page) override;
    void end(int pageCount) override;
    void abort() override;

    void clear();
    int count() const { return static_cast<int>(pages_.size()); }
    bool isComplete() const { return complete_; }
    // The page count once complete, else the pages so far.
    int pageCount() const { return complete_ ? pageCount_ : count(); }
    const DocumentInfo& info() const { return info_; }
    // Unpacks page index (0-based) into out.
    void load(int index, Page& out) const;
    // Bytes held for the pages (for the benchmark).
    qint64 bytes() const;

    std::function<void(int count)> onPageAdded;

  private:
    struct Stored {
        const char* packed = nullptr;  // in one of the blocks
        uint32_t packedSize = 0;
        uint32_t rawSize = 0;
        bool stored = false;          // kept as it is (compression failed)
        bool withDictionary = false;  // compressed with the dictionary below
    };
    // Copies a page's bytes into the blocks.
    const char* keep(const char* data, size_t size);
    void releaseWorkspace();

    std::unique_ptr<Deflater> deflater_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t blockSize_ = 0, blockUsed_ = 0;  // of the last block
    std::string raw_;
    std::string packed_;
    std::string dictionary_;   // the second and third pages as stored, before compression
    std::vector<Item> items_;  // the page's items as they are packed
    DocumentInfo info_;
    std::vector<Stored> pages_;
    std::map<int, std::vector<QImage>> images_;  // by page index: the few pages that have any
    bool complete_ = false;
    int pageCount_ = 0;
};

}  // namespace report
