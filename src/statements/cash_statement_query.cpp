#include "statements/cash_statement_query.h"

#include <QByteArray>
#include <QStringList>
#include <initializer_list>

#include "platform/db/query.h"
#include "platform/db/statement.h"

// The statement is written once per engine, piece by piece: each piece of the Oracle text (as the
// host's database takes it) stands right above the SQLite piece that returns the same rows, so the
// two read side by side. The whole texts are the pieces joined in order.
//
// How the SQLite pieces differ, once for all:
// - outer joins (+) are LEFT JOINs placed after the table they hang off; inner joins stay in WHERE;
// - a bound date is the ISO text 'YYYY-MM-DD'; stored dates are ISO text in any of the forms the
//   module reads ('YYYY-MM-DD', with ' ' or 'T' and a time, seconds and fractions optional), so the
//   period compares them by value: the text range takes whole days (an index range), and only rows of
//   the last day are read as dates, where, as in Oracle, midnight is in and any later time is out;
// - an amount split over a payable title's cost allocations is dm_valor_rateado(amount, C.valor,
//   T.valor), the engine's stand-in for ROUND(amount * decode(C.valor, NULL, 1, ((C.valor*100) /
//   T.valor)/100), 2) that computes in decimal as Oracle's NUMBER does (binary doubles and SQLite's
//   own round() would turn 9.945 into 9.94) and fails on a title of value 0 as Oracle does;
// - NVL and DECODE are the engine's stand-ins with Oracle's rules (DECODE's NULL matches NULL, an
//   empty text is NULL);
// - the work table's lists are the connection's own: temp.CLAUSULA_IN;
// - SQLite has no COUNT(DISTINCT ...) OVER: the rows are gathered once (linhas), the distinct cost
//   objects are counted per group and account (qtde), and each row takes its count;
// - Oracle puts NULLs last in an ascending order, SQLite first: the order says NULLS LAST;
// - the hierarchy of cost objects is a recursive common table expression, computed once.

namespace {

// ---- The statement row: sixteen columns; the movement set opens ----

// The tag goes between "SELECT " and this text.
const char* const kOracleHeadAfterTag = R"( Mov.teste,
       Mov.chave,
       G.codigo_grupo_empenho,
       NVL(G.descricao,'SEM EMPENHO!') descricao_grupo,
       E.codigo_empenho,
       E.descricao descricao_empenho,
       Mov.codigo_empresa,
       Mov.documento documento,
       Mov.descricao,
       Mov.data,
       Mov.tipo,
       decode(Mov.tipo,'D',Mov.valor,0) valor_debito,
       decode(Mov.tipo,'C',Mov.valor,0) valor_credito,
       Mov.valor,
       nvl(Mov.codigo_objeto_custo,0) || ' - ' ||  nvl(o.descricao,'NENHUM') objeto_custo,
       COUNT(DISTINCT Mov.codigo_objeto_custo) over(PARTITION BY G.codigo_grupo_empenho, E.codigo_empenho) qtde_ObjCusto
  FROM (
)";

// The tag goes between "WITH " and this text. The rows are gathered once (linhas), counted per group
// and account (qtde), then listed in order.
const char* const kSqliteHeadAfterTag = R"( linhas AS MATERIALIZED (
SELECT Mov.teste TESTE,
       Mov.chave CHAVE,
       G.codigo_grupo_empenho CODIGO_GRUPO_EMPENHO,
       NVL(G.descricao,'SEM EMPENHO!') DESCRICAO_GRUPO,
       E.codigo_empenho CODIGO_EMPENHO,
       E.descricao DESCRICAO_EMPENHO,
       Mov.codigo_empresa CODIGO_EMPRESA,
       Mov.documento DOCUMENTO,
       Mov.descricao DESCRICAO,
       Mov.data DATA,
       Mov.tipo TIPO,
       decode(Mov.tipo,'D',Mov.valor,0) VALOR_DEBITO,
       decode(Mov.tipo,'C',Mov.valor,0) VALOR_CREDITO,
       Mov.valor VALOR,
       nvl(Mov.codigo_objeto_custo,0) || ' - ' ||  nvl(o.descricao,'NENHUM') OBJETO_CUSTO,
       o.classificacao CLASSIFICACAO,
       Mov.codigo_objeto_custo CODIGO_OBJETO_CUSTO
  FROM (
)";

// ---- 1: bank movements of no title, cheque, transfer or counterpart ----

const char* const kBancarioComment = "        /* bancário */\n";

}  // namespace

