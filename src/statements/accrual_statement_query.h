#pragma once

namespace db {
class Query;
struct Statement;
}  // namespace db

// The query Q_Relatorio of the accrual-basis statement: the payable and receivable titles by their
// emission date at their allocated value, cheques by their own date, and the surcharges, discounts
// and bank movements as the cash statement takes them (surcharges and discounts under the account of
// the accounting-account table), one statement row each, ordered for the report's groups. An account
// without a financial group is listed with a Null group code and "SEM EMPENHO!", after every coded
// group.
//
// Parameters as the cash statement's query: empresa, data_inicial, data_final, grupo, empenho,
// despesa, receita, tipo_custo, ativo, passivo, CODIGO_OBJETO_CUSTO, INCLUIR_FILHOS. Work-table list
// read: key 1, the cost objects.
const db::Statement& accrualStatementQuery();

// Gives the query the accrual statement's text for the engine of its database and declares the
// statement row's field types.
void setupAccrualStatementQuery(db::Query& query);

// The query Q_ExportacaoXLS: the same movements, conditions, parameters and order as the accrual
// statement with the spreadsheet's twelve columns, named by their headings ("Empresa", "Data",
// "Chave", "Documento", "Cód. Conta Contábil", "Detalhe Conta Contábil", "Objeto de Custos",
// "Descrição", "Valor Débito", "Valor Crédito", "Valor Total", "Grupo"). The amounts are rounded to
// two decimals through the number format 'FM9999990D90': an amount that rounds to ten million or more fails
// the query with a database error, as on the host's server.
const db::Statement& accrualExportQuery();

// Gives the query the export's text for the engine of its database and declares the column types:
// Data a date (without time of day), Empresa, Chave and the account code integers, the three amounts
// floating point, the rest text.
void setupAccrualExportQuery(db::Query& query);
