#pragma once

#include <QImage>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace report {

class FontTable;

// What a finished page holds: positioned text runs, lines, rectangles and images, in millimetres
// from the page's top left corner, in drawing order. Devices see nothing else of a report.
enum class ItemKind : uint8_t {
    Text,       // a run of text at (tx, ty): left edge and baseline
    PageTotal,  // a text template with %1 (page number) and %2 (page count), placed in its box by the
                // device once the count is known
    Line,       // from (x, y) to (x + w, y + h)
    Rect,       // box (x, y, w, h), filled with fill when its alpha is not 0, outlined when pen > 0
    Ellipse,    // as Rect
    Image,      // stretched into the box; text is the index into the page's images
};

enum class Align : uint8_t { Left, Right, Center };

struct Item {
    ItemKind kind = ItemKind::Text;
    Align align = Align::Left;
    uint16_t font = 0;
    float x = 0, y = 0, w = 0, h = 0;
    float tx = 0, ty = 0;
    uint32_t color = 0xff000000u;  // ARGB: text or pen colour
    uint32_t fill = 0;             // ARGB: fill colour, alpha 0 for none
    float pen = 0;                 // pen width in points, 0 for none
    int32_t text = 0;              // offset into the page's text pool, or image index
    int32_t length = 0;            // text length
};

class Page {
  public:
    int number = 0;     // 1-based
    double width = 0;   // mm
    double height = 0;  // mm
    std::vector<Item> items;
    QString text;  // the text pool
    std::vector<QImage> images;

    QStringView textOf(const Item& item) const { return QStringView(text).mid(item.text, item.length); }
    void clear();
    // The texts of the page in drawing order, page totals resolved with pageCount (for tests and
    // for finding text); lines of the same baseline are not joined.
    QStringList texts(int pageCount) const;
};

// A page-total item's final text and left edge once the page count is known.
QString pageTotalText(const Page& page, const Item& item, int pageCount);
double pageTotalLeft(const Item& item, const QString& text, const FontTable& fonts, double scale = 1);
// The size, relative to its font's, at which a page total is drawn: 1, or less where the text with
// the page count in place of the page number (the longest it gets in the document) would not fit
// its box, so that every page draws it alike and none runs past the box.
double pageTotalScale(const Page& page, const Item& item, int pageCount, const FontTable& fonts);

}  // namespace report
