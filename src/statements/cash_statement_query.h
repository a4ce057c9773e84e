#pragma once

#include <QtContainerFwd>  // QStringList
#include <array>

class QByteArray;

namespace db {
class Query;
struct Statement;
}  // namespace db

// The query Q_Relatorio of the cash-basis statement: every movement of money of the period (bank
// movements of no title or cheque, payments and receipts with their surcharges and discounts, cheque
// settlements), one statement row each, assigned to a financial group, a ledger account and a cost
// object and signed as debit or credit, ordered for the report's groups.
//
// Parameters: empresa, data_inicial, data_final (dates without time), grupo, empenho, despesa,
// receita, tipo_custo, ativo, passivo, CODIGO_OBJETO_CUSTO, INCLUIR_FILHOS. Work-table lists read:
// key 1, the cost objects; key 2, the accounts to disregard.
const db::Statement& cashStatementQuery();

// Gives the query the cash statement's text for the engine of its database and declares the
// statement row's field types, so DATA reads as a date on both engines.
void setupCashStatementQuery(db::Query& query);

// The statement row, shared with the accrual-basis statement.
namespace statement_row {

// The sixteen field names, upper case, in column order.
const QStringList& fieldNames();

// Declares the types of the sixteen fields on a query that returns statement rows.
void declareFieldTypes(db::Query& query);

}  // namespace statement_row

// Pieces of the texts that every statement producing statement rows from a movement set of the same
// ten columns shares: the accrual statement and its export write only their own branches and joins.
// A piece ends with a line break.
namespace statement_row_sql {

// From "SELECT " and the tag to the opening of the movement set: the sixteen columns.
QByteArray oracleHead(const char* tag);
// From "WITH " and the tag (none when empty) to the opening of the movement set: the listed cost
// objects with their descendants (objetos, which the branches and the filter read), then the rows
// gathered (linhas) with the sixteen columns and what the order needs besides (CLASSIFICACAO,
// CODIGO_OBJETO_CUSTO).
QByteArray sqliteHead(const char* tag);

// The bank movements that belong to no title or cheque (the first branch), from its SELECT on: the
// comment above it is the statement's. The SQLite branch reads the movements of the period, or of
// the listed cost objects, in the table's order.
extern const char* const kOracleBancario;
extern const char* const kSqliteBancario;

// The surcharges and discounts of payments (branches 2 to 5) and of receipts (8 to 11) in Oracle,
// in order, each from its "UNION ALL" and comment on, under the ledger account whose accounting
// account is the payment's or receipt's surcharge or discount account.
const std::array<const char*, 4>& oraclePagamentoAcrescimosDescontos();
const std::array<const char*, 4>& oracleRecebimentoAcrescimosDescontos();

// On SQLite each payment and each receipt is read once for its surcharges and discounts (and, in
// the cash statement, itself). These give the surcharges and discounts alone, each under the ledger
// account that the accounting-account table names as `conta` (kavel_fis.conta_contabil e).
QByteArray sqliteAcrescimosDescontosPagamento();
QByteArray sqliteAcrescimosDescontosRecebimento();

// Replaces a line of a fixed statement text that must be there exactly once: anything else is a
// fault of the code, stopped at once.
void replaceOnce(QByteArray& text, const char* from, const char* to);

// The last conditions, after the joins of the movement set with the group (G), the account (E) and
// the cost object (o): the account classes and the cost-object filter; in Oracle also the order.
extern const char* const kOracleClassAndCostObjectFiltersAndOrder;
// In SQLite they close the gathered rows, which are then listed with their count of cost objects
// and put in order (the order names the gathered rows as L).
extern const char* const kSqliteClassAndCostObjectFilters;
extern const char* const kSqliteRowsWithTheirCount;
extern const char* const kSqliteOrder;

// The PostgreSQL pieces, as the SQLite ones: from "WITH RECURSIVE " and the tag to the opening of the
// movement set (objetos, then the rows gathered, linhas, with what the order and the count need);
// the bank movements; the surcharges and discounts of payments (2 to 5) and of receipts (8 to 11),
// in order, each from its "UNION ALL" on; the class and cost-object filters that close the rows; the
// rows listed with their count of cost objects (named L); the order.
QByteArray postgresHead(const char* tag);
extern const char* const kPostgresBancario;
QByteArray postgresPagamentoAcrescimosDescontos();
QByteArray postgresRecebimentoAcrescimosDescontos();
extern const char* const kPostgresClassAndCostObjectFilters;
extern const char* const kPostgresRowsWithTheirCount;
extern const char* const kPostgresOrder;

}  // namespace statement_row_sql
