/*
 * Appends text, line and box items to a page; nothing is drawn here. Coordinates come in as
 * millimetre doubles and are kept as floats, while the characters of the texts go into one string
 * shared by the page. The measuring calls and text() take the index that font() returns.
 */
#include "platform/report/page_canvas.h"

#include "platform/report/font.h"

namespace report {

int PageCanvas::font(const Font& font) {
    return fonts_.intern(font);
}

double PageCanvas::width(int font, QStringView text) const {
    return fonts_.metrics(font).width(text);
}

double PageCanvas::lineHeight(int font) const {
    return fonts_.metrics(font).lineHeight();
}

void PageCanvas::text(int font, double left, double top, double width, QStringView text, Align align,
                      uint32_t color) {
    if (text.isEmpty()) return;
    const FontMetrics& fm = fonts_.metrics(font);
    const double w = fm.width(text);
    Item item;
    item.kind = ItemKind::Text;
    item.align = align;
    item.font = static_cast<uint16_t>(font);
    item.color = color;
    item.x = static_cast<float>(left);
    item.y = static_cast<float>(top);
    item.w = static_cast<float>(width);
    item.h = static_cast<float>(fm.lineHeight());
    // A 20 mm text in a box at 10 with width 50 starts at 10 (left), 40 (right) or 25 (centred).
    // One wider than its box is neither cut nor wrapped.
    item.tx = static_cast<float>(align == Align::Left    ? left
                                 : align == Align::Right ? left + width - w
                                                         : left + (width - w) / 2);
    item.ty = static_cast<float>(top + fm.ascent());
    // The start is the pool's length before the append below, so this has to come first.
    item.text = static_cast<int32_t>(page_.text.size());
    item.length = static_cast<int32_t>(text.size());
    page_.text.append(text);
    page_.items.push_back(item);
}

void PageCanvas::line(double x1, double y1, double x2, double y2, double pen, uint32_t color) {
    Item item;
    item.kind = ItemKind::Line;
    item.x = static_cast<float>(x1);
    item.y = static_cast<float>(y1);
    // Extents are signed: a line from x 50 to x 20 stores -30.
    item.w = static_cast<float>(x2 - x1);
    item.h = static_cast<float>(y2 - y1);
    item.pen = static_cast<float>(pen);
    item.color = color;
    page_.items.push_back(item);
}

void PageCanvas::rect(double left, double top, double width, double height, uint32_t fill, double pen,
                      uint32_t color) {
    Item item;
    item.kind = ItemKind::Rect;
    item.x = static_cast<float>(left);
    item.y = static_cast<float>(top);
    item.w = static_cast<float>(width);
    item.h = static_cast<float>(height);
    item.fill = fill;
    item.pen = static_cast<float>(pen);
    item.color = color;
    page_.items.push_back(item);
}

}  // namespace report
