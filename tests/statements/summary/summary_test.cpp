// The statement at a glance: month sums gathered into lines and periods, and the pages that show
// them, read back from the page model.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <map>

#include "platform/core/format_settings.h"
#include "platform/report/font.h"
#include "platform/report/money.h"
#include "platform/report/page.h"
#include "platform/report/report.h"
#include "platform/ui/catalogue.h"
#include "statements/statement_report.h"
#include "statements/statement_summary.h"
#include "statements/summary_pages.h"
#include "support/qt_app.h"

using report::Money;

namespace {

// Inputs and expected figures go through this same conversion, which is what lets the tests
// compare Money with EXPECT_EQ instead of a tolerance.
Money m(double v) {
    return Money::fromDouble(v);
}

// Builds one month's sum as `summarize` takes it. The titles derive from the codes, so group 1
// with account 10 reads "GRUPO 1" and "CONTA 10"; a null group or account gets an empty title.
// Tests that look only at groups leave the account out and it stays null.
MonthSum sum(QVariant group, int year, int month, double debit, double credit, QVariant account = {}) {
    MonthSum s;
    s.group = group;
    s.groupTitle = group.isNull() ? QString() : QStringLiteral("GRUPO %1").arg(group.toInt());
    s.account = account;
    s.accountTitle = account.isNull() ? QString() : QStringLiteral("CONTA %1").arg(account.toInt());
    s.year = year;
    s.month = month;
    s.debit = m(debit);
    s.credit = m(credit);
    return s;
}

// A null variant, the group of movements that have none. It is not the same as code 0, although
// `toInt()` gives 0 for both.
const QVariant kNone;

// Pins both edges of each step: 12 months are still columns of months and 13 turn to quarters; 36
// are still quarters and 37 turn to years. The spans then check that `summarize` counts from the
// first month with movements to the last, both included.
TEST(SummaryPeriods, MonthsUpToAYearQuartersUpToThreeYearsThenYears) {
    const std::pair<int, SummaryStep> cases[] = {
        {0, SummaryStep::Month},    {1, SummaryStep::Month},    {12, SummaryStep::Month},
        {13, SummaryStep::Quarter}, {36, SummaryStep::Quarter}, {37, SummaryStep::Year},
    };
    for (const auto& [months, step] : cases) EXPECT_EQ(summaryStepFor(months), step) << months;

    struct Span {
        std::vector<std::pair<int, int>> months;  // year, month with movements
        SummaryStep step;
        // Year and index of each expected column: the month from 1 to 12, the quarter from 1 to 4,
        // or 0 when the column is a whole year. November 2023 to December 2024 is 14 months, so
        // the columns are quarters and begin at the fourth of 2023.
        std::vector<std::pair<int, int>> periods;
    };
    const Span spans[] = {
        // The months between the first and last movement are columns even without movements.
        {{{2024, 1}, {2024, 3}}, SummaryStep::Month, {{2024, 1}, {2024, 2}, {2024, 3}}},
        {{{2023, 11}, {2024, 12}},
         SummaryStep::Quarter,
         {{2023, 4}, {2024, 1}, {2024, 2}, {2024, 3}, {2024, 4}}},
        {{{2020, 1}, {2024, 6}}, SummaryStep::Year, {{2020, 0}, {2021, 0}, {2022, 0}, {2023, 0}, {2024, 0}}},
        {{}, SummaryStep::Month, {}},
    };
    for (const Span& span : spans) {
        std::vector<MonthSum> sums;
        // The amounts play no part here; only the dates of the sums decide the step and the
        // periods.
        for (const auto& [year, month] : span.months) sums.push_back(sum(1, year, month, 1, 2));
        const StatementSummary s = summarize(sums, false);
        EXPECT_EQ(s.step, span.step);
        std::vector<std::pair<int, int>> got;
        for (const SummaryPeriod& p : s.periods) got.emplace_back(p.year, p.index);
        EXPECT_EQ(got, span.periods);
    }
}

// The sums come in shuffled on purpose. The lines must come out by ascending group code with the
// null group last, and the accounts of a group, ascending too, right below it.
TEST(Summary, GroupsInTheStatementsOrderWithTheirAccountsAndTotals) {
    // Group 2 in January and March; group 1 in February under two accounts; no group in March.
    const std::vector<MonthSum> sums = {
        sum(2, 2024, 3, 10, 0, 20),    sum(kNone, 2024, 3, 5, 1, 30), sum(1, 2024, 2, 7.25, 0, 11),
        sum(2, 2024, 1, 0, 100.5, 20), sum(1, 2024, 2, 0.75, 3, 10),  sum(2, 2024, 1, 4, 0, 21),
    };
    const StatementSummary s = summarize(sums, true);
    ASSERT_EQ(s.periods.size(), 3u);
    struct Line {
        bool account;
        QVariant code;
        std::vector<double> debit, credit;
    };
    // A group's line adds up its accounts: group 1 in February has debits of 7.25 + 0.75 = 8 and
    // credits of 0 + 3 = 3. A period in which a line has no movement holds zero, so every line has
    // three figures for debit and three for credit.
    const std::vector<Line> expected = {
        {false, 1, {0, 8, 0}, {0, 3, 0}},      {true, 10, {0, 0.75, 0}, {0, 3, 0}},
        {true, 11, {0, 7.25, 0}, {0, 0, 0}},   {false, 2, {4, 0, 10}, {100.5, 0, 0}},
        {true, 20, {0, 0, 10}, {100.5, 0, 0}}, {true, 21, {4, 0, 0}, {0, 0, 0}},
        {false, kNone, {0, 0, 5}, {0, 0, 1}},  {true, 30, {0, 0, 5}, {0, 0, 1}},
    };
    // An ASSERT, since the loop below indexes `s.lines` by the expected size.
    ASSERT_EQ(s.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const SummaryLine& l = s.lines[i];
        EXPECT_EQ(l.isAccount, expected[i].account);
        // Nullness is compared before the value, because a null code turned into an int would pass
        // for code 0.
        EXPECT_EQ(l.code.isNull(), expected[i].code.isNull());
        if (!expected[i].code.isNull()) {
            EXPECT_EQ(l.code.toInt(), expected[i].code.toInt());
        }
        // The line's totals are checked against the sum of its own periods, gathered in Money and
        // so without rounding.
        Money d, c;
        for (size_t p = 0; p < 3; ++p) {
            EXPECT_EQ(l.debit[p], m(expected[i].debit[p])) << p;
            EXPECT_EQ(l.credit[p], m(expected[i].credit[p])) << p;
            // A balance is credit less debit: group 2 in January gives 100.5 - 4 = 96.5.
            EXPECT_EQ(l.balance(p), m(expected[i].credit[p] - expected[i].debit[p])) << p;
            d += l.debit[p];
            c += l.credit[p];
        }
        EXPECT_EQ(l.totalDebit, d);
        EXPECT_EQ(l.totalCredit, c);
    }
    EXPECT_EQ(s.lines[0].description, QStringLiteral("GRUPO 1"));
    EXPECT_EQ(s.lines[1].description, QStringLiteral("CONTA 10"));
    // The totals add the group lines alone: March is 10 from group 2 plus 5 from the null group,
    // 15. Adding the account lines as well would count each amount twice.
    EXPECT_EQ(s.total.debit, (std::vector<Money>{m(4), m(8), m(15)}));
    EXPECT_EQ(s.total.credit, (std::vector<Money>{m(100.5), m(3), m(1)}));
    // Each period carries the balance before it: 100.5 - 4 = 96.5, then 96.5 + 3 - 8 = 91.5, then
    // 91.5 + 1 - 15 = 77.5.
    EXPECT_EQ(s.runningBalance(), (std::vector<Money>{m(96.5), m(91.5), m(77.5)}));

    // By group only: the same groups and totals, no account lines.
    const StatementSummary groups = summarize(sums, false);
    ASSERT_EQ(groups.lines.size(), 3u);
    for (const SummaryLine& l : groups.lines) EXPECT_FALSE(l.isAccount);
    EXPECT_EQ(groups.total.totalDebit, s.total.totalDebit);
    EXPECT_EQ(groups.total.totalCredit, s.total.totalCredit);
}

TEST(Summary, QuartersAddTheirMonthsExactly) {
    // Cents that binary doubles would not add exactly: 0.1 + 0.2 in November and December.
    const StatementSummary s =
        summarize({sum(1, 2023, 11, 0.1, 0), sum(1, 2023, 12, 0.2, 0), sum(1, 2024, 12, 0, 0.3)}, false);
    ASSERT_EQ(s.step, SummaryStep::Quarter);
    // November 2023 to December 2024 touches five quarters: index 0 is the last of 2023 and index
    // 4 the last of 2024.
    ASSERT_EQ(s.periods.size(), 5u);
    EXPECT_EQ(s.total.debit[0], m(0.3));
    EXPECT_EQ(s.total.credit[4], m(0.3));
    // The debits of 0.3 and the credits of 0.3 must cancel to exactly zero, not to a tiny
    // remainder.
    EXPECT_EQ(s.total.totalBalance(), Money{});
}

// Lays summaries out with a cash statement's report and reads the result from the page model. The
// language and the separators are process-wide settings, so they are set before each test; the
// texts and figures expected below depend on them.
class SummaryPages : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        ui::Catalogue::apply(1);
        auto& fs = core::formatSettings();
        fs.decimalSeparator = QLatin1Char(',');
        fs.thousandSeparator = QLatin1Char('.');
        LayoutStatementReport(report, StatementKind::Cash);
    }
    // One test switches the language, so language 1 is put back for whatever runs next in the
    // process.
    void TearDown() override { ui::Catalogue::apply(1); }
    std::vector<std::unique_ptr<report::Page>> pages(const StatementSummary& s) {
        return layoutSummaryPages(s, report, QStringLiteral("Demonstrativo"), {QStringLiteral("Empresa X")});
    }
    // Gathers the texts of all pages in page order. Each page is given the page count, which it
    // needs to resolve its texts.
    QStringList texts(const std::vector<std::unique_ptr<report::Page>>& pages) const {
        QStringList all;
        for (const auto& p : pages) all += p->texts(static_cast<int>(pages.size()));
        return all;
    }
    report::Report report;
};