const char* const statement_row_sql::kOracleBancario = R"(        SELECT 'B' teste,
               M.sequencial_movimento_bancario chave,
               H.descricao descricao,
               E.tipo tipo,
               M.codigo_empresa codigo_empresa,
               M.documento documento,
               M.data data,
               M.codigo_empenho codigo_empenho,
               M.codigo_objeto_custo codigo_objeto_custo,
               M.valor valor
          FROM kavel_fin.movimento_bancario M,
               kavel_fin.historico_bancario H,
               kavel_fin.especie_movimento E
         WHERE M.data BETWEEN :data_inicial AND :data_final
           AND E.codigo_especie_movimento = M.codigo_especie_movimento
           AND H.codigo_historico_bancario = M.codigo_historico
           AND M.codigo_empresa = decode(:empresa,0,M.codigo_empresa,:empresa)
           AND H.transferencia = 0
           AND H.transferencia_automatica = 0
           AND H.gera_movimento_contrapartida = 0
           AND M.id_movimento_contrapartida IS NULL
           AND NOT EXISTS (SELECT X.sequencial_movimento_bancario
                             FROM kavel_fin.recebimento_titulo X
                            WHERE X.sequencial_movimento_bancario = M.sequencial_movimento_bancario
                           UNION ALL
                           SELECT X.sequencial_movimento_bancario
                             FROM kavel_fin.pagamento_titulo X
                            WHERE X.sequencial_movimento_bancario = M.sequencial_movimento_bancario
                           UNION ALL
                           SELECT X.sequencial_movimento_bancario
                             FROM kavel_fin.movimento_cheque_pre X
                            WHERE X.sequencial_movimento_bancario = M.sequencial_movimento_bancario)
)";

const char* const statement_row_sql::kSqliteBancario = R"(        SELECT 'B' teste,
               M.sequencial_movimento_bancario chave,
               H.descricao descricao,
               E.tipo tipo,
               M.codigo_empresa codigo_empresa,
               M.documento documento,
               M.data data,
               M.codigo_empenho codigo_empenho,
               M.codigo_objeto_custo codigo_objeto_custo,
               M.valor valor
          FROM kavel_fin.movimento_bancario M,
               kavel_fin.historico_bancario H,
               kavel_fin.especie_movimento E
         WHERE M.data >= :data_inicial AND M.data < date(:data_final, '+1 day')
           AND (M.data < :data_final OR julianday(M.data) <= julianday(:data_final))
           AND E.codigo_especie_movimento = M.codigo_especie_movimento
           AND H.codigo_historico_bancario = M.codigo_historico
           AND M.codigo_empresa = decode(:empresa,0,M.codigo_empresa,:empresa)
           AND H.transferencia = 0
           AND H.transferencia_automatica = 0
           AND H.gera_movimento_contrapartida = 0
           AND M.id_movimento_contrapartida IS NULL
           AND NOT EXISTS (SELECT X.sequencial_movimento_bancario
                             FROM kavel_fin.recebimento_titulo X
                            WHERE X.sequencial_movimento_bancario = M.sequencial_movimento_bancario
                           UNION ALL
                           SELECT X.sequencial_movimento_bancario
                             FROM kavel_fin.pagamento_titulo X
                            WHERE X.sequencial_movimento_bancario = M.sequencial_movimento_bancario
                           UNION ALL
                           SELECT X.sequencial_movimento_bancario
                             FROM kavel_fin.movimento_cheque_pre X
                            WHERE X.sequencial_movimento_bancario = M.sequencial_movimento_bancario)
)";

