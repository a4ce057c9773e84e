#include "statements/accrual_statement_query.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <utility>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "statements/cash_statement_query.h"

// The accrual statement takes the cash statement's movement set with these differences: payable
// and receivable titles by their emission date at their (allocated) value instead of the payments
// and receipts, cheques by their own date and value instead of their settlements, surcharges and
// discounts under the account of the accounting-account table, the group outer-joined, and no
// accounts to disregard. Each piece of the Oracle text stands above the SQLite piece that returns the
// same rows (the PostgreSQL pieces follow them); the pieces the cash statement has too are taken from it, so
// the texts cannot drift apart. How the SQLite pieces differ from the Oracle ones is said once in
// cash_statement_query.cpp.

namespace {

// ---- 1: bank movements, as the cash statement takes them ----

const char* const kBancarioComment = "        -- bancário\n";

// ---- 2 to 5 and 8 to 11: surcharges and discounts, under the accounting account's `conta` ----

// A surcharge or discount branch of the cash statement with its ledger account taken from the
// accounting-account table, joined by the same condition on the surcharge or discount account. On
// SQLite the cash statement gives the same for each payment and receipt read once.
QByteArray underAccountingAccount(const char* cashBranch) {
    using statement_row_sql::replaceOnce;
    QByteArray text(cashBranch);
    replaceOnce(text, "               e.codigo_empenho,\n", "               e.conta codigo_empenho,\n");
    replaceOnce(text, "               kavel_ger.empenho e\n", "               kavel_fis.conta_contabil e\n");
    return text;
}

// ---- 6: payable titles by emission date, once per cost allocation at its value ----

// A title without allocation rows has no value here and is dropped by the outer condition on it.
const char* const kOraclePagamentos = R"(        UNION ALL
        -- pagamentos
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo documento,
               t.data_emissao data,
               C.codigo_empenho,
               C.codigo_objeto_custo,
               c.valor
          FROM kavel_fin.custo_titulo_pagar C,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T
         WHERE t.data_emissao BETWEEN :data_inicial AND :data_final
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND NOT EXISTS (SELECT X.sequencial_titulo_pagar
                             FROM kavel_fin.pagamento_fatura X
                            WHERE X.sequencial_titulo_pagar = T.sequencial_titulo_pagar
                              AND X.codigo_tipo_baixa = 19)
           AND t.origem <> 'O'
)";

// The titles of the period by the emission-date index, or the listed cost objects' titles, read in
// the table's order.
const char* const kSqlitePagamentos = R"(        UNION ALL
        -- pagamentos
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo documento,
               t.data_emissao data,
               C.codigo_empenho,
               C.codigo_objeto_custo,
               c.valor
          FROM kavel_fin.titulo_pagar T
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
         WHERE T.rowid IN (SELECT X.rowid
                             FROM kavel_fin.titulo_pagar X
                            WHERE X.data_emissao >= :data_inicial AND X.data_emissao < date(:data_final, '+1 day')
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.custo_titulo_pagar Y
                                  JOIN kavel_fin.titulo_pagar X ON X.sequencial_titulo_pagar = Y.sequencial_titulo_pagar
                            WHERE Y.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data_emissao >= :data_inicial AND X.data_emissao < date(:data_final, '+1 day'))
           AND (t.data_emissao < :data_final OR julianday(t.data_emissao) <= julianday(:data_final))
           AND CASE WHEN :empresa = 0 THEN T.codigo_empresa <> '' ELSE T.codigo_empresa = :empresa END
           AND NOT EXISTS (SELECT X.sequencial_titulo_pagar
                             FROM kavel_fin.pagamento_fatura X
                            WHERE X.sequencial_titulo_pagar = T.sequencial_titulo_pagar
                              AND X.codigo_tipo_baixa = 19)
           AND t.origem <> 'O'
)";

// ---- 7: receivable titles by emission date, at their value ----

const char* const kOracleRecebimentos = R"(        UNION ALL
        -- recebimentos
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo documento,
               t.data_emissao data,
               T.codigo_empenho,
               t.codigo_objeto_custo,
               T.Valor valor
          FROM kavel_fin.titulo_receber T,
               kavel_fin.cliente C
         WHERE t.data_emissao BETWEEN :data_inicial AND :data_final
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND t.origem <> 'O'
           AND NOT EXISTS (SELECT X.sequencial_titulo_receber
                             FROM kavel_fin.recebimento_fatura X
                            WHERE X.sequencial_titulo_receber = T.sequencial_titulo_receber
                              AND X.codigo_tipo_baixa = 19)
)";

