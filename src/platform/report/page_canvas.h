#pragma once

#include <QStringView>
#include <cstdint>

#include "platform/report/page.h"

namespace report {

struct Font;

// Draws onto a finished page directly, for pages that code lays out itself (a table of figures, a
// chart) rather than through bands: the items are those the filling makes, so every device draws
// them as vectors and their texts read back as text. Units are millimetres from the page's corner.
class PageCanvas {
  public:
    PageCanvas(Page& page, FontTable& fonts) : page_(page), fonts_(fonts) {}

    Page& page() { return page_; }
    // The index of a font on the page (interned in the report's table).
    int font(const Font& font);
    double width(int font, QStringView text) const;
    double lineHeight(int font) const;
    // A text whose box starts at top: placed by the alignment within [left, left + width].
    void text(int font, double left, double top, double width, QStringView text, Align align = Align::Left,
              uint32_t color = 0xff000000u);
    void line(double x1, double y1, double x2, double y2, double pen, uint32_t color = 0xff000000u);
    // A filled box; pen above 0 outlines it in color.
    void rect(double left, double top, double width, double height, uint32_t fill, double pen = 0,
              uint32_t color = 0xff000000u);

  private:
    Page& page_;
    FontTable& fonts_;
};

}  // namespace report