namespace {

// ---- 2 to 5: surcharges and discounts of payments, split over the title's cost allocations ----

const char* const kOraclePagamentoAcrescimo1 = R"(        UNION ALL
        /* pagamento acrescimo 1 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               c.codigo_objeto_custo,
               ROUND(p.acrescimo1 * decode( C.valor, NULL, 1, (((C.valor*100) / T.valor)/100) ), 2) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T,
               kavel_fin.custo_titulo_pagar C,
               kavel_ger.empenho e
         WHERE p.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_acrescimo1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.acrescimo1 <> 0
)";

const char* const kSqlitePagamentoAcrescimo1 = R"(        UNION ALL
        /* pagamento acrescimo 1 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               c.codigo_objeto_custo,
               dm_valor_rateado(p.acrescimo1, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_fin.titulo_pagar T
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar,
               kavel_ger.empenho e
         WHERE p.data >= :data_inicial AND p.data < date(:data_final, '+1 day')
           AND (p.data < :data_final OR julianday(p.data) <= julianday(:data_final))
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_acrescimo1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.acrescimo1 <> 0
)";

const char* const kOraclePagamentoAcrescimo2 = R"(        UNION ALL
        /* pagamento acrescimo 2 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               c.codigo_objeto_custo,
               ROUND(p.acrescimo2 * decode( C.valor, NULL, 1, (((C.valor*100) / T.valor)/100) ), 2) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T,
               kavel_fin.custo_titulo_pagar C,
               kavel_ger.empenho e
         WHERE p.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_acrescimo2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.acrescimo2 <> 0
)";

const char* const kSqlitePagamentoAcrescimo2 = R"(        UNION ALL
        /* pagamento acrescimo 2 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               c.codigo_objeto_custo,
               dm_valor_rateado(p.acrescimo2, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_fin.titulo_pagar T
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar,
               kavel_ger.empenho e
         WHERE p.data >= :data_inicial AND p.data < date(:data_final, '+1 day')
           AND (p.data < :data_final OR julianday(p.data) <= julianday(:data_final))
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_acrescimo2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.acrescimo2 <> 0
)";

const char* const kOraclePagamentoDesconto1 = R"(        UNION ALL
        /* pagamento desconto 1 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               c.codigo_objeto_custo,
               ROUND(p.desconto1 * decode( C.valor, NULL, 1, (((C.valor*100) / T.valor)/100) ), 2) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T,
               kavel_fin.custo_titulo_pagar C,
               kavel_ger.empenho e
         WHERE p.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_desconto1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.desconto1 <> 0
)";

const char* const kSqlitePagamentoDesconto1 = R"(        UNION ALL
        /* pagamento desconto 1 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               c.codigo_objeto_custo,
               dm_valor_rateado(p.desconto1, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_fin.titulo_pagar T
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar,
               kavel_ger.empenho e
         WHERE p.data >= :data_inicial AND p.data < date(:data_final, '+1 day')
           AND (p.data < :data_final OR julianday(p.data) <= julianday(:data_final))
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_desconto1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.desconto1 <> 0
)";

const char* const kOraclePagamentoDesconto2 = R"(        UNION ALL
        /* pagamento desconto 2 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               c.codigo_objeto_custo,
               ROUND(p.desconto2 * decode( C.valor, NULL, 1, (((C.valor*100) / T.valor)/100) ), 2) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T,
               kavel_fin.custo_titulo_pagar C,
               kavel_ger.empenho e
         WHERE p.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_desconto2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.desconto2 <> 0
)";

const char* const kSqlitePagamentoDesconto2 = R"(        UNION ALL
        /* pagamento desconto 2 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               c.codigo_objeto_custo,
               dm_valor_rateado(p.desconto2, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_fin.titulo_pagar T
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar,
               kavel_ger.empenho e
         WHERE p.data >= :data_inicial AND p.data < date(:data_final, '+1 day')
           AND (p.data < :data_final OR julianday(p.data) <= julianday(:data_final))
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_desconto2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.desconto2 <> 0
)";

// ---- 6: payments, split over the title's cost allocations ----

const char* const kOraclePagamentos = R"(        UNION ALL
        /* pagamentos */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               C.codigo_empenho,
               C.codigo_objeto_custo,
               ROUND(P.valor_bruto * decode( C.valor, NULL, 1, (((C.valor*100) / T.valor)/100) ), 2) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_fin.custo_titulo_pagar C,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T
         WHERE p.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
)";

