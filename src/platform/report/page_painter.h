#pragma once

#include <QPointF>
#include <vector>

class QPainter;
class QFont;

namespace report {

class FontTable;
class Page;

// Draws a finished page with a QPainter (screen and printer), at a scale in device pixels per
// millimetre, with the page's top left corner at origin.
class PagePainter {
  public:
    explicit PagePainter(const FontTable& fonts);
    ~PagePainter();
    void paint(QPainter& painter, const Page& page, int pageCount, double pixelsPerMm, QPointF origin);

  private:
    const QFont& fontFor(int index, double pixelsPerMm, int dpi);
    const FontTable& fonts_;
    std::vector<QFont> cache_;
    double cacheScale_ = 0;
    int cacheDpi_ = 0;
};

}  // namespace report
