/*
 * Fills small reports from rows held in memory and checks the collected pages against texts and
 * positions worked out by hand. A printing test adds bands and elements, points the report at a
 * pipeline, calls run with a collecting device and then reads its pages; run returns the page
 * count. The pipeline has to outlive the run, as the report is given only its address. Lengths are
 * in millimetres. Other tests look up bands and elements by name, or measure font widths without
 * printing.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/core/error.h"
#include "platform/report/fill_context.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "support.h"

using namespace report;
using report_test::CollectingDevice;
using report_test::s;

namespace {

// Three nested groups (G, A, C) with sums of VALOR in each footer and a grand total.
class ThreeLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        report_test::usePortugueseSeparators();
        data = std::make_unique<MemoryPipeline>(QStringList{"G", "A", "C", "VALOR"});
        r.setPipeline(data.get());
        r.setMargins(10, 10, 10, 10);
        // Groups nest in the order they are added, G outermost and C innermost. Headers print from
        // the outside in; a break in an outer field also closes the groups inside it, so footers
        // print C, A, G.
        Group& g = r.addGroup("gG", "G");
        Group& a = r.addGroup("gA", "A");
        Group& c = r.addGroup("gC", "C");
        for (Group* grp : {&g, &a, &c}) {
            grp->header().setHeight(5);
            grp->header().addDBText(grp->name() + "H", grp->breakField(), 0, 0, 30, 4);
            grp->footer().setHeight(5);
            // These names are how hooks reach the sums: the footer of gC gets sumgC, which a later
            // test reads with fill.sum.
            grp->footer()
                .addDBCalc("sum" + grp->name(), "VALOR", 100, 0, 30, 4)
                .setDisplayFormat("#,0.00;(#,0.00)");
        }
        r.detail().setHeight(4);
        r.detail().addDBText("valor", "VALOR", 50, 0, 30, 4).setDisplayFormat("#,0.00;(#,0.00)");
        r.summary().setHeight(6);
        r.summary().addDBCalc("total", "VALOR", 100, 0, 30, 4).setDisplayFormat("#,0.00;(#,0.00)");
    }
    void row(const char* g, const char* a, const char* c, double v) { data->addRow({s(g), s(a), s(c), v}); }

    std::unique_ptr<MemoryPipeline> data;
    Report r;
    CollectingDevice dev;
};

TEST_F(ThreeLevels, SumsRestartPerGroupAndTheSummaryHoldsTheGrandTotal) {
    row("G1", "A1", "C1", 10.10);
    row("G1", "A1", "C1", 20.20);
    row("G1", "A1", "C2", 5.00);
    row("G1", "A2", "C1", 1.00);  // C1 again, under another account: a new group
    row("G2", "A3", "C9", -100.00);
    EXPECT_EQ(r.run(dev), 1);
    // C1 gives 10,10 + 20,20 = 30,30, and C2 brings A1 to 35,30. The C1 under A2 starts again from
    // zero, so it prints 1,00 and not 31,30. G1 ends at 36,30, and with -100,00 from G2 the grand
    // total is -63,70.
    const QStringList expected = {
        "G1",       "A1",   "C1",   "10,10",    "20,20",    "30,30",  // C1 closes
        "C2",       "5,00", "5,00", "35,30",                          // C2, then A1
        "A2",       "C1",   "1,00", "1,00",     "1,00",     "36,30",  // A2's C1, A2, G1
        "G2",       "A3",   "C9",   "(100,00)", "(100,00)", "(100,00)",
        "(100,00)",  // one-row groups at every level
        "(63,70)"};  // grand total
    EXPECT_EQ(dev.texts(0), expected);
}

TEST_F(ThreeLevels, AOneRowGroupPrintsItsFooterAfterItsRow) {
    row("G1", "A1", "C1", 7.00);
    r.run(dev);
    // Footers inner to outer, then the summary, all below the one detail line.
    EXPECT_EQ(dev.texts(0), (QStringList{"G1", "A1", "C1", "7,00", "7,00", "7,00", "7,00", "7,00"}));
    const Page& p = dev.pages[0];
    for (size_t i = 1; i < p.items.size(); ++i) EXPECT_GT(p.items[i].y, p.items[i - 1].y);
}

// Without a row no group opens, so no group header or footer prints. What remains is the page
// header and the summary, whose untouched sum prints as 0,00.
TEST_F(ThreeLevels, NoRowsPrintsHeadersFootersAndAZeroSummary) {
    r.pageHeader().setHeight(5);
    r.pageHeader().addLabel("title", "Título", 0, 0);
    EXPECT_EQ(r.run(dev), 1);
    EXPECT_EQ(dev.texts(0), (QStringList{"Título", "0,00"}));
    EXPECT_FALSE(data->isOpen());
}

TEST_F(ThreeLevels, FooterHooksSeeTheSumsAndTheLastRowOfTheirGroupAndMayHideTheirBand) {
    data = std::make_unique<MemoryPipeline>(QStringList{"G", "A", "C", "VALOR", "QTDE"});
    // The assignment above destroyed the fixture's first pipeline, so the report must be pointed
    // at the new one before it runs.
    r.setPipeline(data.get());
    // The row that breaks group C2 is the one of C3, with QTDE 1, while the last row of C2 has 2.
    // The footer of C2 prints only because the hook reads the row before the break.
    for (auto v : {std::vector<QVariant>{s("G1"), s("A1"), s("C1"), 10.0, 2},
                   std::vector<QVariant>{s("G1"), s("A1"), s("C2"), 4.0, 2},
                   std::vector<QVariant>{s("G1"), s("A2"), s("C3"), 1.0, 1}})
        data->addRow(v);
    Band& cFooter = r.findGroup("gC")->footer();
    auto& balance = cFooter.add<Variable>("saldo");
    balance.setGeometry(140, 0, 30, 4);
    balance.setDisplayFormat("#,0.00;(#,0.00)");
    std::vector<QString> seen;
    cFooter.beforePrint = [&](FillContext& fill) {
        // Shown only for accounts with more than one cost object; the value read is that of the
        // group's last row, not of the row that broke the group.
        fill.setVisible(cFooter, fill.fieldValue("QTDE").toInt() > 1);
        // Zero minus the sum turns 10,00 into -10,00, which the format prints as (10,00). The sum
        // is complete here, since the hook runs after the last row of its group.
        fill.setValue(balance, Money::fromRaw(0) - fill.sum("sumgC"));
        seen.push_back(fill.fieldValue("C").toString());
    };
    r.run(dev);
    // The hook runs for C3 as well, although it hides that footer, and the hidden 1,00 still
    // counts in A2, G1 and the total.
    EXPECT_EQ(seen, (std::vector<QString>{"C1", "C2", "C3"}));
    EXPECT_EQ(dev.texts(0), (QStringList{"G1", "A1", "C1", "10,00", "10,00", "(10,00)",  // C1 footer shown
                                         "C2", "4,00", "4,00", "(4,00)",                 // C2 footer shown
                                         "14,00",                                        // A1 footer
                                         "A2", "C3", "1,00",                             // C3 footer hidden
                                         "1,00", "15,00", "15,00"}));
}

TEST(Engine, HiddenBandsAndElementsLeaveNoTrace) {
    MemoryPipeline data({"G", "V"}, {{s("a"), 1}, {s("a"), 2}, {s("b"), 3}});
    Report r;
    r.setPipeline(&data);
    Group& g = r.addGroup("g", "G");
    g.header().setHeight(7);
    g.header().addLabel("gh", "header", 0, 0);
    g.footer().setHeight(9);
    g.footer().addLabel("gf", "footer", 0, 0);
    r.detail().setHeight(4);
    r.detail().addDBText("v", "V", 0, 0, 20, 4);
    r.detail().addLabel("secret", "secret", 30, 0);
    r.detail().add<CheckMark>("mark").setGeometry(60, 0, 4, 4);
    r.element<Label>("secret").setVisible(false);
    r.element<CheckMark>("mark").setVisible(false);
    g.header().setVisible(false);
    g.footer().setVisible(false);
    CollectingDevice dev;
    r.run(dev);
    EXPECT_EQ(dev.texts(0), (QStringList{"1", "2", "3"}));
    const Page& p = dev.pages[0];
    ASSERT_EQ(p.items.size(), 3u);  // no box for the hidden check mark either
    // The rows follow each other with no gap where the hidden group bands would have been.
    EXPECT_NEAR(p.items[1].y - p.items[0].y, 4.0, 1e-4);
    // The group changes from a to b between these two rows; a visible footer and header would set
    // them 4 + 9 + 7 = 20 mm apart.
    EXPECT_NEAR(p.items[2].y - p.items[1].y, 4.0, 1e-4);
}

TEST(Engine, AStretchingDetailGrowsWithWrappedTextAndPushesTheNextBand) {
    MemoryPipeline data({"DESC", "N"});
    data.addRow({s("uma descrição bem longa que não cabe numa linha só e precisa quebrar"), 1});
    data.addRow({s("curta"), 2});
    Report r;
    r.setPipeline(&data);
    r.detail().setHeight(3.7);
    r.detail().setStretch(true);
    auto& desc = r.detail().addDBText("desc", "DESC", 20, 0, 30, 3.7);
    desc.setWordWrap(true);
    desc.setFont("Arial", 8);
    r.detail().addDBText("n", "N", 0, 0, 10, 3.7);
    r.summary().setHeight(5);
    r.summary().addLabel("end", "fim", 0, 0);
    CollectingDevice dev;
    r.run(dev);
    const Page& p = dev.pages[0];
    const Item* n1 = dev.find(0, "1");
    const Item* n2 = dev.find(0, "2");
    const Item* end = dev.find(0, "fim");
    ASSERT_TRUE(n1 && n2 && end);
    // Taken from the report's own metrics, so the expected row height follows whatever font Arial
    // resolves to on the machine.
    const double lineHeight = r.fonts().metrics(r.fonts().intern(desc.font())).lineHeight();
    int lines = 0;
    // Counts the wrapped lines of the first row: texts above the second row that start at the left
    // edge of the desc box. The comparison is exact, so the expected position must be narrowed to
    // float like the item's own.
    for (const Item& it : p.items)
        if (it.kind == ItemKind::Text && it.y < n2->y && it.x == static_cast<float>(r.marginLeft() + 20)) {
            ++lines;
            EXPECT_LE(r.fonts().metrics(it.font).width(p.textOf(it)), 30.0 + 1e-6);
        }
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(n2->y - n1->y, lines * lineHeight, 1e-3);
    // The short row keeps the designed height.
    EXPECT_NEAR(end->y - n2->y, 3.7, 1e-3);
}

TEST(Engine, AStretchingBandTallerThanAPageGoesOnOverTheNextPages) {
    QStringList words;
    for (int i = 1; i <= 600; ++i) words << QString("p%1").arg(i);
    MemoryPipeline data({"DESC", "N"}, {{words.join(' '), 1}, {s("curta"), 2}});
    Report r;
    r.setPipeline(&data);
    r.setPaperSize(148, 110);
    r.setMargins(5, 5, 5, 5);
    r.pageHeader().setHeight(8);
    r.pageHeader().addLabel("cab", "CAB", 0, 0);
    r.pageFooter().setHeight(6);
    r.pageFooter().addLabel("rod", "ROD", 0, 1);
    // The body is 110 - 5 - 5 - 8 - 6 = 86 mm high. The long row needs more than that, so moving
    // it whole to a fresh page would not be enough; it has to be split.
    r.detail().setHeight(4);
    r.detail().setStretch(true);
    r.detail().addDBText("n", "N", 0, 0, 10, 4);
    r.detail().addDBText("desc", "DESC", 20, 0, 60, 4).setWordWrap(true);
    CollectingDevice dev;
    const int pages = r.run(dev);
    EXPECT_GE(pages, 3);
    // Every word once, in order, and nothing below the page body.
    QStringList seen;
    for (int i = 0; i < pages; ++i) {
        const Page& p = dev.pages[i];
        EXPECT_EQ(p.texts(pages).first(), "CAB");
        EXPECT_EQ(p.texts(pages).last(), "ROD");
        for (const Item& it : p.items) {
            const QString t = p.textOf(it).toString();
            // Only the wrapped lines begin with p. split keeps empty parts, so a line with a blank
            // left at its end would add an empty word and fail the comparison with words.
            if (t.startsWith('p')) seen += t.split(' ');
            if (t != "ROD") {
                EXPECT_LE(it.y + it.h, 110 - 5 - 6 + 1e-3) << t.toStdString();
            }
        }
    }
    EXPECT_EQ(seen, words);
    EXPECT_TRUE(dev.find(pages - 1, "curta"));  // the next row follows the end of the long one
}

TEST(Engine, PageBreaksRepeatHeaderAndFooterAndEveryPageKnowsTheCount) {
    report_test::usePortugueseSeparators();
    MemoryPipeline data({"N"});
    for (int i = 1; i <= 100; ++i) data.addRow({i});
    Report r;
    r.setPipeline(&data);
    r.setPaperSize(148, 110);
    r.setMargins(5, 5, 5, 5);
    r.pageHeader().setHeight(10);
    r.pageHeader().addLabel("cab", "CABEÇALHO", 0, 0);
    r.pageFooter().setHeight(6);
    r.pageFooter().addLabel("rod", "RODAPÉ", 0, 1);
    auto& nofm = r.pageFooter().add<SystemVariable>("pag");
    nofm.setVariableType(SystemVariable::Type::PageNofM);
    nofm.setGeometry(100, 1, 38, 4);
    nofm.setAlignment(Align::Right);
    r.detail().setHeight(5);
    r.detail().addDBText("n", "N", 0, 0, 20, 4);
    CollectingDevice dev;
    const int pages = r.run(dev);
    // Body: 110 - 5 - 5 - 10 - 6 = 84 mm, 16 rows of 5 mm a page.
    EXPECT_EQ(pages, 7);
    ASSERT_EQ(dev.pages.size(), 7u);
    // Runs on across the pages: six full pages take 96 rows and the seventh the last four, which
    // leaves next at 101.
    int next = 1;
    for (int i = 0; i < pages; ++i) {
        const QStringList t = dev.texts(i);
        EXPECT_EQ(t.first(), "CABEÇALHO");
        EXPECT_EQ(t.at(t.size() - 2), "RODAPÉ");
        EXPECT_EQ(t.last(), QString("Página %1 de 7").arg(i + 1));
        for (int k = 1; k < t.size() - 2; ++k) EXPECT_EQ(t.at(k), QString::number(next++));
        const Page& p = dev.pages[i];
        const float footerTop = 110 - 5 - 6;
        for (const Item& it : p.items) {
            // Checks the whole 5 mm band of a row, not just its text, against the footer's top at
            // 99 mm. RODAPÉ stands in the footer itself, and the kind check passes over items that
            // are not plain text.
            if (it.kind == ItemKind::Text && p.textOf(it) != QStringLiteral("RODAPÉ")) {
                EXPECT_LE(it.y + 5, footerTop + 1e-3);
            }
        }
        // The page total stands right-aligned in its box.
        const Item& total = p.items.back();
        const QString text = pageTotalText(p, total, pages);
        // The page count is known only after the last page is filled, so the left edge is worked
        // out from the final text. Its right edge must meet that of the box, 5 + 100 + 38 = 143
        // mm.
        EXPECT_NEAR(pageTotalLeft(total, text, r.fonts()) + r.fonts().metrics(total.font).width(text),
                    r.marginLeft() + 100 + 38, 1e-3);
    }
    EXPECT_EQ(next, 101);
}

TEST(Engine, RunsTheReportHookFirstAndClosesThePipelineAlsoWhenAHookFails) {
    MemoryPipeline data({"N"}, {{1}, {2}, {3}});
    Report r;
    r.setPipeline(&data);
    r.detail().setHeight(4);
    r.detail().addDBText("n", "N", 0, 0, 20, 4);
    // Starts as true so that the check below also fails if the report hook never runs.
    bool pipelineOpenInReportHook = true;
    r.beforePrint = [&](FillContext&) { pipelineOpenInReportHook = data.isOpen(); };
    int calls = 0;
    r.detail().beforePrint = [&](FillContext&) {
        if (++calls == 2) throw core::Exception("falhou");
    };
    CollectingDevice dev;
    EXPECT_THROW(r.run(dev), core::Exception);
    EXPECT_FALSE(pipelineOpenInReportHook);
    EXPECT_TRUE(dev.aborted);
    EXPECT_FALSE(data.isOpen());
    EXPECT_EQ(data.openCount(), 1);

    // A failing report hook stops before the data is opened.
    r.beforePrint = [](FillContext&) { throw core::Exception("inválido"); };
    CollectingDevice dev2;
    // calls already stands at 2, so the detail hook would not throw again; the exception can only
    // come from the report hook. The open count staying at 1 shows that the data was not touched.
    EXPECT_THROW(r.run(dev2), core::Exception);
    EXPECT_EQ(data.openCount(), 1);
}

TEST(Engine, ElementsAndBandsAreFoundByName) {
    Report r;
    Group& g = r.addGroup("ppGroup1", "X");
    g.footer().setName("ppGroupFooterBand1");
    g.footer().add<Variable>("ppVariable3");
    r.pageHeader().setName("ppHeaderBand1");
    r.pageHeader().add<ImageElement>("ppImage2");
    EXPECT_EQ(r.findBand("ppGroupFooterBand1"), &g.footer());
    // Band names are matched without regard to case.
    EXPECT_EQ(r.findBand("ppheaderband1"), &r.pageHeader());
    EXPECT_EQ(r.element<Variable>("ppVariable3").band(), &g.footer());
    // findElement answers an unknown name with null, whereas element throws when the named element
    // is of another kind.
    EXPECT_EQ(r.findElement("nada"), nullptr);
    EXPECT_THROW(r.element<Label>("ppImage2"), core::Exception);  // wrong kind
}

TEST(Engine, DataTextIsCutAtItsBoxButCaptionsAndAmountsAreNot) {
    report_test::usePortugueseSeparators();
    MemoryPipeline data({"S", "V"}, {{s("0123456789"), 1234567.89}});
    Report r;
    r.setPipeline(&data);
    r.setMargins(0, 0, 0, 0);
    r.detail().setHeight(5);
    r.detail().addDBText("left", "S", 0, 0, 5, 4);
    r.detail().addDBText("right", "S", 30, 0, 5, 4).setAlignment(Align::Right);
    auto& amount = r.detail().addDBText("amount", "V", 60, 0, 5, 4);
    amount.setAlignment(Align::Right);
    amount.setDisplayFormat("#,0.00");
    auto& caption = r.detail().addLabel("caption", "Crédito", 100, 0, 4, 4);
    // With autosize off the 4 mm width holds, so the caption really is wider than its box and must
    // still print whole.
    caption.setAutoSize(false);
    caption.setAlignment(Align::Right);
    CollectingDevice dev;
    r.run(dev);
    const QStringList t = dev.texts(0);
    ASSERT_EQ(t.size(), 4);
    EXPECT_TRUE(QString("0123456789").startsWith(t[0]));
    EXPECT_LT(t[0].size(), 10);
    EXPECT_TRUE(QString("0123456789").endsWith(t[1]));  // right-aligned text loses its head
    EXPECT_LT(t[1].size(), 10);
    EXPECT_EQ(t[2], "1.234.567,89");  // reaches out to the left, whole
    EXPECT_EQ(t[3], "Crédito");
    // Items stand in the order their elements were added, so index 2 is the amount. It runs out of
    // its box on the left while its right edge stays at 60 + 5 = 65 mm; the zero margins make box
    // positions page positions.
    const Item& a = dev.pages[0].items[2];
    EXPECT_NEAR(a.tx + r.fonts().metrics(a.font).width(t[2]), 65.0, 1e-3);
}

}  // namespace

namespace {

// Layouts are measured with the metrics the PDF's standard fonts have (Helvetica's widths, in
// thousandths of the font size), so text placed by the layout lands where the PDF draws it.
TEST(Fonts, ArialResolvesToAMetricCompatibleFont) {
    struct Case {
        bool bold;
        char16_t c;
        int width;
    } cases[] = {{false, u'0', 556}, {false, u'W', 944}, {false, u'a', 556}, {false, u'i', 222},
                 {false, u' ', 278}, {false, u'é', 556}, {true, u'W', 944},  {true, u'i', 278},
                 {true, u'0', 556},  {false, u'(', 333}};
    for (const Case& c : cases) {
        const FontMetrics m(Font{"Arial", 10, c.bold, false, false});
        // Thousandths of the size become millimetres at 25.4 / 72 mm a point: 556 at 10 points is
        // 5.56 points, about 1.961 mm. One thousandth is about 0.0035 mm here, so the tolerance
        // catches a width that is off by one.
        EXPECT_NEAR(m.charWidth(c.c), c.width / 1000.0 * 10 * 25.4 / 72, 0.002)
            << char(c.c) << " bold " << c.bold;
    }
    EXPECT_NE(resolveFamily("Arial").toLower(), QString("dejavu sans"));
}

}  // namespace