const char* const kSqlitePagamentos = R"(        UNION ALL
        /* pagamentos */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               C.codigo_empenho,
               C.codigo_objeto_custo,
               dm_valor_rateado(P.valor_bruto, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_fin.titulo_pagar T
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
         WHERE p.data >= :data_inicial AND p.data < date(:data_final, '+1 day')
           AND (p.data < :data_final OR julianday(p.data) <= julianday(:data_final))
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
)";

// ---- 7: receipts, under the receivable title's own account and cost object ----

const char* const kOracleRecebimentos = R"(        UNION ALL
        /* recebimentos */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               T.codigo_empenho,
               t.codigo_objeto_custo,
               R.Valor_bruto
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T,
               kavel_fin.cliente C
         WHERE r.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
)";

const char* const kSqliteRecebimentos = R"(        UNION ALL
        /* recebimentos */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               T.codigo_empenho,
               t.codigo_objeto_custo,
               R.Valor_bruto
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
         WHERE r.data >= :data_inicial AND r.data < date(:data_final, '+1 day')
           AND (r.data < :data_final OR julianday(r.data) <= julianday(:data_final))
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
)";

// ---- 8 to 11: surcharges and discounts of receipts ----

const char* const kOracleRecebimentosAcrescimo1 = R"(        UNION ALL
        /* recebimentos acrescimo 1 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.acrescimo1
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T,
               kavel_fin.cliente C,
               kavel_ger.empenho e
         WHERE r.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND e.codigo_conta_contabil = r.conta_acrescimo1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.acrescimo1 <> 0
)";

const char* const kSqliteRecebimentosAcrescimo1 = R"(        UNION ALL
        /* recebimentos acrescimo 1 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.acrescimo1
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente,
               kavel_ger.empenho e
         WHERE r.data >= :data_inicial AND r.data < date(:data_final, '+1 day')
           AND (r.data < :data_final OR julianday(r.data) <= julianday(:data_final))
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND e.codigo_conta_contabil = r.conta_acrescimo1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.acrescimo1 <> 0
)";

const char* const kOracleRecebimentosAcrescimo2 = R"(        UNION ALL
        /* recebimentos acrescimo 2 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.acrescimo2
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T,
               kavel_fin.cliente C,
               kavel_ger.empenho e
         WHERE r.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND e.codigo_conta_contabil = r.conta_acrescimo2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.acrescimo2 <> 0
)";

const char* const kSqliteRecebimentosAcrescimo2 = R"(        UNION ALL
        /* recebimentos acrescimo 2 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.acrescimo2
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente,
               kavel_ger.empenho e
         WHERE r.data >= :data_inicial AND r.data < date(:data_final, '+1 day')
           AND (r.data < :data_final OR julianday(r.data) <= julianday(:data_final))
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND e.codigo_conta_contabil = r.conta_acrescimo2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.acrescimo2 <> 0
)";

const char* const kOracleRecebimentoDesconto1 = R"(        UNION ALL
        /* recebimento desconto 1 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.desconto1
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T,
               kavel_fin.cliente C,
               kavel_ger.empenho e
         WHERE r.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND e.codigo_conta_contabil = r.conta_desconto1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.desconto1 <> 0
)";

const char* const kSqliteRecebimentoDesconto1 = R"(        UNION ALL
        /* recebimento desconto 1 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.desconto1
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente,
               kavel_ger.empenho e
         WHERE r.data >= :data_inicial AND r.data < date(:data_final, '+1 day')
           AND (r.data < :data_final OR julianday(r.data) <= julianday(:data_final))
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND e.codigo_conta_contabil = r.conta_desconto1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.desconto1 <> 0
)";

const char* const kOracleRecebimentoDesconto2 = R"(        UNION ALL
        /* recebimento desconto 2 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.desconto2
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T,
               kavel_fin.cliente C,
               kavel_ger.empenho e
         WHERE r.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND e.codigo_conta_contabil = r.conta_desconto2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.desconto2 <> 0
)";

const char* const kSqliteRecebimentoDesconto2 = R"(        UNION ALL
        /* recebimento desconto 2 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.desconto2
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente,
               kavel_ger.empenho e
         WHERE r.data >= :data_inicial AND r.data < date(:data_final, '+1 day')
           AND (r.data < :data_final OR julianday(r.data) <= julianday(:data_final))
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND e.codigo_conta_contabil = r.conta_desconto2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.desconto2 <> 0
)";

// ---- 12: cheques settled through a bank movement of the period ----

const char* const kOracleLiquidacaoCheques = R"(        UNION ALL
        /* liquidação cheques */
        SELECT 'L',
               c.sequencial_cheque_pre,
               L.razao_social,
               em.tipo,
               C.codigo_empresa,
               TO_CHAR(c.numero_cheque),
               c.data_baixa,
               C.codigo_empenho,
               C.codigo_objeto_custo,
               R.valor_liquido
          FROM kavel_fin.movimento_cheque_pre R,
               kavel_fin.movimento_bancario M,
               kavel_fin.cheque_pre C,
               kavel_fin.cliente L,
               kavel_fin.especie_movimento em
         WHERE M.data BETWEEN :data_inicial AND :data_final
           AND M.sequencial_movimento_bancario = R.sequencial_movimento_bancario
           AND C.sequencial_cheque_pre = R.sequencial_cheque_pre
           AND L.codigo_cliente (+) = C.codigo_cliente
           AND m.codigo_especie_movimento = em.codigo_especie_movimento
           AND C.codigo_empresa = decode(:empresa,0,C.codigo_empresa,:empresa)
)";

