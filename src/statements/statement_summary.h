#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/report/money.h"

// The statement at a glance: for the statement's filter, the debit, credit and balance of each
// financial group (and of each ledger account under it) period by period, the period's total and
// the grand total, with the money in (credit) and out (debit) and the running balance per period.

// The sums of one financial group, or of one ledger account of it, in one month, as the database
// gives them (the statement's rows summed at that level).
struct MonthSum {
    QVariant group;  // Null: no group (the accrual statement's accounts without one)
    QString groupTitle;
    QVariant account;  // Null when summed by group
    QString accountTitle;
    int year = 0;
    int month = 0;  // 1 to 12
    report::Money debit, credit;
};

// How the columns divide the period: by month up to 12 months, by quarter up to 36, beyond that
// by year. The months counted are those from the first to the last month of the period that has a
// movement (a period to 31/12/9999 still reads by its movements).
enum class SummaryStep { Month, Quarter, Year };
SummaryStep summaryStepFor(int months);

struct SummaryPeriod {
    int year = 0;
    int index = 0;  // the month (1-12) or quarter (1-4); 0 for a year
};

struct SummaryLine {
    bool isAccount = false;  // an account under the group line above it
    QVariant code;           // Null: none
    QString description;
    std::vector<report::Money> debit, credit;  // by period
    report::Money totalDebit, totalCredit;

    report::Money balance(size_t period) const { return credit[period] - debit[period]; }
    report::Money totalBalance() const { return totalCredit - totalDebit; }
    // "code - description", or whichever of the two the line has.
    QString title() const;
};

struct StatementSummary {
    SummaryStep step = SummaryStep::Month;
    std::vector<SummaryPeriod> periods;
    // The groups in the statement's order (by code, the one without a code last), each followed by
    // its accounts when summed by account.
    std::vector<SummaryLine> lines;
    SummaryLine total;

    // The balance at the end of each period: the balances of the periods up to it.
    std::vector<report::Money> runningBalance() const;
};

// Gathers month sums (in any order) into the summary's lines and periods; byAccount adds the
// account lines under each group.
StatementSummary summarize(const std::vector<MonthSum>& sums, bool byAccount);
