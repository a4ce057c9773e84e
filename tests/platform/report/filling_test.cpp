// Fillings of one report as designed: each keeps its own sums, variables and what its hooks set, so
// that the report can be filled twice at once, and stays as it was designed.
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/report/fill_context.h"
#include "platform/report/filler.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "support.h"
#include "support/qt_print.h"

using namespace report;
using report_test::CollectingDevice;
using report_test::kAmount;

namespace {

const QStringList kFields = {"A", "C", "QTDE", "VALOR"};

// Accounts (A) with cost objects (C), as the statements print them: each cost object's footer sums
// the amounts and sets their balance, and is hidden by its hook where the account has one cost object
// (QTDE); the account's footer sums and counts its rows and the account is an outline entry; a grand
// total; "page N of M". A page holds a few rows, so that fillings change pages often.
class Fillings : public ::testing::Test {
  protected:
    void SetUp() override {
        report_test::usePortugueseSeparators();
        r.setPaperSize(148, 60);
        r.setMargins(5, 5, 5, 5);
        r.pageHeader().setHeight(6);
        title = &r.pageHeader().addLabel("titulo", "Contas", 0, 0);
        r.pageFooter().setHeight(5);
        auto& nofm = r.pageFooter().add<SystemVariable>("pagina");
        nofm.setVariableType(SystemVariable::Type::PageNofM);
        nofm.setGeometry(90, 0, 40, 4);

        Group& a = r.addGroup("gA", "A");
        a.setRepeatHeader(true);
        a.setOutlineFields({"A"});
        a.setOutlineTotals({"somaA", "linhasA"});
        a.header().setHeight(5);
        a.header().addDBText("conta", "A", 0, 0, 30, 4);
        a.footer().setHeight(5);
        a.footer().addDBCalc("somaA", "VALOR", 60, 0, 30, 4).setDisplayFormat(kAmount);
        a.footer().addDBCalc("linhasA", QString(), 100, 0, 20, 4).setCalcType(DBCalc::Type::Count);

        Group& c = r.addGroup("gC", "C");
        c.footer().setHeight(5);
        c.footer().addDBCalc("somaC", "VALOR", 60, 0, 30, 4).setDisplayFormat(kAmount);
        auto& saldo = c.footer().add<Variable>("saldoC");
        saldo.setGeometry(100, 0, 30, 4);
        saldo.setDisplayFormat(kAmount);
        c.footer().beforePrint = [&saldo, &footer = c.footer()](FillContext& fill) {
            fill.setValue(saldo, Money{} - fill.sum("somaC"));
            fill.setVisible(footer, fill.fieldValue("QTDE").toInt() > 1);
        };

        r.detail().setHeight(4);
        r.detail().addDBText("valor", "VALOR", 60, 0, 30, 4).setDisplayFormat(kAmount);
        r.summary().setHeight(5);
        r.summary().addDBCalc("total", "VALOR", 60, 0, 30, 4).setDisplayFormat(kAmount);

        for (int account = 1; account <= 9; ++account) {
            const int costObjects = account % 3 + 1;
            for (int c = 1; c <= costObjects; ++c)
                for (int n = 0; n < 2; ++n)
                    rows.push_back({QString("conta %1").arg(account), QString("objeto %1").arg(c),
                                    costObjects, account * 10 + c + 0.25 * n});
        }
    }

    // The pages of the report filled alone.
    CollectingDevice alone() {
        MemoryPipeline data(kFields, rows);
        r.setPipeline(&data);
        CollectingDevice dev;
        r.run(dev);
        r.setPipeline(nullptr);
        return dev;
    }

    static void expectSamePages(const CollectingDevice& got, const CollectingDevice& want) {
        ASSERT_EQ(got.pageCount, want.pageCount);
        ASSERT_EQ(got.pages.size(), want.pages.size());
        for (size_t i = 0; i < want.pages.size(); ++i) {
            const Page& g = got.pages[i];
            const Page& w = want.pages[i];
            EXPECT_EQ(g.texts(got.pageCount), w.texts(want.pageCount)) << "page " << i + 1;
            ASSERT_EQ(g.items.size(), w.items.size()) << "page " << i + 1;
            for (size_t k = 0; k < w.items.size(); ++k) {
                EXPECT_EQ(g.items[k].kind, w.items[k].kind) << "page " << i + 1 << ", item " << k;
                EXPECT_EQ(g.items[k].x, w.items[k].x) << "page " << i + 1 << ", item " << k;
                EXPECT_EQ(g.items[k].y, w.items[k].y) << "page " << i + 1 << ", item " << k;
            }
        }
        ASSERT_EQ(got.outline.size(), want.outline.size());
        for (int e = 0; e < want.outline.size(); ++e) {
            const QString title = want.outline.title(e).toString();
            EXPECT_EQ(got.outline.title(e).toString(), title);
            EXPECT_TRUE(got.outline.totals(e) == want.outline.totals(e)) << title.toStdString();
        }
    }