const char* const kSqliteLiquidacaoCheques = R"(        UNION ALL
        /* liquidação cheques */
        SELECT 'L',
               c.sequencial_cheque_pre,
               L.razao_social,
               em.tipo,
               C.codigo_empresa,
               CAST(c.numero_cheque AS TEXT),
               c.data_baixa,
               C.codigo_empenho,
               C.codigo_objeto_custo,
               R.valor_liquido
          FROM kavel_fin.movimento_cheque_pre R,
               kavel_fin.movimento_bancario M,
               kavel_fin.cheque_pre C
               LEFT JOIN kavel_fin.cliente L ON L.codigo_cliente = C.codigo_cliente,
               kavel_fin.especie_movimento em
         WHERE M.data >= :data_inicial AND M.data < date(:data_final, '+1 day')
           AND (M.data < :data_final OR julianday(M.data) <= julianday(:data_final))
           AND M.sequencial_movimento_bancario = R.sequencial_movimento_bancario
           AND C.sequencial_cheque_pre = R.sequencial_cheque_pre
           AND m.codigo_especie_movimento = em.codigo_especie_movimento
           AND C.codigo_empresa = decode(:empresa,0,C.codigo_empresa,:empresa)
)";

// ---- The movement set closes: group, account, cost object, filters, order ----

// The group is a plain join on the account's group: an account without one meets only a group coded 0.
const char* const kOracleCashJoinsAndFilters = R"(       ) Mov,
       kavel_ger.grupo_empenho G,
       kavel_ger.empenho E,
       kavel_ger.objeto_custo o
 WHERE NVL(G.codigo_grupo_empenho,0) = decode(:grupo,0,NVL(G.codigo_grupo_empenho,0),:grupo)
   AND NVL(E.codigo_empenho,0) = decode(:empenho,0,NVL(E.codigo_empenho,0),:empenho)
   AND Mov.valor > 0
   AND NVL(G.codigo_grupo_empenho,0) = NVL(E.codigo_grupo_empenho,0)
   AND Mov.codigo_objeto_custo = o.codigo_objeto_custo(+)
   AND E.codigo_empenho(+) = Mov.codigo_empenho
   AND E.codigo_empenho NOT IN (SELECT NUMERO FROM KAVEL.CLAUSULA_IN WHERE CHAVE = 2)
)";