const char* const kSqliteRecebimentos = R"(        UNION ALL
        -- recebimentos
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo documento,
               t.data_emissao data,
               T.codigo_empenho,
               t.codigo_objeto_custo,
               T.Valor valor
          FROM kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
         WHERE T.rowid IN (SELECT X.rowid
                             FROM kavel_fin.titulo_receber X
                            WHERE X.data_emissao >= :data_inicial AND X.data_emissao < date(:data_final, '+1 day')
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.titulo_receber X
                            WHERE X.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data_emissao >= :data_inicial AND X.data_emissao < date(:data_final, '+1 day'))
           AND (t.data_emissao < :data_final OR julianday(t.data_emissao) <= julianday(:data_final))
           AND CASE WHEN :empresa = 0 THEN T.codigo_empresa <> '' ELSE T.codigo_empresa = :empresa END
           AND t.origem <> 'O'
           AND NOT EXISTS (SELECT X.sequencial_titulo_receber
                             FROM kavel_fin.recebimento_fatura X
                            WHERE X.sequencial_titulo_receber = T.sequencial_titulo_receber
                              AND X.codigo_tipo_baixa = 19)
)";

// ---- 12: cheques by their own date, always a credit of their value ----

const char* const kOracleCheques = R"(        UNION ALL
        --cheques
        SELECT 'L',
               c.sequencial_cheque_pre,
               L.razao_social,
               'C',
               C.codigo_empresa,
               TO_CHAR(c.numero_cheque) documento,
               c.data,
               C.codigo_empenho,
               c.codigo_objeto_custo,
               c.valor valor
          FROM kavel_fin.cheque_pre C,
               kavel_fin.cliente L
         WHERE c.data BETWEEN :data_inicial AND :data_final
           AND L.codigo_cliente (+) = C.codigo_cliente
           AND C.codigo_empresa = decode(:empresa,0,C.codigo_empresa,:empresa)
           AND NOT EXISTS (SELECT X.sequencial_cheque_pre
                             FROM kavel_fin.recebimento_cheque_fatura X
                            WHERE X.sequencial_cheque_pre = C.sequencial_cheque_pre
                              AND X.codigo_tipo_baixa = 19)
)";

const char* const kSqliteCheques = R"(        UNION ALL
        --cheques
        SELECT 'L',
               c.sequencial_cheque_pre,
               L.razao_social,
               'C',
               C.codigo_empresa,
               CAST(c.numero_cheque AS TEXT) documento,
               c.data,
               C.codigo_empenho,
               c.codigo_objeto_custo,
               c.valor valor
          FROM kavel_fin.cheque_pre C
               LEFT JOIN kavel_fin.cliente L ON L.codigo_cliente = C.codigo_cliente
         WHERE C.rowid IN (SELECT X.rowid
                             FROM kavel_fin.cheque_pre X
                            WHERE X.data >= :data_inicial AND X.data < date(:data_final, '+1 day')
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.cheque_pre X
                            WHERE X.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data >= :data_inicial AND X.data < date(:data_final, '+1 day'))
           AND (c.data < :data_final OR julianday(c.data) <= julianday(:data_final))
           AND CASE WHEN :empresa = 0 THEN C.codigo_empresa <> '' ELSE C.codigo_empresa = :empresa END
           AND NOT EXISTS (SELECT X.sequencial_cheque_pre
                             FROM kavel_fin.recebimento_cheque_fatura X
                            WHERE X.sequencial_cheque_pre = C.sequencial_cheque_pre
                              AND X.codigo_tipo_baixa = 19)
)";

// ---- The movement set closes: group, account, cost object ----

// The group is outer-joined: an account without one is listed under an empty group code, which the
// order puts after every coded group, and which a chosen group leaves out. No accounts to disregard.
const char* const kOracleJoins = R"(       ) Mov,
       kavel_ger.grupo_empenho G,
       kavel_ger.empenho E,
       kavel_ger.objeto_custo o
 WHERE NVL(G.codigo_grupo_empenho,0) = decode(:grupo,0,NVL(G.codigo_grupo_empenho,0),:grupo)
   AND NVL(E.codigo_empenho,0) = decode(:empenho,0,NVL(E.codigo_empenho,0),:empenho)
   AND Mov.valor > 0
   AND G.codigo_grupo_empenho(+) = E.codigo_grupo_empenho
   AND Mov.codigo_objeto_custo = o.codigo_objeto_custo(+)
   AND E.codigo_empenho(+) = Mov.codigo_empenho
)";

