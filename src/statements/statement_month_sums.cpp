/*
 * Picks one of four prepared summary queries by statement kind and level of detail, and turns the
 * rows of an opened summary into MonthSum records. The caller gets the query text from the first
 * function and passes a query set up from it to the second. Rows keep the order in which the query
 * delivers them.
 */
#include "statements/statement_month_sums.h"

#include <QDateTime>

#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/report/money.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"
#include "statements/statement_summary_query.h"

const StatementSummaryQuery& statementMonthSums(StatementKind kind, bool byAccount) {
    using L = SummaryLevel;
    // All four are built on the first call, whichever is asked for, and live until the program
    // ends, so callers may keep the returned reference.
    static const StatementSummaryQuery cashGroups(cashStatementQuery(), {L::Group, L::Month});
    static const StatementSummaryQuery cashAccounts(cashStatementQuery(), {L::Group, L::Account, L::Month});
    static const StatementSummaryQuery accrualGroups(accrualStatementQuery(), {L::Group, L::Month});
    static const StatementSummaryQuery accrualAccounts(accrualStatementQuery(),
                                                       {L::Group, L::Account, L::Month});
    if (kind == StatementKind::Cash) return byAccount ? cashAccounts : cashGroups;
    return byAccount ? accrualAccounts : accrualGroups;
}

std::vector<MonthSum> readMonthSums(db::Query& query) {
    query.setUniDirectional(true);
    query.open();
    // Declared after open(), so it closes the query on a normal return and on an exception alike,
    // but not when open() itself throws.
    struct Closing {
        db::Query& q;
        ~Closing() {
            try {
                q.close();
            } catch (...) {
                // Closing must not hide the failure that ended the reading.
            }
        }
    } closing{query};
    const int group = query.fieldIndex(QStringLiteral("CODIGO_GRUPO_EMPENHO"));
    const int groupTitle = query.fieldIndex(QStringLiteral("DESCRICAO_GRUPO"));
    const int account = query.fieldIndex(QStringLiteral("CODIGO_EMPENHO"));
    const int accountTitle = query.fieldIndex(QStringLiteral("DESCRICAO_EMPENHO"));
    const int month = query.fieldIndex(QStringLiteral("MES"));
    const int debit = query.fieldIndex(QStringLiteral("VALOR_DEBITO"));
    const int credit = query.fieldIndex(QStringLiteral("VALOR_CREDITO"));
    std::vector<MonthSum> sums;
    for (; !query.eof(); query.next()) {
        MonthSum m;
        m.group = query.value(group);
        m.groupTitle = query.value(groupTitle).toString();
        m.account = query.value(account);
        m.accountTitle = query.value(accountTitle).toString();
        const QDate first = query.value(month).toDateTime().date();
        // A null or unreadable month ends the whole reading; no partial list is returned.
        if (!first.isValid())
            throw core::DatabaseError(
                QStringLiteral("Resumo: uma soma sem mês (%1).").arg(query.value(month).toString()));
        // The day is dropped: 2024-03-01 gives year 2024 and month 3.
        m.year = first.year();
        m.month = first.month();
        m.debit = report::Money::fromVariant(query.value(debit));
        m.credit = report::Money::fromVariant(query.value(credit));
        sums.push_back(std::move(m));
    }
    return sums;
}
