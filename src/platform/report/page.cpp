#include "platform/report/page.h"

#include <QStringList>

#include "platform/report/font.h"

namespace report {

void Page::clear() {
    number = 0;
    items.clear();
    text.resize(0);  // keeps the capacity for the next page
    images.clear();
}

QStringList Page::texts(int pageCount) const {
    QStringList out;
    for (const Item& item : items) {
        if (item.kind == ItemKind::Text)
            out.append(textOf(item).toString());
        else if (item.kind == ItemKind::PageTotal)
            out.append(pageTotalText(*this, item, pageCount));
    }
    return out;
}

QString pageTotalText(const Page& page, const Item& item, int pageCount) {
    QString t = page.textOf(item).toString();
    t.replace(QLatin1String("%1"), QString::number(page.number));
    // While the pages are still being filled the count is not known yet.
    t.replace(QLatin1String("%2"), pageCount < 0 ? QStringLiteral("?") : QString::number(pageCount));
    return t;
}

double pageTotalScale(const Page& page, const Item& item, int pageCount, const FontTable& fonts) {
    if (item.w <= 0) return 1;
    QString widest = page.textOf(item).toString();
    const QString count = QString::number(pageCount < 0 ? page.number : pageCount);
    widest.replace(QLatin1String("%1"), count);
    widest.replace(QLatin1String("%2"), count);
    const double w = fonts.metrics(item.font).width(widest);
    return w > item.w ? item.w / w : 1.0;
}

double pageTotalLeft(const Item& item, const QString& text, const FontTable& fonts, double scale) {
    const double w = fonts.metrics(item.font).width(text) * scale;
    switch (item.align) {
        case Align::Right:
            return item.x + item.w - w;
        case Align::Center:
            return item.x + (item.w - w) / 2;
        case Align::Left:
            break;
    }
    return item.x;
}

}  // namespace report
