#include "statements/statement_summary.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using report::Money;

// Codes order as the statement orders them: by value, none last.
struct CodeKey {
    bool none = true;
    qint64 value = 0;
    friend bool operator<(const CodeKey& a, const CodeKey& b) {
        return std::tie(a.none, a.value) < std::tie(b.none, b.value);
    }
};

CodeKey keyOf(const QVariant& code) {
    if (!code.isValid() || code.isNull()) return {};
    bool ok = false;
    const qint64 v = code.toLongLong(&ok);
    return ok ? CodeKey{false, v} : CodeKey{};
}

int monthNumber(int year, int month) {
    return year * 12 + (month - 1);
}

SummaryLine emptyLine(size_t periods) {
    SummaryLine line;
    line.debit.assign(periods, Money{});
    line.credit.assign(periods, Money{});
    return line;
}

}  // namespace

SummaryStep summaryStepFor(int months) {
    if (months <= 12) return SummaryStep::Month;
    if (months <= 36) return SummaryStep::Quarter;
    return SummaryStep::Year;
}

std::vector<Money> StatementSummary::runningBalance() const {
    std::vector<Money> running;
    Money sum;
    for (size_t p = 0; p < periods.size(); ++p) {
        sum += total.balance(p);
        running.push_back(sum);
    }
    return running;
}

StatementSummary summarize(const std::vector<MonthSum>& sums, bool byAccount) {
    StatementSummary s;
    int first = 0, last = -1;
    for (const MonthSum& m : sums) {
        const int n = monthNumber(m.year, m.month);
        if (last < first) {
            first = last = n;
        } else {
            first = std::min(first, n);
            last = std::max(last, n);
        }
    }
    const bool any = last >= first;
    s.step = summaryStepFor(any ? last - first + 1 : 0);
    // The period of a month: its index among the columns.
    auto bucket = [&s](int n) -> std::pair<int, int> {
        const int year = n / 12, month = n % 12 + 1;
        switch (s.step) {
            case SummaryStep::Month:
                return {year, month};
            case SummaryStep::Quarter:
                return {year, (month - 1) / 3 + 1};
            case SummaryStep::Year:
                break;
        }
        return {year, 0};
    };
    std::map<std::pair<int, int>, size_t> column;
    if (any)
        for (int n = first; n <= last; ++n) {
            const auto b = bucket(n);
            if (column.emplace(b, s.periods.size()).second) s.periods.push_back({b.first, b.second});
        }
    const size_t count = s.periods.size();

    struct Group {
        SummaryLine line;
        std::map<CodeKey, SummaryLine> accounts;
    };
    std::map<CodeKey, Group> groups;
    s.total = emptyLine(count);
    for (const MonthSum& m : sums) {
        const size_t p = column.at(bucket(monthNumber(m.year, m.month)));
        auto [g, added] = groups.try_emplace(keyOf(m.group));
        if (added) {
            g->second.line = emptyLine(count);
            g->second.line.code = m.group;
            g->second.line.description = m.groupTitle;
        }
        std::vector<SummaryLine*> targets = {&g->second.line, &s.total};
        if (byAccount) {
            auto [a, accountAdded] = g->second.accounts.try_emplace(keyOf(m.account));
            if (accountAdded) {
                a->second = emptyLine(count);
                a->second.isAccount = true;
                a->second.code = m.account;
                a->second.description = m.accountTitle;
            }
            targets.push_back(&a->second);
        }
        for (SummaryLine* line : targets) {
            line->debit[p] += m.debit;
            line->credit[p] += m.credit;
            line->totalDebit += m.debit;
            line->totalCredit += m.credit;
        }
    }
    for (auto& [key, g] : groups) {
        s.lines.push_back(std::move(g.line));
        for (auto& [accountKey, account] : g.accounts) s.lines.push_back(std::move(account));
    }
    return s;
}

QString SummaryLine::title() const {
    const QString shownCode = code.isValid() && !code.isNull() ? code.toString() : QString();
    if (shownCode.isEmpty()) return description;
    return description.isEmpty() ? shownCode : shownCode + QStringLiteral(" - ") + description;
}
