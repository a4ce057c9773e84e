// The page store gives back each page as it was added, bit for bit, however it packs them: pages
// alike and unlike, empty pages, long texts beyond Latin, images, items out of the usual order.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "platform/report/page.h"
#include "platform/report/page_store.h"

using namespace report;

namespace {

// A page of `lines` rows of a statement: a code, a text and an amount each, with a rule under it.
Page statementPage(int number, int lines, const QString& extra = QString()) {
    Page p;
    p.number = number;
    p.width = 210;
    p.height = 297;
    auto text = [&p](const QString& t, float x, float y, uint16_t font, Align align) {
        Item it;
        it.kind = ItemKind::Text;
        it.align = align;
        it.font = font;
        it.x = x, it.y = y, it.w = 40, it.h = 4;
        it.tx = x + 0.5f, it.ty = y + 3.2f;
        it.text = static_cast<int32_t>(p.text.size());
        it.length = static_cast<int32_t>(t.size());
        p.text += t;
        p.items.push_back(it);
    };
    for (int i = 0; i < lines; ++i) {
        const float y = 20 + 4.5f * static_cast<float>(i);
        text(QString::number(1000 + number * 100 + i), 10, y, 1, Align::Left);
        text(QStringLiteral("MOVIMENTO %1 DA PÁGINA %2").arg(i).arg(number) + extra, 30, y, 2, Align::Left);
        text(QStringLiteral("%1,%2").arg(number * 37 + i).arg(i % 100, 2, 10, QLatin1Char('0')), 160, y, 2,
             Align::Right);
        Item rule;
        rule.kind = ItemKind::Line;
        rule.x = 10, rule.y = y + 4.2f, rule.w = 190, rule.h = 0;
        rule.pen = 0.25f;
        p.items.push_back(rule);
    }
    return p;
}

void expectSamePage(const Page& got, const Page& want) {
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.text, want.text);
    ASSERT_EQ(got.items.size(), want.items.size());
    if (!want.items.empty()) {
        EXPECT_EQ(std::memcmp(got.items.data(), want.items.data(), want.items.size() * sizeof(Item)), 0);
    }
    ASSERT_EQ(got.images.size(), want.images.size());
    for (size_t i = 0; i < want.images.size(); ++i) EXPECT_EQ(got.images[i], want.images[i]);
}

TEST(PageStore, GivesBackEveryPageAsItWasAddedInAnyOrder) {
    std::vector<Page> pages;
    pages.push_back(statementPage(1, 10));
    pages.push_back(statementPage(2, 60));
    for (int n = 3; n <= 40; ++n) pages.push_back(statementPage(n, 60));
    pages.push_back(Page());  // nothing on it
    pages.back().number = 41;
    pages.push_back(
        statementPage(42, 3, QStringLiteral(" Σίσυφος ½ 🙂 ") + QString(3000, QChar(u'x'))));
    Page withImage = statementPage(43, 5);
    QImage logo(8, 8, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    withImage.images.push_back(logo);
    Item image;
    image.kind = ItemKind::Image;
    image.text = 0;
    withImage.items.push_back(image);
    pages.push_back(withImage);
    pages.push_back(statementPage(44, 200));
    // Boxes going up the page, text runs out of the pool's order, odd coordinates.
    Page odd = statementPage(45, 4);
    std::swap(odd.items[0], odd.items[5]);
    odd.items[2].y = -0.0f;
    odd.items[3].ty = 1e-30f;
    odd.items[6].tx = -123456.789f;
    pages.push_back(odd);

    PageStore store;
    store.begin(DocumentInfo());
    for (const Page& p : pages) store.addPage(p);
    store.end(static_cast<int>(pages.size()));
    ASSERT_EQ(store.count(), static_cast<int>(pages.size()));
    EXPECT_TRUE(store.isComplete());

    Page got;
    for (int i : {43, 0, 1, 2, 20, 40, 41, 42, 39, 3, 44}) {
        SCOPED_TRACE(i);
        store.load(i, got);
        expectSamePage(got, pages[static_cast<size_t>(i)]);
    }
    // Pages alike are held in a fraction of their size.
    const qint64 raw = static_cast<qint64>(pages[20].items.size() * sizeof(Item) + pages[20].text.size() * 2);
    EXPECT_LT(store.bytes(), raw * static_cast<qint64>(pages.size()) / 5);

    // Cleared and filled again, the store holds the new pages only.
    store.clear();
    store.begin(DocumentInfo());
    for (int n = 1; n <= 4; ++n) store.addPage(statementPage(n, 30, QStringLiteral(" outra")));
    store.load(3, got);
    expectSamePage(got, statementPage(4, 30, QStringLiteral(" outra")));
}

}  // namespace
