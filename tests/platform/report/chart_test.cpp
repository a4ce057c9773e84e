// Pages that code draws itself: a chart of bars and a line read back from the page model, and pages
// that open a report ahead of its bands (numbered with it, left out of its spreadsheet).
#include "platform/report/chart.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "platform/report/page_canvas.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/sheet_export.h"
#include "platform/sheet/workbook.h"
#include "support.h"
#include "support/xlsx_reader.h"

using namespace report;

namespace {

TEST(ChartAxis, EnclosesTheValuesAndZeroInRoundSteps) {
    struct Case {
        double low, high;
        double min, max, step;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 0.2},                  // nothing but zeros
        {0, 95, 0, 100, 20},                // a step of 2 x 10
        {-30, 70, -40, 80, 20},             // below zero too
        {1234, 5678, 0, 6000, 1000},        // zero always on the axis
        {0, 1e6, 0, 1e6, 2e5},              // large figures
        {-500, -100, -500, 0, 100},         // all below zero
        {0, 1234567.89, 0, 1.25e6, 2.5e5},  // a step of 2.5 x 10^5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " .. " << c.high);
        const ChartScale s = chartAxis(c.low, c.high);
        EXPECT_DOUBLE_EQ(s.axisMin, c.min);
        EXPECT_DOUBLE_EQ(s.axisMax, c.max);
        EXPECT_DOUBLE_EQ(s.axisStep, c.step);
        EXPECT_LE((s.axisMax - s.axisMin) / s.axisStep, 6.0 + 1e-9);
    }
}

class ChartPage : public ::testing::Test {
  protected:
    void SetUp() override {
        page.width = 210;
        page.height = 297;
        chart.title = QStringLiteral("Entradas e saídas");
        chart.categories = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar")};
        chart.bars = {{QStringLiteral("Entradas"), {100, 0, 250}, 0xff00aa00u},
                      {QStringLiteral("Saídas"), {50, 75, -25}, 0xffaa0000u}};
        chart.line = {QStringLiteral("Saldo"), {50, -25, 200}, 0xff0000aau};
        chart.axisLabel = [](double v) { return QStringLiteral("v%1").arg(v); };
        chart.font = Font{QStringLiteral("Arial"), 7, false, false, false};
    }
    std::vector<const Item*> items(ItemKind kind, uint32_t color, bool byFill) const {
        std::vector<const Item*> out;
        for (const Item& it : page.items)
            if (it.kind == kind && (byFill ? it.fill : it.color) == color) out.push_back(&it);
        return out;
    }
    Page page;
    FontTable fonts;
    BarLineChart chart;
};

TEST_F(ChartPage, BarsStandOnTheZeroLineWithHeightsProportionalToTheirValues) {
    PageCanvas canvas(page, fonts);
    const ChartScale s = drawBarLineChart(canvas, chart, 10, 20, 180, 100);
    ASSERT_GT(s.mmPerUnit, 0);
    EXPECT_NEAR(s.zeroY, s.plotTop + s.axisMax * s.mmPerUnit, 1e-4);
    // The chart stays in its box.
    EXPECT_GE(s.plotLeft, 10);
    EXPECT_LE(s.plotLeft + s.plotWidth, 190 + 1e-4);
    EXPECT_LE(s.plotTop + s.plotHeight, 120 + 1e-4);

    struct Expected {
        uint32_t color;
        std::vector<double> values;  // the non-zero ones, left to right
    };
    for (const Expected& e : {Expected{0xff00aa00u, {100, 250}}, Expected{0xffaa0000u, {50, 75, -25}}}) {
        // The legend's swatch is the first rectangle of the colour; the bars follow it.
        auto bars = items(ItemKind::Rect, e.color, true);
        ASSERT_EQ(bars.size(), e.values.size() + 1);
        bars.erase(bars.begin());
        double lastX = -1;
        for (size_t i = 0; i < bars.size(); ++i) {
            const Item& b = *bars[i];
            const double v = e.values[i];
            EXPECT_NEAR(b.h, std::fabs(v) * s.mmPerUnit, 1e-3) << v;
            if (v > 0)
                EXPECT_NEAR(b.y + b.h, s.zeroY, 1e-3) << v;
            else
                EXPECT_NEAR(b.y, s.zeroY, 1e-3) << v;
            EXPECT_GT(b.x, lastX);
            lastX = b.x;
        }
    }
    // The line: a segment between neighbouring points, each at its value.
    const auto segments = items(ItemKind::Line, 0xff0000aau, false);
    ASSERT_EQ(segments.size(), 3u);  // the legend's sample and two segments
    const double values[] = {50, -25, 200};
    for (int i = 0; i < 2; ++i) {
        const Item& l = *segments[static_cast<size_t>(i) + 1];
        EXPECT_NEAR(l.y, s.zeroY - values[i] * s.mmPerUnit, 1e-3);
        EXPECT_NEAR(l.y + l.h, s.zeroY - values[i + 1] * s.mmPerUnit, 1e-3);
    }
}

