// Long reports a reader can follow: headers repeated on pages that start inside their groups, the
// outline of the groups the filling records, and page totals that keep to their box.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/report/font.h"
#include "platform/report/outline.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "support.h"
#include "support/qt_print.h"

using namespace report;
using report_test::CollectingDevice;
using report_test::s;

namespace {

// Three groups (G, A, C) on pages whose body holds eight bands of 5 mm. G and A have a header that
// is repeated marked "(c)"; C has none where it begins (0 mm) and names itself only when repeated.
// Footers print "ΣG", "ΣA", "ΣC"; each group's outline entry carries its sum of V.
class Continued : public ::testing::Test {
  protected:
    void SetUp() override {
        data = std::make_unique<MemoryPipeline>(QStringList{"G", "A", "C", "N", "V"});
        r.setPipeline(data.get());
        r.setPaperSize(100, 40);
        r.setMargins(0, 0, 0, 0);
        for (const char* name : {"G", "A", "C"}) {
            const QString n = QString::fromLatin1(name);
            Group& g = r.addGroup("g" + n, n);
            g.setRepeatHeader(true);
            g.setOutlineFields({n});
            g.setOutlineTotals({"sum" + n});
            Band& h = g.header();
            auto& value = h.addDBText("h" + n, n, 0, 0, 20, 4);
            h.addLabel("c" + n, "(c)", 50, 0).setPrintOn(PrintOn::Continuation);
            if (n == "C") {
                h.setHeight(0);
                h.setContinuedHeight(5);
                value.setPrintOn(PrintOn::Continuation);
            } else {
                h.setHeight(5);
            }
            g.footer().setHeight(5);
            g.footer().addLabel("f" + n, QString::fromUtf8("Σ") + n, 0, 0);
            g.footer().addDBCalc("sum" + n, "V", 60, 0, 20, 4).setVisible(false);
        }
        r.detail().setHeight(5);
        r.detail().addDBText("n", "N", 0, 0, 20, 4);
    }
    void rows(const std::vector<std::array<const char*, 3>>& groups) {
        int n = 0;
        for (const auto& g : groups) {
            ++n;
            data->addRow({s(g[0]), s(g[1]), s(g[2]), n, static_cast<double>(1 << (n - 1))});
        }
    }
    std::unique_ptr<MemoryPipeline> data;
    Report r;
    CollectingDevice dev;
};

TEST_F(Continued, APageStartingInsideGroupsBeginsWithTheirHeadersMarkedAsContinued) {
    using Rows = std::vector<std::array<const char*, 3>>;
    const Rows sevenRows(7, {"G1", "A1", "C1"});
    struct Case {
        const char* name;
        Rows rows;
        bool hideGroupHeader;
        QStringList secondPage;
    } cases[] = {
        {"among the movements: every header, the cost object named",
         sevenRows,
         false,
         {"G1", "(c)", "A1", "(c)", "C1", "(c)", "7", "ΣC", "ΣA", "ΣG"}},
        {"with a subtotal whose rows are on the page before",
         Rows(6, {"G1", "A1", "C1"}),
         false,
         {"G1", "(c)", "A1", "(c)", "C1", "(c)", "ΣC", "ΣA", "ΣG"}},
        {"with the account total after the cost object ended",
         Rows(5, {"G1", "A1", "C1"}),
         false,
         {"G1", "(c)", "A1", "(c)", "ΣA", "ΣG"}},
        {"with the group total after the account ended",
         Rows(4, {"G1", "A1", "C1"}),
         false,
         {"G1", "(c)", "ΣG"}},
        {"with a new account, which is not continued",
         {{"G1", "A1", "C1"}, {"G1", "A1", "C1"}, {"G1", "A1", "C1"}, {"G1", "A1", "C1"}, {"G1", "A2", "C1"}},
         false,
         {"G1", "(c)", "A2", "5", "ΣC", "ΣA", "ΣG"}},
        {"a hidden header is not repeated",
         Rows(7, {"G1", "A1", "C1"}),
         true,
         {"A1", "(c)", "C1", "(c)", "ΣC", "ΣA", "ΣG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = std::make_unique<MemoryPipeline>(QStringList{"G", "A", "C", "N", "V"});
        r.setPipeline(data.get());
        rows(c.rows);
        r.findGroup("gG")->header().setVisible(!c.hideGroupHeader);
        CollectingDevice dev;
        ASSERT_EQ(r.run(dev), 2);
        EXPECT_FALSE(dev.texts(0).contains("(c)")) << "where a group begins its header is as designed";
        EXPECT_EQ(dev.texts(1), c.secondPage);
        // The repeated headers stand at the top of the page, one under the other.
        const Page& p = dev.pages[1];
        for (size_t i = 1; i < p.items.size(); ++i) EXPECT_GE(p.items[i].y, p.items[i - 1].y - 1e-4);
        EXPECT_NEAR(p.items[0].y, 0, 1e-4);
    }
}

TEST_F(Continued, ABandTallerThanTheRestOfThePageGoesOnAfterTheRepeatedHeaders) {
    r.detail().setStretch(true);
    QStringList words;
    for (int i = 1; i <= 40; ++i) words << QString("w%1").arg(i);
    auto& text = r.detail().addDBText("texto", "T", 30, 0, 15, 5);
    text.setWordWrap(true);
    data = std::make_unique<MemoryPipeline>(QStringList{"G", "A", "C", "N", "V", "T"});
    r.setPipeline(data.get());
    data->addRow({s("G1"), s("A1"), s("C1"), 1, 1.0, words.join(' ')});
    r.run(dev);
    ASSERT_GE(dev.pages.size(), 3u);
    // The row does not fit below the headers of page 1: it begins page 2, where the cost object has
    // shown nothing yet, and goes on over page 3, where it has.
    EXPECT_EQ(dev.texts(1).mid(0, 6), (QStringList{"G1", "(c)", "A1", "(c)", "1", "w1 w2 w3"}));
    QStringList seen;
    for (size_t i = 0; i < dev.pages.size(); ++i) {
        const QStringList t = dev.texts(static_cast<int>(i));
        if (i > 1) {
            EXPECT_EQ(t.mid(0, 6), (QStringList{"G1", "(c)", "A1", "(c)", "C1", "(c)"})) << i;
        }
        for (const QString& x : t)
            if (x.startsWith('w')) seen += x.split(' ');
        for (const Item& it : dev.pages[i].items) EXPECT_LE(it.y + it.h, 40 + 1e-3);
    }
    EXPECT_EQ(seen, words);
}

TEST_F(Continued, TheOutlineHasAnEntryPerGroupThatPrintedWithItsPageAndTotals) {
    data->addRow({s("G1"), s("A1"), s("C1"), 1, 1.0});
    data->addRow({s("G1"), s("A1"), s("C2"), 2, 2.0});
    data->addRow({s("G1"), s("A2"), s("C1"), 3, 4.0});
    data->addRow({s("G2"), s("A3"), s("C3"), 4, 8.0});
    r.setPaperSize(100, 500);  // one page
    r.run(dev);
    struct Expected {
        int level, parent;
        const char* title;
        double top, total;
    } expected[] = {
        {0, -1, "G1", 0, 7},  {1, 0, "A1", 5, 3},  {2, 1, "C1", 10, 1},
        {2, 1, "C2", 20, 2},  {1, 0, "A2", 35, 4}, {2, 4, "C1", 40, 4},
        {0, -1, "G2", 60, 8}, {1, 6, "A3", 65, 8}, {2, 7, "C3", 70, 8},
    };
    const Outline& o = dev.outline;
    ASSERT_EQ(o.size(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < o.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(o.entry(i).level, e.level);
        EXPECT_EQ(o.entry(i).parent, e.parent);
        EXPECT_EQ(o.title(i).toString(), QString::fromLatin1(e.title));
        EXPECT_EQ(o.entry(i).page, 1);
        EXPECT_NEAR(o.entry(i).top, e.top, 1e-4);
        ASSERT_TRUE(o.isClosed(i));
        EXPECT_EQ(o.totals(i), std::vector<Money>{Money::fromDouble(e.total)});
    }
}

TEST_F(Continued, AGroupEntersTheOutlineWhereItFirstShowsAndNotAtAllWhenItShowsNothing) {
    // Only the groups' totals print: the accounts and cost objects show nothing.
    for (const char* band : {"gGHeader", "gAHeader", "gCHeader", "gAFooter", "gCFooter"})
        r.band(band).setVisible(false);
    r.detail().setVisible(false);
    for (int i = 0; i < 10; ++i) data->addRow({s(i < 9 ? "G1" : "G2"), s("A1"), s("C1"), i, 1.0});
    r.run(dev);
    const Outline& o = dev.outline;
    ASSERT_EQ(o.size(), 2);
    EXPECT_EQ(o.title(0).toString(), "G1");
    EXPECT_NEAR(o.entry(0).top, 0, 1e-4);
    EXPECT_EQ(o.totals(0), std::vector<Money>{Money::fromDouble(9)});
    EXPECT_EQ(o.title(1).toString(), "G2");
    EXPECT_NEAR(o.entry(1).top, 5, 1e-4);
    EXPECT_EQ(o.totals(1), std::vector<Money>{Money::fromDouble(1)});
}

TEST_F(Continued, EntriesPointAtThePageAndHeightWhereTheirGroupBegins) {
    for (int i = 0; i < 20; ++i)
        data->addRow({s(i < 12 ? "G1" : "G2"), s(i < 12 ? "A1" : "A2"), s("C1"), i, 1.0});
    r.run(dev);
    // G2's header closes page 3; its account opens page 4 under G2's repeated header.
    struct Expected {
        const char* title;
        int page;
        double top;
    } expected[] = {{"G1", 1, 0}, {"A1", 1, 5}, {"C1", 1, 10}, {"G2", 3, 35}, {"A2", 4, 5}, {"C1", 4, 10}};
    const Outline& o = dev.outline;
    ASSERT_EQ(o.size(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < o.size(); ++i) {
        EXPECT_EQ(o.title(i).toString(), QString::fromLatin1(expected[i].title)) << i;
        EXPECT_EQ(o.entry(i).page, expected[i].page) << i;
        EXPECT_NEAR(o.entry(i).top, expected[i].top, 1e-4) << i;
    }
    EXPECT_EQ(dev.texts(3).mid(0, 3), (QStringList{"G2", "(c)", "A2"}));
}

// Long texts of groups: whole where the group begins, a few lines ending in an ellipsis where they
// only remind the reader of it, and never a page of nothing but headers.
class LongTexts : public Continued {
  protected:
    void SetUp() override {
        Continued::SetUp();
        data = std::make_unique<MemoryPipeline>(QStringList{"G", "A", "C", "N", "V", "T"});
        r.setPipeline(data.get());
    }
    // "p1 p2 ... pn": a text whose every word tells where it stands.
    static QString numbered(const char* prefix, int n) {
        QStringList w;
        for (int i = 1; i <= n; ++i) w << QString("%1%2").arg(prefix).arg(i);
        return w.join(' ');
    }
    // The text items of a page standing at a left edge, in drawing order.
    QStringList at(size_t page, double left) const {
        const Page& p = dev.pages.at(page);
        QStringList found;
        for (const Item& it : p.items)
            if (it.kind == ItemKind::Text && std::abs(it.x - left) < 1e-3) found << p.textOf(it).toString();
        return found;
    }
    // The row numbers (field N, at the left edge) as they print, over all pages.
    std::vector<int> rowsPrinted() const {
        std::vector<int> found;
        for (size_t i = 0; i < dev.pages.size(); ++i)
            for (const QString& t : at(i, 0)) {
                bool number = false;
                const int n = t.toInt(&number);
                if (number) found.push_back(n);
            }
        return found;
    }
    void expectWithinPages() const {
        for (const Page& p : dev.pages)
            for (const Item& it : p.items) EXPECT_LE(std::max(it.y, it.y + it.h), 40 + 1e-3) << p.number;
    }
    // A reminder of text: the first lines of it, the last ending in an ellipsis, each within width.
    void expectReminder(const QStringList& lines, const QString& text, int maxLines, double width) {
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_LE(lines.size(), maxLines);
        ASSERT_TRUE(lines.last().endsWith(kEllipsis)) << lines.last().toStdString();
        const QString shown =
            (lines.mid(0, lines.size() - 1).join(' ') + ' ' + lines.last().chopped(1)).trimmed();
        EXPECT_TRUE(text.startsWith(shown)) << shown.toStdString();
        EXPECT_LT(shown.size(), text.size());
        const FontMetrics& fm = r.fonts().metrics(r.fonts().intern(Font{}));
        for (const QString& l : lines) EXPECT_LE(fm.width(l), width + 1e-3) << l.toStdString();
    }
    static constexpr QChar kEllipsis = QChar(0x2026);
};

TEST_F(LongTexts, ARepeatedHeaderShowsAFewLinesOfItsTextsEndingInAnEllipsis) {
    Band& gh = r.findGroup("gG")->header();
    gh.setStretch(true);
    auto& wrapped = gh.addDBText("tG", "T", 22, 0, 25, 4);
    wrapped.setWordWrap(true);
    wrapped.setReminder(2);
    // A text that is not wrapped is cut at its box; as a reminder the cut is marked.
    auto& single = r.findGroup("gA")->header().addDBText("tA", "T", 60, 0, 25, 4);
    single.setReminder(2);
    struct Case {
        const char* name;
        QString text;
        bool fitsItsReminder;
    } cases[] = {{"a long text", numbered("g", 20), false}, {"a text of two lines", numbered("g", 8), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = std::make_unique<MemoryPipeline>(QStringList{"G", "A", "C", "N", "V", "T"});
        r.setPipeline(data.get());
        for (int i = 1; i <= 12; ++i) data->addRow({s("G1"), s("A1"), s("C1"), i, 1.0, c.text});
        dev = CollectingDevice();
        r.run(dev);
        ASSERT_GE(dev.pages.size(), 2u);
        // Where the group begins: the group's text whole, the account's cut at its box.
        const QStringList whole = at(0, 22);
        EXPECT_EQ(whole.join(' '), c.text);
        EXPECT_EQ(whole.size() <= 2, c.fitsItsReminder);
        ASSERT_EQ(at(0, 60).size(), 1);
        EXPECT_FALSE(at(0, 60).first().endsWith(kEllipsis));
        EXPECT_TRUE(c.text.startsWith(at(0, 60).first()));
        int accountReminders = 0;
        for (size_t i = 1; i < dev.pages.size(); ++i) {
            SCOPED_TRACE(i);
            if (c.fitsItsReminder) {
                EXPECT_EQ(at(i, 22), whole);
            } else {
                expectReminder(at(i, 22), c.text, 2, 25);
            }
            if (!at(i, 60).isEmpty()) {
                expectReminder(at(i, 60), c.text, 1, 25);
                ++accountReminders;
            }
        }
        EXPECT_GT(accountReminders, 0);
        std::vector<int> all(12);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(rowsPrinted(), all);
        expectWithinPages();
    }
}

TEST_F(LongTexts, InTheDetailATextStandsWholeTheFirstTimeItPrintsAndRemindsAfter) {
    r.setPaperSize(100, 500);  // one page
    r.detail().setStretch(true);
    auto& text = r.detail().addDBText("t", "T", 22, 0, 25, 4);
    text.setWordWrap(true);
    text.setReminder(2, true);
    const QString first = numbered("c", 12), second = numbered("d", 12), shortText = numbered("c", 2);
    // The last row is a group of its own, under a text printed whole before.
    struct Row {
        const char* costObject;
        const QString& text;
        bool whole;
    } rows[] = {{"C1", first, true},     {"C1", first, false},    {"C2", second, true}, {"C2", second, false},
                {"C3", shortText, true}, {"C3", shortText, true}, {"C1", first, false}};
    int n = 0;
    for (const Row& row : rows) data->addRow({s("G1"), s("A1"), s(row.costObject), ++n, 1.0, row.text});
    r.run(dev);
    ASSERT_EQ(dev.pages.size(), 1u);
    // Each row's lines follow its number.
    std::vector<QStringList> printed;
    const Page& p = dev.pages[0];
    for (const Item& it : p.items) {
        if (it.kind != ItemKind::Text) continue;
        const QString t = p.textOf(it).toString();
        bool number = false;
        t.toInt(&number);
        if (number && std::abs(it.x) < 1e-3)
            printed.emplace_back();
        else if (std::abs(it.x - 22) < 1e-3 && !printed.empty())
            printed.back() << t;
    }
    ASSERT_EQ(printed.size(), std::size(rows));
    for (size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(i);
        if (rows[i].whole) {
            EXPECT_EQ(printed[i].join(' '), rows[i].text);
        } else {
            expectReminder(printed[i], rows[i].text, 2, 25);
        }
    }
    // What printed whole is the run's own: a second run prints alike.
    CollectingDevice again;
    r.run(again);
    EXPECT_EQ(again.allTexts(), dev.allTexts());
}

TEST_F(LongTexts, AGroupsOwnTextLongerThanAPageGoesOnOverThePagesOnceAndInOrder) {
    Band& gh = r.findGroup("gG")->header();
    gh.setStretch(true);
    auto& text = gh.addDBText("tG", "T", 22, 0, 25, 4);
    text.setWordWrap(true);
    text.setReminder(2);
    const QString longText = numbered("g", 120);
    for (int i = 1; i <= 10; ++i) data->addRow({s("G1"), s("A1"), s("C1"), i, 1.0, longText});
    r.run(dev);
    QStringList whole;
    int wholeLines = 0;
    size_t lastPageOfText = 0;
    for (size_t i = 0; i < dev.pages.size() && whole.join(' ').size() < longText.size(); ++i)
        for (const QString& t : at(i, 22)) {
            whole += t.split(' ');
            ++wholeLines;
            lastPageOfText = i;
        }
    EXPECT_EQ(whole.join(' '), longText);
    ASSERT_GE(lastPageOfText, 2u);
    // The pages it goes on over begin with it, not with a reminder of it; the pages after remind.
    for (size_t i = 1; i <= lastPageOfText; ++i) {
        EXPECT_TRUE(dev.texts(static_cast<int>(i)).first().startsWith('g')) << i;
        EXPECT_FALSE(dev.texts(static_cast<int>(i)).contains("(c)")) << i;
    }
    for (size_t i = lastPageOfText + 1; i < dev.pages.size(); ++i) expectReminder(at(i, 22), longText, 2, 25);
    // The text's pages, and few more for the ten rows.
    const double lineHeight = r.fonts().metrics(r.fonts().intern(Font{})).lineHeight();
    EXPECT_LE(dev.pageCount, static_cast<int>(std::ceil(wholeLines * lineHeight / 40)) + 3);
    std::vector<int> all(10);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(rowsPrinted(), all);
    expectWithinPages();
}

TEST_F(LongTexts, RepeatedHeadersTallerThanAPageLeaveHalfOfItToTheRows) {
    // A layout that does not shorten its repeated text.
    Band& ch = r.findGroup("gC")->header();
    ch.setStretch(true);
    auto& text = ch.addDBText("tC", "T", 22, 0, 25, 4);
    text.setWordWrap(true);
    text.setPrintOn(PrintOn::Continuation);
    for (int i = 1; i <= 30; ++i) data->addRow({s("G1"), s("A1"), s("C1"), i, 1.0, numbered("c", 120)});
    r.run(dev);
    std::vector<int> all(30);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(rowsPrinted(), all);
    int pagesWithRows = 0;
    for (size_t i = 1; i < dev.pages.size(); ++i) {
        const Page& p = dev.pages[i];
        double firstRow = -1;
        for (const Item& it : p.items)
            if (firstRow < 0 && std::abs(it.x) < 1e-3 && p.textOf(it).toString().toInt() > 0) firstRow = it.y;
        if (firstRow < 0) continue;
        ++pagesWithRows;
        EXPECT_LE(firstRow, 20 + 1e-3) << i;
    }
    EXPECT_GT(pagesWithRows, 3);
    // Four rows of 5 mm a page at the least.
    EXPECT_LE(dev.pageCount, 30 / 4 + 2);
    expectWithinPages();
}

// "Pág. N/M" in a box that ends at the right margin: whole at 8 points up to three digits, smaller
// beyond, alike on every page of a document, never past its box.
TEST(PageTotal, KeepsToItsBoxAtAnyPageCount) {
    FontTable fonts;
    Page page;
    page.text = QStringLiteral("Pág. %1/%2");
    Item item;
    item.kind = ItemKind::PageTotal;
    item.align = Align::Right;
    item.font = static_cast<uint16_t>(fonts.intern(Font{"Arial", 8, false, false, false}));
    item.x = 178.6f;
    item.w = 17.05f;
    item.length = static_cast<int32_t>(page.text.size());
    struct Case {
        int count;
        bool wholeSize;
    } cases[] = {{1, true}, {99, true}, {999, true}, {1787, false}, {99999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        double scale = -1;
        for (int n : {1, c.count / 2 + 1, c.count}) {
            page.number = n;
            const double sc = pageTotalScale(page, item, c.count, fonts);
            if (scale >= 0) {
                EXPECT_DOUBLE_EQ(sc, scale) << "page " << n;
            }
            scale = sc;
            const QString text = pageTotalText(page, item, c.count);
            const double left = pageTotalLeft(item, text, fonts, sc);
            const double width = fonts.metrics(item.font).width(text) * sc;
            EXPECT_GE(left, item.x - 1e-4) << text.toStdString();
            EXPECT_NEAR(left + width, item.x + item.w, 1e-4) << text.toStdString();
        }
        EXPECT_EQ(scale == 1.0, c.wholeSize);
        EXPECT_GT(scale * 8, 5.5) << "still readable";
    }
}

}  // namespace
