#include <gtest/gtest.h>

#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/text_find.h"
#include "support.h"

using namespace report;
using report_test::CollectingDevice;

namespace {

QString folded(const QString& text, bool matchCase, bool matchAccents) {
    QString out;
    foldForFind(text, FindOptions{matchCase, matchAccents}, out);
    return out;
}

TEST(FindFolding, CaseAndAccentsCountOnlyWhenAsked) {
    struct Case {
        const char* text;
        bool matchCase, matchAccents;
        const char* expected;
    };
    const Case cases[] = {
        {"AÇÃO Ênfase ñandú Ü", false, false, "acao enfase nandu u"},
        {"AÇÃO Ênfase", true, false, "ACAO Enfase"},
        {"AÇÃO Ênfase", false, true, "ação ênfase"},
        {"AÇÃO Ênfase", true, true, "AÇÃO Ênfase"},
        {"Σίσυφος 12,50 ²", false, false, "σισυφος 12,50 ²"},  // beyond Latin: the same rules
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString out = folded(text, c.matchCase, c.matchAccents);
        EXPECT_EQ(out, QString::fromUtf8(c.expected)) << c.text;
        EXPECT_EQ(out.size(), text.size()) << "one character for one: positions stay the text's";
    }
}

// A page of three runs, as the filling makes it (a text pool and items pointing into it), with a
// line between them that a search passes over.
Page pageOf(const QStringList& runs) {
    Page p;
    for (const QString& r : runs) {
        Item line;
        line.kind = ItemKind::Line;
        p.items.push_back(line);
        Item t;
        t.kind = ItemKind::Text;
        t.text = static_cast<int32_t>(p.text.size());
        t.length = static_cast<int32_t>(r.size());
        p.text += r;
        p.items.push_back(t);
    }
    return p;
}

TEST(FindInPage, ForwardAndBackwardFromAPlaceInTheRuns) {
    const Page page = pageOf({"AÇÃO AÇÃO", "nada", "Ação final"});
    TextFinder finder("acao", {});
    FindHit hit;
    ASSERT_TRUE(finder.findInPage(page, -1, 0, false, hit));
    EXPECT_EQ(std::pair(hit.item, hit.start), std::pair(1, 0));
    EXPECT_EQ(hit.length, 4);
    ASSERT_TRUE(finder.findInPage(page, hit.item, hit.start + 1, false, hit));
    EXPECT_EQ(std::pair(hit.item, hit.start), std::pair(1, 5));
    ASSERT_TRUE(finder.findInPage(page, hit.item, hit.start + 1, false, hit));
    EXPECT_EQ(std::pair(hit.item, hit.start), std::pair(5, 0)) << "the line items are passed over";
    EXPECT_FALSE(finder.findInPage(page, hit.item, hit.start + 1, false, hit));

    ASSERT_TRUE(finder.findInPage(page, -1, 0, true, hit));
    EXPECT_EQ(std::pair(hit.item, hit.start), std::pair(5, 0)) << "backward starts at the end";
    ASSERT_TRUE(finder.findInPage(page, hit.item, hit.start, true, hit));
    EXPECT_EQ(std::pair(hit.item, hit.start), std::pair(1, 5));
    ASSERT_TRUE(finder.findInPage(page, hit.item, hit.start, true, hit));
    EXPECT_EQ(std::pair(hit.item, hit.start), std::pair(1, 0));
    EXPECT_FALSE(finder.findInPage(page, hit.item, hit.start, true, hit));

    TextFinder exact("Ação", FindOptions{true, true});
    ASSERT_TRUE(exact.findInPage(page, -1, 0, false, hit));
    EXPECT_EQ(hit.item, 5);
    EXPECT_FALSE(TextFinder("ação nada", {}).findInPage(page, -1, 0, false, hit))
        << "a match lies within one run";
}

// The outline's entries know the value they stand for and where their total line printed, so that
// a point on a page leads to the group whose total is there.
TEST(OutlineTotals, AnEntryKnowsItsValueAndWhereItsTotalLinePrinted) {
    report_test::usePortugueseSeparators();
    MemoryPipeline data({"G", "NOME", "VALOR"});
    for (int i = 0; i < 60; ++i) data.addRow({i < 40 ? 7 : 8, i < 40 ? "SETE" : "OITO", 1.5});
    Report r;
    r.setPipeline(&data);
    Group& g = r.addGroup("gG", "G");
    g.header().setHeight(6);
    g.header().addDBText("gNome", "NOME", 0, 0, 40, 4);
    g.footer().setHeight(6);
    g.footer().addDBCalc("gSoma", "VALOR", 100, 0, 30, 4);
    g.setOutlineFields({"G", "NOME"});
    g.setOutlineTotals({"gSoma"});
    r.detail().setHeight(10);
    r.detail().addDBText("v", "VALOR", 50, 0, 30, 4);
    CollectingDevice dev;
    r.run(dev);
    ASSERT_EQ(dev.outline.size(), 2);
    ASSERT_GT(dev.pageCount, 2);
    for (int e = 0; e < 2; ++e) {
        const Outline::Entry& entry = dev.outline.entry(e);
        const QString sum = e == 0 ? "60" : "30";
        EXPECT_EQ(dev.outline.key(e).toString(), e == 0 ? "7" : "8");
        EXPECT_EQ(dev.outline.title(e).toString(), e == 0 ? "7 - SETE" : "8 - OITO");
        // The total line is where the sum printed.
        const Item* total = nullptr;
        for (const Item& it : dev.pages.at(static_cast<size_t>(entry.footerPage - 1)).items)
            if (it.kind == ItemKind::Text &&
                dev.pages[static_cast<size_t>(entry.footerPage - 1)].textOf(it) == sum)
                total = &it;
        ASSERT_NE(total, nullptr) << "entry " << e << " on page " << entry.footerPage;
        EXPECT_EQ(dev.outline.entryAtFooter(entry.footerPage, total->ty - 1), e);
        EXPECT_EQ(dev.outline.entryAtFooter(entry.footerPage, entry.footerBottom + 0.1), -1);
    }
    EXPECT_EQ(dev.outline.entryAtFooter(1, 20), -1) << "a movement line is no total line";
}

}  // namespace