    std::vector<std::vector<QVariant>> rows;
    Report r;
    Label* title = nullptr;
};

// Feeds a filling's pages to a device: begun by start(), a page per step, ended after the last.
struct Feed {
    Filler& filler;
    CollectingDevice& device;
    void start() {
        filler.start();
        device.begin(filler.documentInfo());
    }
    bool step() {
        if (const Page* page = filler.nextPage()) {
            device.addPage(*page);
            return true;
        }
        if (device.pageCount < 0) device.end(filler.pageCount());
        return false;
    }
};

TEST_F(Fillings, OneReportFilledTwiceAtOnceGivesEachFillingThePagesOfAFillingAlone) {
    const CollectingDevice reference = alone();
    ASSERT_GE(reference.pageCount, 8);
    // What the hooks and sums make: a cost object's balance, an account's count of rows, and the
    // footer hidden where an account has one cost object (its sum stands only in the account's).
    ASSERT_TRUE(reference.allTexts().contains("(22,25)"));
    ASSERT_TRUE(reference.allTexts().contains("6"));
    ASSERT_EQ(reference.allTexts().count("62,25"), 1);

    MemoryPipeline firstRows(kFields, rows), secondRows(kFields, rows);
    Filler first(r, &firstRows), second(r, &secondRows);
    CollectingDevice firstPages, secondPages;
    Feed a{first, firstPages}, b{second, secondPages};
    // The second begins while the first is inside its groups, then they take turns page by page.
    a.start();
    ASSERT_TRUE(a.step());
    ASSERT_TRUE(a.step());
    b.start();
    for (bool more = true; more;) {
        const bool moreA = a.step();
        const bool moreB = b.step();
        more = moreA || moreB;
    }
    expectSamePages(firstPages, reference);
    expectSamePages(secondPages, reference);
    EXPECT_FALSE(firstRows.isOpen());
    EXPECT_FALSE(secondRows.isOpen());
}

TEST_F(Fillings, WhatAHookSetsStaysInItsFillingAndTheReportStaysAsDesigned) {
    auto& mark = r.pageHeader().add<CheckMark>("marca");
    mark.setGeometry(120, 0, 4, 4);
    auto& note = r.summary().addLabel("nota", "fim", 0, 0);
    // Each filling says which it is in the title; the second also marks its pages, drops the note
    // and shows every cost object's footer.
    int fillings = 0;
    r.beforePrint = [&](FillContext& fill) {
        const int number = ++fillings;
        fill.setCaption(*title, QString("Contas %1").arg(number));
        if (number == 2) {
            fill.setChecked(mark, true);
            fill.setVisible(note, false);
        }
    };
    Band& costObject = r.findGroup("gC")->footer();
    auto hook = costObject.beforePrint;
    int designChanged = 0;
    costObject.beforePrint = [&, hook](FillContext& fill) {
        hook(fill);
        if (title->caption() != "Contas" || mark.isChecked() || !note.isVisible() || !costObject.isVisible())
            ++designChanged;
    };

    MemoryPipeline firstRows(kFields, rows), secondRows(kFields, rows);
    Filler first(r, &firstRows), second(r, &secondRows);
    CollectingDevice firstPages, secondPages;
    Feed a{first, firstPages}, b{second, secondPages};
    a.start();
    b.start();
    for (bool more = true; more;) {
        const bool moreA = a.step();
        const bool moreB = b.step();
        more = moreA || moreB;
    }
    auto lines = [](const Page& p) {
        return std::count_if(p.items.begin(), p.items.end(),
                             [](const Item& i) { return i.kind == ItemKind::Line; });
    };
    ASSERT_EQ(firstPages.pages.size(), secondPages.pages.size());
    for (size_t i = 0; i < firstPages.pages.size(); ++i) {
        EXPECT_EQ(firstPages.texts(static_cast<int>(i)).first(), "Contas 1");
        EXPECT_EQ(secondPages.texts(static_cast<int>(i)).first(), "Contas 2");
        EXPECT_EQ(lines(firstPages.pages[i]), 0);
        EXPECT_EQ(lines(secondPages.pages[i]), 2);  // the X of the checked mark
    }
    EXPECT_TRUE(firstPages.allTexts().contains("fim"));
    EXPECT_FALSE(secondPages.allTexts().contains("fim"));
    EXPECT_EQ(firstPages.allTexts().count("62,25"), 1);  // hidden by the hook in both
    EXPECT_EQ(secondPages.allTexts().count("62,25"), 1);
    EXPECT_EQ(designChanged, 0);

    // The design is as it was: the next filling starts from it, whatever the last ones did.
    EXPECT_EQ(title->caption(), "Contas");
    EXPECT_FALSE(mark.isChecked());
    EXPECT_TRUE(note.isVisible());
    EXPECT_TRUE(costObject.isVisible());
    r.beforePrint = nullptr;
    costObject.beforePrint = nullptr;
    const CollectingDevice plain = alone();
    EXPECT_EQ(plain.texts(0).first(), "Contas");
    EXPECT_TRUE(plain.allTexts().contains("fim"));
    EXPECT_EQ(plain.allTexts().count("62,25"), 2);  // no hook hides the one cost object's footer
}

TEST(Filling, AHookNamingWhatIsNotOfItsReportIsRefused) {
    Report other;
    auto& foreign = other.summary().add<Variable>("alheia");
    const std::vector<std::function<void(FillContext&)>> hooks = {
        [&](FillContext& fill) { fill.setValue(foreign, Money{}); },
        [&](FillContext& fill) { fill.setVisible(other.detail(), false); },
        [](FillContext& fill) { fill.sum("nenhuma"); },
        [](FillContext& fill) { fill.setBandVisible("nenhuma", false); },
    };
    for (size_t i = 0; i < hooks.size(); ++i) {
        MemoryPipeline data({"N"}, {{1}});
        Report r;
        r.setPipeline(&data);
        r.detail().setHeight(4);
        r.detail().beforePrint = hooks[i];
        CollectingDevice dev;
        EXPECT_THROW(r.run(dev), core::Exception) << "hook " << i;
        EXPECT_TRUE(dev.aborted) << "hook " << i;
        EXPECT_FALSE(data.isOpen()) << "hook " << i;
    }
}

}  // namespace