TEST_F(SummaryPages, TheTableShowsEachMonthTheTotalsAndTheChartItsBarsByTheMonthsSums) {
    // Debits add to 1000 + 300 + 1250.5 = 2550.5 and credits to 2500 + 4000 + 750 = 7250, which
    // leaves a balance of 4699.5. February has no credits, so it must draw no bar of money in.
    const std::vector<MonthSum> sums = {sum(1, 2024, 1, 1000, 2500), sum(1, 2024, 2, 300, 0),
                                        sum(2, 2024, 3, 0, 4000), sum(2, 2024, 4, 1250.5, 750)};
    const StatementSummary s = summarize(sums, false);
    const auto list = pages(s);
    ASSERT_FALSE(list.empty());
    const QStringList all = texts(list);
    for (const char* t :
         {"jan/2024", "fev/2024", "mar/2024", "abr/2024", "Total do Período", "Total Geral", "1 - GRUPO 1",
          "2 - GRUPO 2", "Débito", "Crédito", "Saldo", "Entradas e saídas por mês", "Entradas (créditos)",
          "Saídas (débitos)", "Saldo acumulado", "Resumo por mês", "Empresa X"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t;
    // The grand total: debit, credit and balance of the period.
    for (const char* t : {"2.550,50", "7.250,00", "4.699,50"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t;

    // The chart's bars of money in: one per month with credits, heights in proportion to the sums.
    const report::BarLineChart chart = summaryChart(s);
    // The bars are recognised by their fill colour, taken from the chart's own first series so
    // that the test does not repeat a colour value.
    const uint32_t in = chart.bars[0].color;
    const report::Page& last = *list.back();
    std::vector<const report::Item*> bars;
    for (const report::Item& it : last.items)
        if (it.kind == report::ItemKind::Rect && it.fill == in) bars.push_back(&it);
    ASSERT_EQ(bars.size(), 4u);  // the legend's swatch and the three months with credits
    const double credits[] = {2500, 4000, 750};
    // Index 0 is the legend's swatch, so the months start at 1. January's bar sets the height per
    // unit of money that the other two must match.
    const double perUnit = bars[1]->h / credits[0];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(bars[static_cast<size_t>(i) + 1]->h / credits[i], perUnit, 1e-6);
    // Without this, bars of zero height would pass the proportion check above.
    EXPECT_GT(perUnit, 0);
}

// Twelve columns of very wide figures force the table to run on in blocks. The sums fall into
// three groups, the remainders of the month by 3.
TEST_F(SummaryPages, AYearRunsOnInBlocksOfMonthsAndNoFigureLeavesItsColumn) {
    std::vector<MonthSum> sums;
    for (int month = 1; month <= 12; ++month)
        sums.push_back(sum(month % 3, 2024, month, month * 1e12, 1.5, month));  // trillions
    // By group: every block of months on one page.
    const StatementSummary s = summarize(sums, false);
    const auto list = pages(s);
    const QStringList all = texts(list);
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(all.count(summaryPeriodLabel(SummaryStep::Month, {2024, month})), 2)  // table and chart
            << month;
    // The column of the period's totals appears in a single block, whereas the grand total line is
    // repeated under each one.
    EXPECT_EQ(all.count(QStringLiteral("Total do Período")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Total Geral")), 5);  // once under each block of months
    for (const auto& page : list)
        for (const report::Item& it : page->items) {
            if (it.kind != report::ItemKind::Text) continue;
            // Measured with the report's own font metrics. The text must start and end inside its
            // item's box, from `x` to `x + w`, with 0.01 allowed for rounding.
            const double width = report.fonts().metrics(it.font).width(page->textOf(it));
            EXPECT_GE(it.tx, it.x - 0.01) << page->textOf(it).toString().toStdString();
            EXPECT_LE(it.tx + width, it.x + it.w + 0.01) << page->textOf(it).toString().toStdString();
            EXPECT_LE(it.ty, page->height);
        }
}

TEST_F(SummaryPages, InTheStatementsLanguage) {
    // Summarized once and laid out in each language: the words are chosen at layout, not when the
    // sums are gathered.
    const StatementSummary s = summarize({sum(1, 2024, 1, 10, 20), sum(1, 2024, 2, 5, 0)}, false);
    struct Case {
        int language;
        const char* month;
        const char* total;
        const char* legend;
    };
    for (const Case& c : {Case{2, "ene/2024", "Total General", "Salidas (débitos)"},
                          Case{3, "Jan/2024", "Grand Total", "Money out (debits)"}}) {
        // Must come before `pages(s)`, which takes its texts from the language in force.
        ui::Catalogue::apply(c.language);
        const QStringList all = texts(pages(s));
        for (const char* t : {c.month, c.total, c.legend})
            EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << c.language << " " << t;
    }
}

// With no sums there are no periods, yet one page still comes out, with the message and the grand
// total line.
TEST_F(SummaryPages, NoMovementSaysSo) {
    const auto list = pages(summarize({}, true));
    ASSERT_EQ(list.size(), 1u);
    const QStringList all = texts(list);
    EXPECT_TRUE(all.contains(QStringLiteral("Nenhum movimento no período.")));
    EXPECT_TRUE(all.contains(QStringLiteral("Total Geral")));
}

}  // namespace
