#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/report/chart.h"
#include "statements/statement_summary.h"

namespace report {
class Page;
class Report;
}  // namespace report

// A period's name as the summary's columns and chart write it, in the current language: the month
// ("jan/2024"), the quarter ("1º tri/2024") or the year.
QString summaryPeriodLabel(SummaryStep step, const SummaryPeriod& period);

// The words of the summary in the current language.
namespace summary_text {
QString sheetName();  // "Resumo"
QString heading(SummaryStep step);
QString lineColumn();
QString debit();
QString credit();
QString balance();
QString periodTotal();
QString grandTotal();
QString moneyIn();
QString moneyOut();
QString runningBalance();
QString chartTitle(SummaryStep step);
QString noMovement();
}  // namespace summary_text

// The chart of a summary: per period the money in (credits) and out (debits) as bars and the
// running balance as a line.
report::BarLineChart summaryChart(const StatementSummary& summary);

// The pages that open a statement with its summary: the table (the lines with the debit, credit and
// balance of each period side by side, a few periods across the page and the rest below, the
// period's total last) and the chart under it, on the report's page and margins. title and header
// are the statement's name and the lines of its filter.
std::vector<std::unique_ptr<report::Page>> layoutSummaryPages(const StatementSummary& summary,
                                                              const report::Report& report,
                                                              const QString& title,
                                                              const QStringList& header);