const char* const kSqliteJoins = R"(       ) Mov
       LEFT JOIN kavel_ger.empenho E ON E.codigo_empenho = Mov.codigo_empenho
       LEFT JOIN kavel_ger.grupo_empenho G ON G.codigo_grupo_empenho = E.codigo_grupo_empenho
       LEFT JOIN kavel_ger.objeto_custo o ON o.codigo_objeto_custo = Mov.codigo_objeto_custo
 WHERE (:grupo = 0 OR CASE WHEN G.codigo_grupo_empenho <> '' THEN G.codigo_grupo_empenho ELSE 0 END = :grupo)
   AND (:empenho = 0 OR CASE WHEN E.codigo_empenho <> '' THEN E.codigo_empenho ELSE 0 END = :empenho)
   AND Mov.valor > 0
)";

// ---- The export: the spreadsheet's twelve columns over the same rows ----

// The amounts pass through the number format, which rounds them to two decimals with the session's
// decimal character and has room for seven integer digits: a larger amount fails the conversion back.
const char* const kOracleExportacaoHead = R"(SELECT mov.codigo_empresa "Empresa",
       to_date(mov.data,'dd/mm/rrrr') "Data",
       mov.chave "Chave",
       to_char(mov.documento) "Documento",
       e.codigo_empenho "Cód. Conta Contábil",
       e.descricao "Detalhe Conta Contábil",
       nvl(Mov.codigo_objeto_custo,0) || ' - ' ||  nvl(o.descricao,'NENHUM') "Objeto de Custos",
       mov.descricao "Descrição",
       to_number(trim(TO_CHAR(decode(Mov.tipo,'D',Mov.valor,0),'FM9999990D90'))) "Valor Débito",
       to_number(trim(TO_CHAR(decode(Mov.tipo,'C',Mov.valor,0),'FM9999990D90'))) "Valor Crédito",
       to_number(trim(TO_CHAR(mov.valor,'FM9999990D90'))) "Valor Total",
       nvl(g.codigo_grupo_empenho, 0) || ' - ' || nvl(g.descricao, 'SEM EMPENHO!') "Grupo"
  FROM (
)";

// The rows are gathered as the statement gathers them (linhas, without its tag); each export column
// is made from the statement row's columns: the date without its time, the group's text from its
// code (0 without one) and its description, which is already "SEM EMPENHO!" without one.
const char* const kSqliteExportacaoRows = R"(
SELECT L.CODIGO_EMPRESA "Empresa",
       date(L.DATA) "Data",
       L.CHAVE "Chave",
       CAST(L.DOCUMENTO AS TEXT) "Documento",
       L.CODIGO_EMPENHO "Cód. Conta Contábil",
       L.DESCRICAO_EMPENHO "Detalhe Conta Contábil",
       L.OBJETO_CUSTO "Objeto de Custos",
       L.DESCRICAO "Descrição",
       to_number(trim(to_char(L.VALOR_DEBITO,'FM9999990D90'))) "Valor Débito",
       to_number(trim(to_char(L.VALOR_CREDITO,'FM9999990D90'))) "Valor Crédito",
       to_number(trim(to_char(L.VALOR,'FM9999990D90'))) "Valor Total",
       CASE WHEN L.CODIGO_GRUPO_EMPENHO <> '' THEN L.CODIGO_GRUPO_EMPENHO ELSE 0 END || ' - ' || L.DESCRICAO_GRUPO "Grupo"
  FROM linhas L
)";

// The twelve branches, in order; on SQLite the surcharges and discounts of each payment and of each
// receipt are one branch.
QByteArray oracleMovementSet() {
    QByteArray text = QByteArray(kBancarioComment) + statement_row_sql::kOracleBancario;
    for (const char* branch : statement_row_sql::oraclePagamentoAcrescimosDescontos())
        text += underAccountingAccount(branch);
    text += kOraclePagamentos;
    text += kOracleRecebimentos;
    for (const char* branch : statement_row_sql::oracleRecebimentoAcrescimosDescontos())
        text += underAccountingAccount(branch);
    return text + kOracleCheques;
}