// The account is outer-joined as in Oracle; the NOT IN and the class condition then keep only the
// rows that found one. The group is a plain join on the account's group, 0 when it has none.
const char* const kSqliteCashJoinsAndFilters = R"(       ) Mov
       LEFT JOIN kavel_ger.empenho E ON E.codigo_empenho = Mov.codigo_empenho
       JOIN kavel_ger.grupo_empenho G ON G.codigo_grupo_empenho = NVL(E.codigo_grupo_empenho,0)
       LEFT JOIN kavel_ger.objeto_custo o ON o.codigo_objeto_custo = Mov.codigo_objeto_custo
 WHERE NVL(G.codigo_grupo_empenho,0) = decode(:grupo,0,NVL(G.codigo_grupo_empenho,0),:grupo)
   AND NVL(E.codigo_empenho,0) = decode(:empenho,0,NVL(E.codigo_empenho,0),:empenho)
   AND Mov.valor > 0
   AND E.codigo_empenho NOT IN (SELECT NUMERO FROM temp.CLAUSULA_IN WHERE CHAVE = 2)
)";

}  // namespace

// The class filter, then the cost-object filter: without a list, movements without a cost object or
// whose cost object exists; with a list, the listed cost objects, and with INCLUIR_FILHOS 'S' all
// below them.
const char* const statement_row_sql::kOracleClassAndCostObjectFiltersAndOrder =
    R"(   AND e.tipo_classificacao IN ( :despesa, :receita, :tipo_custo, :ativo, :passivo )
   AND NVL(Mov.codigo_objeto_custo,0) IN (SELECT 0 FROM DUAL WHERE :CODIGO_OBJETO_CUSTO = 0
                                          UNION ALL
                                          SELECT OB.CODIGO_OBJETO_CUSTO
                                            FROM KAVEL_GER.OBJETO_CUSTO OB
                                           WHERE OB.CODIGO_OBJETO_CUSTO = Mov.codigo_objeto_custo
                                             AND :CODIGO_OBJETO_CUSTO = 0
                                          UNION ALL
                                          SELECT OB.CODIGO_OBJETO_CUSTO
                                            FROM KAVEL_GER.OBJETO_CUSTO OB
                                           WHERE OB.CODIGO_OBJETO_CUSTO IN (SELECT NUMERO FROM KAVEL.CLAUSULA_IN WHERE CHAVE = 1)
                                             AND :INCLUIR_FILHOS = 'N'
                                             AND :CODIGO_OBJETO_CUSTO = 1
                                          UNION ALL
                                          SELECT OB.CODIGO_OBJETO_CUSTO
                                            FROM KAVEL_GER.OBJETO_CUSTO OB
                                           WHERE :INCLUIR_FILHOS = 'S'
                                             AND :CODIGO_OBJETO_CUSTO = 1
                                           START WITH OB.CODIGO_OBJETO_CUSTO IN (SELECT NUMERO FROM KAVEL.CLAUSULA_IN WHERE CHAVE = 1)
                                           CONNECT BY PRIOR OB.CODIGO_OBJETO_CUSTO = OB.CODIGO_OBJETO_CUSTO_PAI)
 ORDER BY G.codigo_grupo_empenho, E.codigo_empenho, O.classificacao, Mov.codigo_objeto_custo, Mov.Data, Mov.documento)";

// The class filter, then the cost-object filter. Without a list: movements without a cost object,
// or whose cost object exists (the outer-joined o found it). With a list: the listed cost objects,
// and with INCLUIR_FILHOS 'S' all below them; the list is an uncorrelated sub-select, computed once.
const char* const statement_row_sql::kSqliteClassAndCostObjectFilters =
    R"(   AND e.tipo_classificacao IN ( :despesa, :receita, :tipo_custo, :ativo, :passivo )
   AND (   (    :CODIGO_OBJETO_CUSTO = 0
            AND (NVL(Mov.codigo_objeto_custo,0) = 0 OR o.codigo_objeto_custo IS NOT NULL))
        OR NVL(Mov.codigo_objeto_custo,0) IN (WITH RECURSIVE descendentes(codigo_objeto_custo) AS (
                                                  SELECT OB.CODIGO_OBJETO_CUSTO
                                                    FROM KAVEL_GER.OBJETO_CUSTO OB
                                                   WHERE OB.CODIGO_OBJETO_CUSTO IN (SELECT NUMERO FROM temp.CLAUSULA_IN WHERE CHAVE = 1)
                                                     AND :INCLUIR_FILHOS = 'S'
                                                     AND :CODIGO_OBJETO_CUSTO = 1
                                                  UNION
                                                  SELECT OB.CODIGO_OBJETO_CUSTO
                                                    FROM KAVEL_GER.OBJETO_CUSTO OB, descendentes PAI
                                                   WHERE OB.CODIGO_OBJETO_CUSTO_PAI = PAI.codigo_objeto_custo)
                                              SELECT OB.CODIGO_OBJETO_CUSTO
                                                FROM KAVEL_GER.OBJETO_CUSTO OB
                                               WHERE OB.CODIGO_OBJETO_CUSTO IN (SELECT NUMERO FROM temp.CLAUSULA_IN WHERE CHAVE = 1)
                                                 AND :INCLUIR_FILHOS = 'N'
                                                 AND :CODIGO_OBJETO_CUSTO = 1
                                              UNION ALL
                                              SELECT codigo_objeto_custo FROM descendentes))
))";

