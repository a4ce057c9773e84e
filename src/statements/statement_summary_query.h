#pragma once

#include <QByteArray>
#include <vector>

#include "platform/db/statement.h"
#include "statements/statement_report.h"

namespace db {
class Query;
}

// A level at which a statement's rows are summed, outermost first.
enum class SummaryLevel {
    Group,       // the financial group: CODIGO_GRUPO_EMPENHO, DESCRICAO_GRUPO
    Account,     // the ledger account: CODIGO_EMPENHO, DESCRICAO_EMPENHO
    CostObject,  // OBJETO_CUSTO
    Month,       // the month of DATA, as the date of its first day: MES
};

// The sums of a statement's rows at chosen levels, computed by the database: the statement's own text
// as a sub-query under a GROUP BY, on every engine (the Oracle text verbatim), so that the rows summed
// are exactly the statement's. One row per combination of the levels' values with the statement row's
// sixteen fields: the levels' fields, VALOR_DEBITO, VALOR_CREDITO and VALOR summed, QTDE_OBJCUSTO on
// the lines of accounts by cost object (levels group, account and cost object, no month), the others
// Null; with the Month level a seventeenth, MES. The rows come in the statement's order: groups and
// accounts by code, cost objects by classification and code (those without a value last), months by
// date. The parameters and the SQLite checks are the statement's. The order of the rows summed
// matters to no sum: on SQLite and PostgreSQL the statement's final ORDER BY, most of its cost, is
// left out of the sub-query; on SQLite, where the statement gives its rows apart (sqliteRows), the
// sub-query is those rows, which the engine then reads once, straight into the sums.
//
// On SQLite the amounts are summed exactly (dm_soma): each as the report reads it, in ten-thousandths,
// refused with the reading's words where the reading would refuse it; on the servers SUM of the
// decimal columns is exact already.
class StatementSummaryQuery {
  public:
    StatementSummaryQuery(const db::Statement& statement, std::vector<SummaryLevel> levels);
    StatementSummaryQuery(const StatementSummaryQuery&) = delete;
    StatementSummaryQuery& operator=(const StatementSummaryQuery&) = delete;

    const std::vector<SummaryLevel>& levels() const { return levels_; }
    // The texts; they live as long as this object (a query keeps a pointer to its statement).
    const db::Statement& statement() const { return statement_; }
    // Gives the query this text for the engine of its database and declares the fields' types.
    void setup(db::Query& query) const;

  private:
    std::vector<SummaryLevel> levels_;
    QByteArray oracle_, sqlite_, postgres_;
    db::Statement statement_;
};

// The summary a statement prints where its movements are hidden: one line per group with neither
// detail option, per group, account and cost object with the accounts only.
const StatementSummaryQuery& printedSummary(StatementKind kind, bool detalharConta);