QByteArray sqliteMovementSet() {
    return QByteArray(kBancarioComment) + statement_row_sql::kSqliteBancario +
           statement_row_sql::sqliteAcrescimosDescontosPagamento() + kSqlitePagamentos + kSqliteRecebimentos +
           statement_row_sql::sqliteAcrescimosDescontosRecebimento() + kSqliteCheques;
}

QByteArray oracleAfterHead() {
    return oracleMovementSet() + kOracleJoins + statement_row_sql::kOracleClassAndCostObjectFiltersAndOrder;
}

// Up to the end of the gathered rows.
QByteArray sqliteAfterHead() {
    return sqliteMovementSet() + kSqliteJoins + statement_row_sql::kSqliteClassAndCostObjectFilters;
}

// ---- PostgreSQL: the same pieces, as the cash statement's PostgreSQL text writes them ----

// A surcharge or discount branch under the accounting account's `conta`.
QByteArray postgresUnderAccountingAccount(QByteArray branches) {
    // Every branch of the list names the account table and its column once.
    branches.replace("               e.codigo_empenho,\n", "               e.conta codigo_empenho,\n");
    branches.replace("JOIN kavel_ger.empenho e ON", "JOIN kavel_fis.conta_contabil e ON");
    return branches;
}

const char* const kPostgresPagamentos = R"(        UNION ALL
        -- pagamentos
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo documento,
               t.data_emissao data,
               C.codigo_empenho,
               C.codigo_objeto_custo,
               c.valor
          FROM kavel_fin.titulo_pagar T
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
         WHERE t.data_emissao BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
           AND NOT EXISTS (SELECT X.sequencial_titulo_pagar
                             FROM kavel_fin.pagamento_fatura X
                            WHERE X.sequencial_titulo_pagar = T.sequencial_titulo_pagar
                              AND X.codigo_tipo_baixa = 19)
           AND t.origem <> 'O'
)";

const char* const kPostgresRecebimentos = R"(        UNION ALL
        -- recebimentos
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo documento,
               t.data_emissao data,
               T.codigo_empenho,
               t.codigo_objeto_custo,
               T.Valor valor
          FROM kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
         WHERE t.data_emissao BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
           AND t.origem <> 'O'
           AND NOT EXISTS (SELECT X.sequencial_titulo_receber
                             FROM kavel_fin.recebimento_fatura X
                            WHERE X.sequencial_titulo_receber = T.sequencial_titulo_receber
                              AND X.codigo_tipo_baixa = 19)
)";

const char* const kPostgresCheques = R"(        UNION ALL
        --cheques
        SELECT 'L',
               c.sequencial_cheque_pre,
               L.razao_social,
               'C',
               C.codigo_empresa,
               trim_scale(c.numero_cheque)::text documento,
               c.data,
               C.codigo_empenho,
               c.codigo_objeto_custo,
               c.valor valor
          FROM kavel_fin.cheque_pre C
               LEFT JOIN kavel_fin.cliente L ON L.codigo_cliente = C.codigo_cliente
         WHERE c.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND C.codigo_empresa IS NOT NULL) OR C.codigo_empresa = CAST(:empresa AS numeric))
           AND NOT EXISTS (SELECT X.sequencial_cheque_pre
                             FROM kavel_fin.recebimento_cheque_fatura X
                            WHERE X.sequencial_cheque_pre = C.sequencial_cheque_pre
                              AND X.codigo_tipo_baixa = 19)
)";

const char* const kPostgresJoins = R"(       ) Mov
       LEFT JOIN kavel_ger.empenho E ON E.codigo_empenho = Mov.codigo_empenho
       LEFT JOIN kavel_ger.grupo_empenho G ON G.codigo_grupo_empenho = E.codigo_grupo_empenho
       LEFT JOIN kavel_ger.objeto_custo o ON o.codigo_objeto_custo = Mov.codigo_objeto_custo
 WHERE (CAST(:grupo AS numeric) = 0 OR coalesce(G.codigo_grupo_empenho,0) = CAST(:grupo AS numeric))
   AND (CAST(:empenho AS numeric) = 0 OR coalesce(E.codigo_empenho,0) = CAST(:empenho AS numeric))
   AND Mov.valor > 0
)";

