// The "Resumo" option of the statement windows: the statement opens with its summary only when it is
// chosen, and the statement that follows is the one printed without it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRegularExpression>

#include "statement_window_fixture.h"
#include "statements/statement_window.h"

using namespace statement_test;

namespace {

class SummaryOption : public CashWindowTest {};

TEST_F(SummaryOption, OpensTheStatementWithItsSummaryOnlyWhenChosen) {
    twoGroupsOfJanuary();
    PageCollector plain;
    ASSERT_TRUE(runReport(plain)) << failures.join("; ").toStdString();
    ASSERT_FALSE(w->ckResumo->isChecked());  // not chosen, the statement is as it was

    w->ckResumo->setChecked(true);
    PageCollector with;
    ASSERT_TRUE(runReport(with)) << failures.join("; ").toStdString();
    ASSERT_GT(with.pages.size(), plain.pages.size());
    const size_t front = with.pages.size() - plain.pages.size();
    const QStringList first = with.pages[0].texts(with.pageCount);
    for (const char* t :
         {"Resumo por mês", "jan/2024", "Total do Período", "Total Geral", "1 - DESPESAS OPERACIONAIS",
          "10 - FORNECEDORES", "2 - RECEITAS", "20 - VENDAS", "Entradas e saídas por mês"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(t))) << t;
    // Then the statement, page by page as without the summary but for the page numbers and the time
    // of printing (the two runs may fall in different seconds).
    const QRegularExpression printedAt(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    auto varying = [&printedAt](const QString& t) {
        return t.startsWith(QStringLiteral("Pág")) || printedAt.match(t).hasMatch();
    };
    for (size_t p = 0; p < plain.pages.size(); ++p) {
        QStringList a = plain.pages[p].texts(plain.pageCount),
                    b = with.pages[p + front].texts(with.pageCount);
        a.removeIf(varying);
        b.removeIf(varying);
        EXPECT_EQ(a, b) << "page " << p + 1;
    }
    // Its outline's pages are counted after the summary.
    ASSERT_GT(with.outline.size(), 0);
    EXPECT_EQ(with.outline.entry(0).page, plain.outline.entry(0).page + static_cast<int>(front));

    // By group only when the accounts are not detailed.
    w->CheckBox3->setChecked(false);
    PageCollector groups;
    ASSERT_TRUE(runReport(groups));
    const QStringList byGroup = groups.pages[0].texts(groups.pageCount);
    EXPECT_TRUE(byGroup.contains(QStringLiteral("1 - DESPESAS OPERACIONAIS")));
    EXPECT_FALSE(byGroup.contains(QStringLiteral("10 - FORNECEDORES")));

    w->ckResumo->setChecked(false);
    w->CheckBox3->setChecked(true);
    PageCollector again;
    ASSERT_TRUE(runReport(again));
    EXPECT_EQ(again.pages.size(), plain.pages.size());
}

}  // namespace
