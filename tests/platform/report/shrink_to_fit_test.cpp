// Texts that shrink to fit their box: a figure or caption too wide draws at the largest half point
// size that fits, never below its floor and on the baseline of its own size; text from the data
// is still cut, and a text that fits keeps its size.
#include <gtest/gtest.h>

#include "platform/report/font.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "support.h"
#include "support/qt_app.h"

using namespace report;
using report_test::CollectingDevice;

namespace {

constexpr double kBox = 20.0;
constexpr double kSize = 9.0;
constexpr double kFloor = 6.0;

double widthAt(double size, const QString& text) {
    return FontMetrics(Font{QStringLiteral("Arial"), size, false, false, false}).width(text);
}

class ShrinkToFit : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();  // text is measured with the application's fonts
        report_test::usePortugueseSeparators();
        data = std::make_unique<MemoryPipeline>(QStringList{"V", "T"});
        r.setPipeline(data.get());
        r.setPaperSize(100, 60);
        r.setMargins(0, 0, 0, 0);
        r.detail().setHeight(5);
        auto& amount = r.detail().addDBText("amount", "V", 10, 1, kBox, 4);
        amount.setFont("Arial", kSize);
        amount.setAlignment(Align::Right);
        amount.setDisplayFormat("#,0.00;(#,0.00)");
        amount.setShrinkToFit(kFloor);
        auto& text = r.detail().addDBText("text", "T", 40, 1, kBox, 4);
        text.setFont("Arial", kSize);
        text.setShrinkToFit(kFloor);
    }

    std::unique_ptr<MemoryPipeline> data;
    Report r;
    CollectingDevice dev;
};

TEST_F(ShrinkToFit, AFigureTooWideDrawsAtTheLargestHalfPointThatFitsNeverBelowTheFloor) {
    struct Case {
        double value;
        const char* printed;
    } cases[] = {
        {1.0, "1,00"},                            // fits at its size
        {1234567890.0, "1.234.567.890,00"},       // a little smaller
        {-12345678901.0, "(12.345.678.901,00)"},  // smaller still
        {1e15, "1.000.000.000.000.000,00"},       // too wide even at the floor
    };
    for (const Case& c : cases) data->addRow({c.value, QStringLiteral("x")});
    ASSERT_EQ(r.run(dev), 1);
    const FontTable& fonts = r.fonts();
    double baseline = -1;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString printed = QString::fromLatin1(cases[i].printed);
        SCOPED_TRACE(printed.toStdString());
        const Item* item = dev.find(0, printed);
        ASSERT_TRUE(item);
        const double size = fonts.font(item->font).size;
        const double width = fonts.metrics(item->font).width(printed);
        if (widthAt(kSize, printed) <= kBox) {
            EXPECT_EQ(size, kSize);
        } else if (widthAt(kFloor, printed) <= kBox) {
            EXPECT_LT(size, kSize);
            EXPECT_LE(width, kBox + 1e-6);
            EXPECT_GT(widthAt(size + 0.5, printed), kBox);   // the largest step that fits
            EXPECT_NEAR(item->tx + width, 10 + kBox, 1e-3);  // still right-aligned in its box
        } else {
            EXPECT_EQ(size, kFloor);
        }
        EXPECT_EQ(fonts.font(item->font).bold, false);
        // Each line's baseline stands where the line's own size puts it.
        const double offset = item->ty - item->y;
        if (baseline < 0) baseline = offset;
        EXPECT_NEAR(offset, baseline, 1e-3);
    }
    // The cases cover each branch.
    EXPECT_LE(widthAt(kSize, "1,00"), kBox);
    EXPECT_GT(widthAt(kSize, "1.234.567.890,00"), kBox);
    EXPECT_LE(widthAt(kFloor, "(12.345.678.901,00)"), kBox);
    EXPECT_GT(widthAt(kFloor, "1.000.000.000.000.000,00"), kBox);
}

TEST_F(ShrinkToFit, TextFromTheDataIsCutNotShrunk) {
    const QString longText = QStringLiteral("a text from the data far wider than its box");
    data->addRow({1.0, longText});
    ASSERT_EQ(r.run(dev), 1);
    const Page& page = dev.pages.at(0);
    int cut = 0;
    for (const Item& item : page.items) {
        if (item.kind != ItemKind::Text || item.x != 40) continue;
        ++cut;
        const QString t = page.textOf(item).toString();
        EXPECT_TRUE(longText.startsWith(t)) << t.toStdString();
        EXPECT_LT(t.size(), longText.size());
        EXPECT_EQ(r.fonts().font(item.font).size, kSize);
    }
    EXPECT_EQ(cut, 1);
}

}  // namespace
