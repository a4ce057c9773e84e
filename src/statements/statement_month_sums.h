#pragma once

#include <vector>

#include "statements/statement_report.h"
#include "statements/statement_summary.h"

namespace db {
class Query;
}
class StatementSummaryQuery;

// The month sums of a statement, by financial group (and ledger account): the statement's own text
// under the database's GROUP BY (StatementSummaryQuery at the levels group, account and month), so
// that they are the sums of the detailed statement's rows exactly. The parameters and work-table
// lists are the statement's own.
const StatementSummaryQuery& statementMonthSums(StatementKind kind, bool byAccount);

// Runs a query set up by statementMonthSums (its parameters bound by its onBeforeOpen) and reads the
// month sums; the query is closed afterwards.
std::vector<MonthSum> readMonthSums(db::Query& query);