TEST_F(ChartPage, TitleLegendCategoriesAndAxisAreTexts) {
    PageCanvas canvas(page, fonts);
    const ChartScale s = drawBarLineChart(canvas, chart, 10, 20, 180, 100);
    const QStringList texts = page.texts(1);
    for (const QString& t :
         {QStringLiteral("Entradas e saídas"), QStringLiteral("Entradas"), QStringLiteral("Saídas"),
          QStringLiteral("Saldo"), QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar")})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString();
    for (double v = s.axisMin; v <= s.axisMax + 1e-9; v += s.axisStep)
        EXPECT_TRUE(texts.contains(QStringLiteral("v%1").arg(v))) << v;
    // Each category's name stands under its slot, in order.
    double lastX = 0;
    for (const QString& c : chart.categories) {
        const Item* found = nullptr;
        for (const Item& it : page.items)
            if (it.kind == ItemKind::Text && page.textOf(it) == c) found = &it;
        ASSERT_TRUE(found) << c.toStdString();
        EXPECT_GT(found->ty, s.plotTop + s.plotHeight);
        EXPECT_GT(found->tx, lastX);
        lastX = found->tx;
    }
}

// A report of one group with a page footer that says "Página N de M".
class FrontPages : public ::testing::Test {
  protected:
    void SetUp() override {
        report_test::usePortugueseSeparators();
        data = std::make_unique<MemoryPipeline>(QStringList{"G", "VALOR"},
                                                std::vector<std::vector<QVariant>>{{1, 10.0}, {2, 5.5}});
        r.setPipeline(data.get());
        Group& g = r.addGroup(QStringLiteral("gG"), QStringLiteral("G"));
        g.setOutlineFields({QStringLiteral("G")});
        g.header().setHeight(5);
        g.header().addDBText(QStringLiteral("hG"), QStringLiteral("G"), 0, 0, 20, 4);
        r.detail().setHeight(4);
        r.detail().addDBText(QStringLiteral("valor"), QStringLiteral("VALOR"), 30, 0, 20, 4);
        r.pageFooter().setHeight(5);
        auto& page = r.pageFooter().add<SystemVariable>(QStringLiteral("pagina"));
        page.setVariableType(SystemVariable::Type::PageNofM);
        page.setGeometry(100, 0, 60, 4);
        SheetLayout& sheet = r.sheetLayout();
        sheet.sheetName = QStringLiteral("Relatório");
        sheet.columns = {{QStringLiteral("Grupo"), SheetColumn::Type::Text, {}},
                         {QStringLiteral("Valor"), SheetColumn::Type::Amount, QStringLiteral("#,0.00")}};
        SheetRow row;
        row.band = QStringLiteral("detail");
        r.detail().setName(QStringLiteral("detail"));
        row.cells = {SheetCell::field(0, {QStringLiteral("G")}),
                     SheetCell::field(1, {QStringLiteral("VALOR")})};
        sheet.rows = {row};
        r.frontPages = [this] {
            ++calls;
            std::vector<std::unique_ptr<Page>> pages;
            for (const char* text : {"primeira", "segunda"}) {
                auto p = std::make_unique<Page>();
                p->width = r.pageWidth();
                p->height = r.pageHeight();
                PageCanvas(*p, r.fonts())
                    .text(r.fonts().intern(Font{}), 10, 10, 50, QString::fromLatin1(text));
                pages.push_back(std::move(p));
            }
            return pages;
        };
    }
    std::unique_ptr<MemoryPipeline> data;
    Report r;
    int calls = 0;
};

TEST_F(FrontPages, OpenTheReportAndAreCountedInItsPageNumbersAndOutline) {
    report_test::CollectingDevice device;
    EXPECT_EQ(r.run(device), 3);
    ASSERT_EQ(device.pages.size(), 3u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(device.pages[0].number, 1);
    EXPECT_EQ(device.pages[1].number, 2);
    EXPECT_EQ(device.pages[2].number, 3);
    EXPECT_TRUE(device.texts(0).contains(QStringLiteral("primeira")));
    EXPECT_TRUE(device.texts(1).contains(QStringLiteral("segunda")));
    EXPECT_TRUE(device.texts(2).contains(QStringLiteral("Página 3 de 3")));
    ASSERT_EQ(device.outline.size(), 2);
    for (int i = 0; i < device.outline.size(); ++i) EXPECT_EQ(device.outline.entry(i).page, 3);

    // Without them the report is as before.
    r.frontPages = nullptr;
    report_test::CollectingDevice plain;
    EXPECT_EQ(r.run(plain), 1);
    EXPECT_TRUE(plain.texts(0).contains(QStringLiteral("Página 1 de 1")));
}

TEST_F(FrontPages, TheSpreadsheetTakesTheFrontSheetsFirstAndNoFrontPages) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.xlsx"));
    r.frontSheets = [](sheet::XlsxWriter& w) {
        w.addWorksheet(QStringLiteral("Resumo"));
        w.writeText(0, 0, QStringLiteral("à frente"));
    };
    EXPECT_EQ(writeSheet(r, file), 2);
    EXPECT_EQ(calls, 0);
    const XlsxSheet front = readXlsxSheet(file, 1);
    ASSERT_FALSE(front.rows.empty());
    EXPECT_EQ(front.rows[0].cell(0), QStringLiteral("à frente"));
    EXPECT_TRUE(front.autoFilter.isEmpty());  // the report's settings are its own worksheet's
    const XlsxSheet rows = readXlsxSheet(file, 2);
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[0].cell(0), QStringLiteral("Grupo"));
    EXPECT_EQ(rows.frozenRows, 1);
    EXPECT_EQ(rows.autoFilter, QStringLiteral("A1:B3"));
    EXPECT_NE(xlsxPart(file, QStringLiteral("xl/workbook.xml")).indexOf(QStringLiteral("name=\"Relatório\"")),
              -1);
}

}  // namespace
