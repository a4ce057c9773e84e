/*
 * Draws the items of a finished page through a QPainter, in their order, so that later items cover
 * earlier ones. Positions are turned from millimetres into device pixels by one scale and an
 * origin, while pens and font sizes are in points and go through kMmPerPoint first. Fonts come
 * from a cache that holds for one scale and resolution at a time. Page totals are worked out
 * during painting, from the page count the caller passes.
 */
#include "platform/report/page_painter.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include "platform/report/font.h"
#include "platform/report/font_faces.h"
#include "platform/report/page.h"

namespace report {

namespace {
QColor fromArgb(uint32_t v) {
    return QColor::fromRgba(v);
}

// For a character no installed font has, Qt draws the .notdef of the font's own face, which in some
// faces (Liberation Sans Italic) is empty; the PDF then draws the box of a face that has one. So as
// to show what the PDF shows, such a character gets a box drawn here, in the advance Qt gave it.
void drawMissingBoxes(QPainter& painter, QStringView text, const Item& it, const FontTable& fonts, double s,
                      QPointF o) {
    // Texts whose units all lie below 0x100 leave here, before any glyph is looked up. Surrogates
    // lie above that limit, so a text with characters beyond the 16-bit range goes on.
    bool wide = false;
    for (QChar c : text) wide |= c.unicode() >= 0x100;
    if (!wide) return;
    const FontMetrics& metrics = fonts.metrics(it.font);
    const double em = fonts.font(it.font).size * kMmPerPoint;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        const qsizetype at = i;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        if (c < 0x100) continue;
        const FontFaces::Glyph g = metrics.faces().glyph(c);
        if (!g.missing || g.face == 0) continue;
        // The text before the character gives its left edge; at still points to the first unit of
        // a surrogate pair, i no longer does. With an advance of 0.6 em the box runs from 0.08 to
        // 0.52 em, leaving the same margin on both sides, and stands 0.7 em high on the baseline.
        const double left = it.tx + metrics.width(text.left(at)) + 0.08 * em;
        QPen pen(fromArgb(it.color));
        pen.setWidthF(0.06 * em * s);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(o.x() + left * s, o.y() + (it.ty - 0.7 * em) * s,
                                (g.advance * em - 0.16 * em) * s, 0.7 * em * s));
    }
}
}  // namespace

PagePainter::PagePainter(const FontTable& fonts) : fonts_(fonts) {}
PagePainter::~PagePainter() = default;

// A font's place in the cache is its index in the font table, so the cache is filled in order up
// to the index asked for. The reference holds until the next call, which may clear the cache or
// make it grow.
const QFont& PagePainter::fontFor(int index, double pixelsPerMm, int dpi) {
    if (pixelsPerMm != cacheScale_ || dpi != cacheDpi_) {
        cache_.clear();
        cacheScale_ = pixelsPerMm;
        cacheDpi_ = dpi;
    }
    while (static_cast<int>(cache_.size()) <= index) {
        const int i = static_cast<int>(cache_.size());
        const Font& f = fonts_.font(i);
        QFont q = toQFont(f, 100);
        // The font's height in device pixels, given in points of the device's resolution.
        const double pixels = f.size * kMmPerPoint * pixelsPerMm;
        // Qt turns points back into pixels with the device's resolution, which this undoes
        // beforehand: 14 pixels at 96 dpi are asked for as 14 * 72 / 96 = 10.5 points.
        q.setPointSizeF(std::max(0.5, pixels * 72.0 / dpi));
        cache_.push_back(q);
    }
    return cache_[index];
}

void PagePainter::paint(QPainter& painter, const Page& page, int pageCount, double s, QPointF o) {
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    auto X = [&](double mm) { return o.x() + mm * s; };
    auto Y = [&](double mm) { return o.y() + mm * s; };
    const double ptToPx = kMmPerPoint * s;
    for (const Item& it : page.items) {
        switch (it.kind) {
            case ItemKind::Text:
                painter.setFont(fontFor(it.font, s, dpi));
                painter.setPen(fromArgb(it.color));
                painter.drawText(QPointF(X(it.tx), Y(it.ty)), page.textOf(it).toString());
                drawMissingBoxes(painter, page.textOf(it), it, fonts_, s, o);
                break;
            case ItemKind::PageTotal: {
                const QString text = pageTotalText(page, it, pageCount);
                const double scale = pageTotalScale(page, it, pageCount, fonts_);
                // A copy, so that shrinking a total that needs it leaves the cached font at its
                // full size for other texts.
                QFont font = fontFor(it.font, s, dpi);
                if (scale < 1) font.setPointSizeF(font.pointSizeF() * scale);
                painter.setFont(font);
                painter.setPen(fromArgb(it.color));
                painter.drawText(QPointF(X(pageTotalLeft(it, text, fonts_, scale)), Y(it.ty)), text);
                break;
            }
            case ItemKind::Line: {
                QPen pen(fromArgb(it.color));
                // At least one pixel, so that thin lines stay visible at a small scale. The flat
                // cap ends the line at its end points, where Qt's default would run on by half the
                // pen's width.
                pen.setWidthF(std::max(1.0, it.pen * ptToPx));
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                painter.drawLine(QPointF(X(it.x), Y(it.y)), QPointF(X(it.x + it.w), Y(it.y + it.h)));
                break;
            }
            case ItemKind::Rect:
            case ItemKind::Ellipse: {
                const QRectF r(X(it.x), Y(it.y), it.w * s, it.h * s);
                // An alpha of 0 means no fill, and a pen of 0 below means no outline.
                painter.setBrush((it.fill >> 24) != 0 ? QBrush(fromArgb(it.fill)) : QBrush(Qt::NoBrush));
                if (it.pen > 0) {
                    QPen pen(fromArgb(it.color));
                    pen.setWidthF(std::max(1.0, it.pen * ptToPx));
                    painter.setPen(pen);
                } else {
                    painter.setPen(Qt::NoPen);
                }
                if (it.kind == ItemKind::Rect)
                    painter.drawRect(r);
                else
                    painter.drawEllipse(r);
                break;
            }
            case ItemKind::Image:
                // For an image the text field is an index into the page's images; one out of range
                // draws nothing.
                if (it.text >= 0 && it.text < static_cast<int>(page.images.size()))
                    painter.drawImage(QRectF(X(it.x), Y(it.y), it.w * s, it.h * s), page.images[it.text]);
                break;
        }
    }
    painter.restore();
}

}  // namespace report
