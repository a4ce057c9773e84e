#pragma once

#include <QString>
#include <memory>

#include "platform/report/device.h"

namespace report {

// Writes the pages to a PDF file as they come, with subsets of the report's fonts embedded (the
// installed face of each family and fontconfig's fallbacks for characters it lacks), each with a map
// that gives every character back as it was. Each page is written and forgotten, so memory stays
// flat however long the report: the page totals ("page N of M") are small form objects that the
// pages draw, and they and the fonts are defined after the last page. The file appears under its
// name only when the whole document was written; a failed run leaves any earlier file alone.
class PdfDevice : public Device {
  public:
    explicit PdfDevice(QString fileName);
    ~PdfDevice() override;

    // zlib level for page contents: 0 stores them uncompressed.
    void setCompressionLevel(int level);

    void begin(const DocumentInfo& info) override;
    void addPage(const Page& page) override;
    void end(int pageCount) override;
    void abort() override;

    qint64 bytesWritten() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace report