// The export's columns from the rows: the date without its time; the amounts through Oracle's
// 'FM9999990D90', which is numeric(9,2): rounded to the cent, and an amount of ten million or more
// fails the query as the conversion back fails on Oracle.
const char* const kPostgresExportacaoRows = R"(
SELECT L.codigo_empresa "Empresa",
       CAST(L.data AS date) "Data",
       L.chave "Chave",
       CAST(L.documento AS text) "Documento",
       L.codigo_empenho "Cód. Conta Contábil",
       L.descricao_empenho "Detalhe Conta Contábil",
       L.objeto_custo "Objeto de Custos",
       L.descricao "Descrição",
       CAST(L.valor_debito AS numeric(9,2)) "Valor Débito",
       CAST(L.valor_credito AS numeric(9,2)) "Valor Crédito",
       CAST(L.valor AS numeric(9,2)) "Valor Total",
       trim_scale(coalesce(L.codigo_grupo_empenho, 0)) || ' - ' || L.descricao_grupo "Grupo"
  FROM linhas L
)";

QByteArray postgresAfterHead() {
    return QByteArray(kBancarioComment) + statement_row_sql::kPostgresBancario +
           postgresUnderAccountingAccount(statement_row_sql::postgresPagamentoAcrescimosDescontos()) +
           kPostgresPagamentos + kPostgresRecebimentos +
           postgresUnderAccountingAccount(statement_row_sql::postgresRecebimentoAcrescimosDescontos()) +
           kPostgresCheques + kPostgresJoins + statement_row_sql::kPostgresClassAndCostObjectFilters;
}

}  // namespace

const db::Statement& accrualStatementQuery() {
    static const QByteArray oracle = statement_row_sql::oracleHead("/*PRG#7848*/") + oracleAfterHead();
    static const QByteArray sqlite = statement_row_sql::sqliteHead("/*PRG#7848*/") + sqliteAfterHead() +
                                     statement_row_sql::kSqliteRowsWithTheirCount +
                                     statement_row_sql::kSqliteOrder;
    static const QByteArray postgres = statement_row_sql::postgresHead("/*PRG#7848*/") + postgresAfterHead() +
                                       statement_row_sql::kPostgresRowsWithTheirCount +
                                       statement_row_sql::kPostgresOrder;
    static const db::Statement statement = {oracle.constData(), sqlite.constData(), postgres.constData()};
    return statement;
}

void setupAccrualStatementQuery(db::Query& query) {
    query.setStatement(accrualStatementQuery());
    statement_row::declareFieldTypes(query);
}

const db::Statement& accrualExportQuery() {
    static const QByteArray oracle = kOracleExportacaoHead + oracleAfterHead();
    static const QByteArray sqlite = statement_row_sql::sqliteHead("") + sqliteAfterHead() +
                                     kSqliteExportacaoRows + statement_row_sql::kSqliteOrder;
    static const QByteArray postgres = statement_row_sql::postgresHead("") + postgresAfterHead() +
                                       kPostgresExportacaoRows + statement_row_sql::kPostgresOrder;
    static const db::Statement statement = {oracle.constData(), sqlite.constData(), postgres.constData()};
    return statement;
}

void setupAccrualExportQuery(db::Query& query) {
    query.setStatement(accrualExportQuery());
    // The columns are expressions: declared, so the spreadsheet gets numbers as numbers and the date
    // as a date.
    const std::initializer_list<std::pair<const char*, db::FieldType>> types = {
        {"Empresa", db::FieldType::Integer},
        {"Data", db::FieldType::DateTime},
        {"Chave", db::FieldType::Integer},
        {"Documento", db::FieldType::String},
        {"Cód. Conta Contábil", db::FieldType::Integer},
        {"Detalhe Conta Contábil", db::FieldType::String},
        {"Objeto de Custos", db::FieldType::String},
        {"Descrição", db::FieldType::String},
        {"Valor Débito", db::FieldType::Float},
        {"Valor Crédito", db::FieldType::Float},
        {"Valor Total", db::FieldType::Float},
        {"Grupo", db::FieldType::String}};
    for (const auto& [name, type] : types) query.setFieldTypeHint(QString::fromUtf8(name), type);
}
