#pragma once

#include <vector>

#include "statements/statement_report.h"
#include "statements/statement_summary.h"

namespace db {
class Query;
struct Statement;
}  // namespace db

// The statement's own text as a sub-query under a GROUP BY of financial group (and ledger account)
// and month of the movement's date, with the debit and credit sums: the rows of the detailed
// statement summed by the database, so that they are its sums exactly. The amounts come as whole
// ten-thousandths (the report's fixed point). The parameters and work-table lists are the
// statement's own.
const db::Statement& statementMonthSumsQuery(StatementKind kind, bool byAccount);

// Runs the query (its parameters bound by the query's onBeforeOpen) and reads the month sums.
std::vector<MonthSum> readMonthSums(db::Query& query);