// Each row takes its group and account's count of cost objects: CROSS JOIN keeps the rows as the
// outer loop, so the small count table is the one looked up.
const char* const statement_row_sql::kSqliteRowsWithTheirCount = R"(,
qtde AS (SELECT CODIGO_GRUPO_EMPENHO, CODIGO_EMPENHO, COUNT(DISTINCT CODIGO_OBJETO_CUSTO) QTDE_OBJCUSTO
           FROM linhas
          GROUP BY CODIGO_GRUPO_EMPENHO, CODIGO_EMPENHO)
SELECT L.TESTE TESTE,
       L.CHAVE CHAVE,
       L.CODIGO_GRUPO_EMPENHO CODIGO_GRUPO_EMPENHO,
       L.DESCRICAO_GRUPO DESCRICAO_GRUPO,
       L.CODIGO_EMPENHO CODIGO_EMPENHO,
       L.DESCRICAO_EMPENHO DESCRICAO_EMPENHO,
       L.CODIGO_EMPRESA CODIGO_EMPRESA,
       L.DOCUMENTO DOCUMENTO,
       L.DESCRICAO DESCRICAO,
       L.DATA DATA,
       L.TIPO TIPO,
       L.VALOR_DEBITO VALOR_DEBITO,
       L.VALOR_CREDITO VALOR_CREDITO,
       L.VALOR VALOR,
       L.OBJETO_CUSTO OBJETO_CUSTO,
       Q.QTDE_OBJCUSTO QTDE_OBJCUSTO
  FROM linhas L
       CROSS JOIN qtde Q
 WHERE Q.CODIGO_GRUPO_EMPENHO IS L.CODIGO_GRUPO_EMPENHO
   AND Q.CODIGO_EMPENHO IS L.CODIGO_EMPENHO
)";

// Dates order by their value, whatever form each is stored in.
const char* const statement_row_sql::kSqliteOrder =
    R"( ORDER BY L.CODIGO_GRUPO_EMPENHO NULLS LAST, L.CODIGO_EMPENHO NULLS LAST, L.CLASSIFICACAO NULLS LAST,
          L.CODIGO_OBJETO_CUSTO NULLS LAST, julianday(L.DATA) NULLS LAST, L.DOCUMENTO NULLS LAST)";

namespace {

QByteArray join(std::initializer_list<const char*> pieces) {
    QByteArray text;
    for (const char* piece : pieces) text += piece;
    return text;
}

}  // namespace

QByteArray statement_row_sql::oracleHead(const char* tag) {
    return QByteArray("SELECT ") + tag + kOracleHeadAfterTag;
}

QByteArray statement_row_sql::sqliteHead(const char* tag) {
    return (*tag ? QByteArray("WITH ") + tag : QByteArray("WITH")) + kSqliteHeadAfterTag;
}

const std::array<statement_row_sql::Piece, 4>& statement_row_sql::pagamentoAcrescimosDescontos() {
    static const std::array<Piece, 4> pieces = {{{kOraclePagamentoAcrescimo1, kSqlitePagamentoAcrescimo1},
                                                 {kOraclePagamentoAcrescimo2, kSqlitePagamentoAcrescimo2},
                                                 {kOraclePagamentoDesconto1, kSqlitePagamentoDesconto1},
                                                 {kOraclePagamentoDesconto2, kSqlitePagamentoDesconto2}}};
    return pieces;
}

