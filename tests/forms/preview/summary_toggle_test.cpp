// The preview's toggle of a report's summary pages: hidden unless the window offers them; a click
// tells the window and generates the report again, with or without them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "forms/f_preview.h"
#include "forms/forms_test_support.h"
#include "platform/report/page.h"
#include "platform/report/page_canvas.h"
#include "platform/report/page_store.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/modal.h"

using namespace report;

namespace {

class SummaryToggle : public ::testing::Test {
  protected:
    void SetUp() override {
        forms_test::ensureApp();
        for (int i = 1; i <= 3; ++i) data.addRow({QStringLiteral("linha %1").arg(i)});
        r.setPipeline(&data);
        r.detail().setHeight(5);
        r.detail().addDBText("texto", "TEXTO", 10, 0, 80, 4);
    }
    // The summary page as a window would arm it.
    void arm(bool on) {
        if (!on) {
            r.frontPages = nullptr;
            return;
        }
        r.frontPages = [this] {
            std::vector<std::unique_ptr<Page>> pages;
            pages.push_back(std::make_unique<Page>());
            pages.back()->width = r.pageWidth();
            pages.back()->height = r.pageHeight();
            PageCanvas(*pages.back(), r.fonts())
                .text(r.fonts().intern(Font{}), 10, 10, 80, QStringLiteral("resumo"));
            return pages;
        };
    }
    void preview(const std::function<void(TF_Preview&)>& offer,
                 const std::function<void(TF_Preview&)>& body) {
        ui::ScriptedModalRunner runner;
        runner.script = [&](QDialog& d) {
            auto& w = static_cast<TF_Preview&>(d);
            QApplication::setActiveWindow(&w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            QApplication::processEvents();
            w.ppViewer1->finishGeneration();
            body(w);
            return 0;
        };
        ui::ScopedModalRunner scope(&runner);
        TF_Preview window;
        offer(window);
        window.Execute(r);
    }
    static QString firstText(TF_Preview& w) {
        Page p;
        w.ppViewer1->pages().load(0, p);
        const QStringList texts = p.texts(-1);
        return texts.value(0);
    }
    MemoryPipeline data{QStringList{"TEXTO"}};
    Report r;
};

TEST_F(SummaryToggle, AClickGeneratesTheReportAgainWithOrWithoutTheSummary) {
    std::vector<bool> told;
    arm(false);
    preview(
        [&](TF_Preview& w) {
            w.offerSummary(false, [&](bool on) {
                told.push_back(on);
                arm(on);
            });
        },
        [&](TF_Preview& w) {
            ASSERT_TRUE(w.B_Resumo->isVisible());
            EXPECT_FALSE(w.B_Resumo->isChecked());
            EXPECT_EQ(firstText(w), QStringLiteral("linha 1"));
            const int without = w.ppViewer1->pageCount();

            QTest::mouseClick(w.B_Resumo, Qt::LeftButton);
            w.ppViewer1->finishGeneration();
            EXPECT_TRUE(w.B_Resumo->isChecked());
            EXPECT_EQ(w.ppViewer1->pageCount(), without + 1);
            EXPECT_EQ(firstText(w), QStringLiteral("resumo"));

            QTest::mouseClick(w.B_Resumo, Qt::LeftButton);
            w.ppViewer1->finishGeneration();
            EXPECT_EQ(w.ppViewer1->pageCount(), without);
            EXPECT_EQ(firstText(w), QStringLiteral("linha 1"));
        });
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(SummaryToggle, HiddenWhereTheWindowOffersNoSummary) {
    preview([](TF_Preview&) {}, [](TF_Preview& w) { EXPECT_FALSE(w.B_Resumo->isVisible()); });
}

}  // namespace
