#pragma once

#include <QString>

namespace report {

class FontTable;
class Outline;
class Page;

// What a device is told about the document before its first page.
struct DocumentInfo {
    QString name;
    double pageWidth = 210;   // mm
    double pageHeight = 297;  // mm
    const FontTable* fonts = nullptr;
    // The document information of a file: title (the name when empty), subject, author, creator.
    QString title, subject, author, creator;
    // The groups as the filling records them; complete when end() is called. Null for none.
    const Outline* outline = nullptr;
};

// Where finished pages go, one at a time: a page is valid only during addPage.
class Device {
  public:
    virtual ~Device() = default;
    virtual void begin(const DocumentInfo& info) = 0;
    virtual void addPage(const Page& page) = 0;
    // All pages were added; pageCount is the document's page count.
    virtual void end(int pageCount) = 0;
    // The run failed: drop whatever was produced.
    virtual void abort() {}
};

}  // namespace report