const std::array<statement_row_sql::Piece, 4>& statement_row_sql::recebimentoAcrescimosDescontos() {
    static const std::array<Piece, 4> pieces = {
        {{kOracleRecebimentosAcrescimo1, kSqliteRecebimentosAcrescimo1},
         {kOracleRecebimentosAcrescimo2, kSqliteRecebimentosAcrescimo2},
         {kOracleRecebimentoDesconto1, kSqliteRecebimentoDesconto1},
         {kOracleRecebimentoDesconto2, kSqliteRecebimentoDesconto2}}};
    return pieces;
}

const db::Statement& cashStatementQuery() {
    using namespace statement_row_sql;
    static const QByteArray oracle =
        oracleHead("/*PRG#7678*/") +
        join({kBancarioComment, kOracleBancario, kOraclePagamentoAcrescimo1, kOraclePagamentoAcrescimo2,
              kOraclePagamentoDesconto1, kOraclePagamentoDesconto2, kOraclePagamentos, kOracleRecebimentos,
              kOracleRecebimentosAcrescimo1, kOracleRecebimentosAcrescimo2, kOracleRecebimentoDesconto1,
              kOracleRecebimentoDesconto2, kOracleLiquidacaoCheques, kOracleCashJoinsAndFilters,
              kOracleClassAndCostObjectFiltersAndOrder});
    static const QByteArray sqlite =
        sqliteHead("/*PRG#7678*/") +
        join({kBancarioComment, kSqliteBancario, kSqlitePagamentoAcrescimo1, kSqlitePagamentoAcrescimo2,
              kSqlitePagamentoDesconto1, kSqlitePagamentoDesconto2, kSqlitePagamentos, kSqliteRecebimentos,
              kSqliteRecebimentosAcrescimo1, kSqliteRecebimentosAcrescimo2, kSqliteRecebimentoDesconto1,
              kSqliteRecebimentoDesconto2, kSqliteLiquidacaoCheques, kSqliteCashJoinsAndFilters,
              kSqliteClassAndCostObjectFilters, kSqliteRowsWithTheirCount, kSqliteOrder});
    static const db::Statement statement = {oracle.constData(), sqlite.constData()};
    return statement;
}

void setupCashStatementQuery(db::Query& query) {
    query.setStatement(cashStatementQuery());
    statement_row::declareFieldTypes(query);
}

const QStringList& statement_row::fieldNames() {
    static const QStringList names = {QStringLiteral("TESTE"),
                                      QStringLiteral("CHAVE"),
                                      QStringLiteral("CODIGO_GRUPO_EMPENHO"),
                                      QStringLiteral("DESCRICAO_GRUPO"),
                                      QStringLiteral("CODIGO_EMPENHO"),
                                      QStringLiteral("DESCRICAO_EMPENHO"),
                                      QStringLiteral("CODIGO_EMPRESA"),
                                      QStringLiteral("DOCUMENTO"),
                                      QStringLiteral("DESCRICAO"),
                                      QStringLiteral("DATA"),
                                      QStringLiteral("TIPO"),
                                      QStringLiteral("VALOR_DEBITO"),
                                      QStringLiteral("VALOR_CREDITO"),
                                      QStringLiteral("VALOR"),
                                      QStringLiteral("OBJETO_CUSTO"),
                                      QStringLiteral("QTDE_OBJCUSTO")};
    return names;
}

void statement_row::declareFieldTypes(db::Query& query) {
    // The columns are expressions over a union: the engine cannot tell their types.
    static const db::FieldType types[] = {
        db::FieldType::String,  db::FieldType::Integer,  db::FieldType::Integer, db::FieldType::String,
        db::FieldType::Integer, db::FieldType::String,   db::FieldType::Integer, db::FieldType::String,
        db::FieldType::String,  db::FieldType::DateTime, db::FieldType::String,  db::FieldType::Float,
        db::FieldType::Float,   db::FieldType::Float,    db::FieldType::String,  db::FieldType::Integer};
    const QStringList& names = fieldNames();
    for (int i = 0; i < names.size(); ++i) query.setFieldTypeHint(names.at(i), types[i]);
}
