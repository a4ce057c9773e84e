// Drill-down: in the print modes that hide the movements, a double click on a total line of the
// preview (or Ctrl+D on the line chosen in its outline) opens a second preview with that line's
// movements, whose totals are the line's.
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "forms/controls/numedit.h"
#include "forms/f_preview.h"
#include "platform/report/display_format.h"
#include "platform/report/outline_model.h"
#include "platform/report/page_store.h"
#include "platform/report/viewer.h"
#include "statement_window_fixture.h"
#include "statements/statement_window.h"

using statement_test::CashWindowTest;

namespace {

class DrillDownTest : public CashWindowTest {
  protected:
    void SetUp() override {
        CashWindowTest::SetUp();
        twoGroupsOfJanuary();
    }

    struct Drilled {
        int previews = 0;
        QStringList texts;       // every text of the second preview
        QStringList totalLine;   // the texts on its "Total Geral" line
        QStringList lineTotals;  // the line's totals as the first preview's outline holds them
    };

    // Previews the statement in a print mode, double-clicks the total line of the outline entry
    // titled `line` (at `level`), or chooses it in the outline panel and presses Ctrl+D, and reads
    // the second preview.
    Drilled drill(bool conta, bool lancamentos, int level, const QString& line, bool byKeyboard = false) {
        w->CheckBox3->setChecked(conta);
        w->CheckBox4->setChecked(lancamentos);
        Drilled d;
        ui.runner.script = [&](QDialog& dialog) {
            auto* p = qobject_cast<TF_Preview*>(&dialog);
            if (!p) return 0;
            ++d.previews;
            QApplication::setActiveWindow(p);
            EXPECT_TRUE(QTest::qWaitForWindowActive(p));
            report::Viewer& v = *p->ppViewer1;
            v.finishGeneration();
            if (d.previews == 1) {
                const report::Outline& o = v.outline();
                int entry = -1;
                for (int e = 0; e < o.size(); ++e)
                    if (o.entry(e).level == level && o.title(e) == line) entry = e;
                EXPECT_GE(entry, 0) << line.toStdString();
                if (entry < 0) return 0;
                static const report::DisplayFormat amount(QStringLiteral("#,0.00;(#,0.00)"));
                for (const report::Money& m : o.totals(entry)) d.lineTotals << amount.formatMoney(m);
                const report::Outline::Entry& e = o.entry(entry);
                if (byKeyboard) {
                    // Ctrl+E opens the panel and gives it the focus; the line is chosen there.
                    if (p->DockEstrutura->isVisible())
                        QTest::keyClick(p->NumEdit1, Qt::Key_E, Qt::ControlModifier);
                    QTest::keyClick(p->NumEdit1, Qt::Key_E, Qt::ControlModifier);
                    EXPECT_EQ(QApplication::focusWidget(), p->TreeEstrutura);
                    p->TreeEstrutura->setCurrentIndex(p->ModeloEstrutura->indexOfEntry(entry));
                    QTest::keyClick(p->TreeEstrutura, Qt::Key_D, Qt::ControlModifier);
                    return 0;
                }
                v.gotoPosition(e.footerPage, e.footerTop);
                const QPointF at = v.viewportPointOf(QPointF(150, (e.footerTop + e.footerBottom) / 2));
                QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, at.toPoint());
            } else {
                for (int i = 0; i < v.pageCount(); ++i) {
                    report::Page page;
                    v.pages().load(i, page);
                    d.texts += page.texts(v.pageCount());
                    for (const report::Item& item : page.items)
                        if (item.kind == report::ItemKind::Text &&
                            page.textOf(item) == QLatin1String("Total Geral"))
                            for (const report::Item& other : page.items)
                                if (other.kind == report::ItemKind::Text &&
                                    std::abs(other.y - item.y) < 1.0 && &other != &item)
                                    d.totalLine << page.textOf(other).toString();
                }
            }
            return 0;
        };
        QTest::mouseClick(w->B_Visualiza, Qt::LeftButton);
        EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
        return d;
    }

    static QStringList documents(const QStringList& texts) {
        QStringList docs;
        for (const QString& t : texts)
            if (t.startsWith("DOC")) docs << t;
        return docs;
    }
};

TEST_F(DrillDownTest, ATotalLineOpensItsMovementsWithTheLinesTotals) {
    struct Case {
        const char* name;
        bool conta, lancamentos;
        int level;
        const char* line;
        QStringList docs;
    };
    const Case cases[] = {
        {"account line, accounts only", true, false, 1, "10 - FORNECEDORES", {"DOC1", "DOC2", "DOC3"}},
        {"cost-object line, accounts only", true, false, 2, "200 - PRODUCAO", {"DOC2", "DOC3"}},
        {"group line, accounts only", true, false, 0, "2 - RECEITAS", {"DOC6"}},
        {"group line, no detail",
         false,
         false,
         0,
         "1 - DESPESAS OPERACIONAIS",
         {"DOC1", "DOC2", "DOC3", "DOC4", "DOC5"}},
    };
    for (const Case& c : cases) {
        for (const bool byKeyboard : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byKeyboard ? ", Ctrl+D in the outline" : ", double click"));
            const Drilled d = drill(c.conta, c.lancamentos, c.level, QString::fromUtf8(c.line), byKeyboard);
            ASSERT_EQ(d.previews, 2);
            EXPECT_EQ(documents(d.texts), c.docs);
            ASSERT_EQ(d.lineTotals.size(), 3);
            EXPECT_EQ(d.totalLine, d.lineTotals) << "debit, credit and balance of the line";
        }
    }
}

// With the movements printed there is nothing to drill into: a double click or Ctrl+D opens nothing.
TEST_F(DrillDownTest, WithTheMovementsShownADoubleClickOpensNothing) {
    for (const bool byKeyboard : {false, true}) {
        const Drilled d = drill(true, true, 1, "10 - FORNECEDORES", byKeyboard);
        EXPECT_EQ(d.previews, 1) << byKeyboard;
    }
}

}  // namespace
