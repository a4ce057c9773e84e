#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/device.h"
#include "platform/report/page.h"

namespace report {

// Keeps finished pages for random access (the screen and the printer): each page packed and
// compressed as it arrives (the fields that follow from others as differences, then a byte plane at
// a time), unpacked when it is drawn.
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
        QByteArray packed;
        size_t rawSize = 0;
        bool stored = false;          // kept as it is (compression failed)
        bool withDictionary = false;  // compressed with the dictionary below
        std::vector<QImage> images;
    };
    std::unique_ptr<Deflater> deflater_;
    std::string raw_;
    std::string packed_;
    std::string dictionary_;   // the second and third pages as stored, before compression
    std::vector<Item> items_;  // the page's items as they are packed
    DocumentInfo info_;
    std::vector<Stored> pages_;
    bool complete_ = false;
    int pageCount_ = 0;
};

}  // namespace report
