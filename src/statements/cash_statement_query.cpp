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
// - NVL and DECODE are written out in the engine's own expressions, which cost no function call per
//   row, with Oracle's rules: an empty text is NULL (NVL(x, y) is CASE WHEN x <> '' THEN x ELSE y
//   END, as x <> '' holds for every value but NULL and ''), and decode(:empresa,0,X,:empresa) = X,
//   which no row with a NULL or empty X passes, is CASE WHEN :empresa = 0 THEN X <> '' ELSE
//   X = :empresa END for the numbers the module binds;
// - the work table's lists are the connection's own: temp.CLAUSULA_IN;
// - SQLite has no COUNT(DISTINCT ...) OVER: the rows are gathered once (linhas), the distinct cost
//   objects are counted per group and account (qtde), and each row takes its count;
// - Oracle puts NULLs last in an ascending order, SQLite first: the order says NULLS LAST;
// - the hierarchy of cost objects is a recursive common table expression (objetos), computed once;
// - each branch reads its driving table through a list of rowids: the rows of the period by the date
//   index or, with a cost-object list, the rows of the listed cost objects by their index (the
//   filter after the joins stays the one that decides). The list comes sorted, so the table is read
//   in its own order, not jumping from row to row in date order; a narrow filter reads only its rows;
// - each payment and each receipt is read once: a join with the parcelas 0 to 4 (the settlement, the
//   two surcharges, the two discounts) yields the rows of the five Oracle branches that read it;
// - cheque settlements are found from the bank movements of the period, not the other way round.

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

// The tag goes between "WITH " and this text. The listed cost objects, with their descendants when
// asked (objetos), are found once; the rows are gathered once (linhas), counted per group and account
// (qtde), then listed in order.
const char* const kSqliteHeadAfterTag = R"( objetos(codigo_objeto_custo) AS (
SELECT OB.CODIGO_OBJETO_CUSTO
  FROM KAVEL_GER.OBJETO_CUSTO OB
 WHERE OB.CODIGO_OBJETO_CUSTO IN (SELECT NUMERO FROM temp.CLAUSULA_IN WHERE CHAVE = 1)
   AND :CODIGO_OBJETO_CUSTO = 1
UNION
SELECT OB.CODIGO_OBJETO_CUSTO
  FROM KAVEL_GER.OBJETO_CUSTO OB, objetos PAI
 WHERE OB.CODIGO_OBJETO_CUSTO_PAI = PAI.codigo_objeto_custo
   AND :INCLUIR_FILHOS = 'S'),
linhas AS MATERIALIZED (
SELECT Mov.teste TESTE,
       Mov.chave CHAVE,
       G.codigo_grupo_empenho CODIGO_GRUPO_EMPENHO,
       CASE WHEN G.descricao <> '' THEN G.descricao ELSE 'SEM EMPENHO!' END DESCRICAO_GRUPO,
       E.codigo_empenho CODIGO_EMPENHO,
       E.descricao DESCRICAO_EMPENHO,
       Mov.codigo_empresa CODIGO_EMPRESA,
       Mov.documento DOCUMENTO,
       Mov.descricao DESCRICAO,
       Mov.data DATA,
       Mov.tipo TIPO,
       CASE WHEN Mov.tipo = 'D' THEN NULLIF(Mov.valor, '') ELSE 0 END VALOR_DEBITO,
       CASE WHEN Mov.tipo = 'C' THEN NULLIF(Mov.valor, '') ELSE 0 END VALOR_CREDITO,
       Mov.valor VALOR,
       CASE WHEN Mov.codigo_objeto_custo <> '' THEN Mov.codigo_objeto_custo ELSE 0 END || ' - ' ||  CASE WHEN o.descricao <> '' THEN o.descricao ELSE 'NENHUM' END OBJETO_CUSTO,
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
         WHERE M.rowid IN (SELECT X.rowid
                             FROM kavel_fin.movimento_bancario X
                            WHERE X.data >= :data_inicial AND X.data < date(:data_final, '+1 day')
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.movimento_bancario X
                            WHERE X.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data >= :data_inicial AND X.data < date(:data_final, '+1 day'))
           AND (M.data < :data_final OR julianday(M.data) <= julianday(:data_final))
           AND E.codigo_especie_movimento = M.codigo_especie_movimento
           AND H.codigo_historico_bancario = M.codigo_historico
           AND CASE WHEN :empresa = 0 THEN M.codigo_empresa <> '' ELSE M.codigo_empresa = :empresa END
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

// ---- 2 to 11 on SQLite: each payment and each receipt read once ----

// Each payment is read once and yields, per allocation of its title (split as in Oracle's branches),
// the payment itself (parcela 0, under the allocation's account) and each surcharge or discount that
// is not 0 (parcelas 1 to 4, under every ledger account of its accounting account): the rows of
// "pagamentos" and of "pagamento acrescimo 1" to "pagamento desconto 2". A surcharge or discount of
// 0 is dropped before its accounts are looked up (most payments have none).
const char* const kSqlitePagamentos = R"(        UNION ALL
        /* pagamentos, pagamento acrescimo 1 e 2, pagamento desconto 1 e 2 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               K.tipo,
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               CASE K.parcela WHEN 0 THEN C.codigo_empenho ELSE e.codigo_empenho END,
               c.codigo_objeto_custo,
               dm_valor_rateado(CASE K.parcela WHEN 0 THEN P.valor_bruto WHEN 1 THEN p.acrescimo1
                                               WHEN 2 THEN p.acrescimo2 WHEN 3 THEN p.desconto1
                                               ELSE p.desconto2 END, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P
               CROSS JOIN kavel_fin.titulo_pagar T
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               CROSS JOIN (SELECT 0 parcela, 'D' tipo UNION ALL SELECT 1, 'D' UNION ALL SELECT 2, 'D'
                           UNION ALL SELECT 3, 'C' UNION ALL SELECT 4, 'C') K
               LEFT JOIN kavel_ger.empenho e
                      ON K.parcela > 0
                     AND e.codigo_conta_contabil = CASE K.parcela WHEN 1 THEN p.conta_acrescimo1
                                                                  WHEN 2 THEN p.conta_acrescimo2
                                                                  WHEN 3 THEN p.conta_desconto1
                                                                  ELSE p.conta_desconto2 END
         WHERE P.rowid IN (SELECT X.rowid
                             FROM kavel_fin.pagamento_titulo X
                            WHERE X.data >= :data_inicial AND X.data < date(:data_final, '+1 day')
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.custo_titulo_pagar Y
                                  JOIN kavel_fin.pagamento_titulo X ON X.sequencial_titulo_pagar = Y.sequencial_titulo_pagar
                            WHERE Y.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data >= :data_inicial AND X.data < date(:data_final, '+1 day'))
           AND (p.data < :data_final OR julianday(p.data) <= julianday(:data_final))
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND CASE WHEN :empresa = 0 THEN T.codigo_empresa <> '' ELSE T.codigo_empresa = :empresa END
           AND (K.parcela = 0 OR CASE K.parcela WHEN 1 THEN p.acrescimo1 WHEN 2 THEN p.acrescimo2
                                                WHEN 3 THEN p.desconto1 ELSE p.desconto2 END <> 0)
           AND (K.parcela = 0 OR e.codigo_conta_contabil IS NOT NULL)
)";

// As the payments: each receipt once, the receipt itself under its title's account and its
// surcharges (credits) and discounts granted (debits): "recebimentos" to "recebimento desconto 2".
const char* const kSqliteRecebimentos = R"(        UNION ALL
        /* recebimentos, recebimentos acrescimo 1 e 2, recebimento desconto 1 e 2 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               K.tipo,
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               CASE K.parcela WHEN 0 THEN T.codigo_empenho ELSE e.codigo_empenho END,
               t.codigo_objeto_custo,
               CASE K.parcela WHEN 0 THEN R.Valor_bruto WHEN 1 THEN R.acrescimo1 WHEN 2 THEN R.acrescimo2
                              WHEN 3 THEN R.desconto1 ELSE R.desconto2 END
          FROM kavel_fin.recebimento_titulo R
               CROSS JOIN kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
               CROSS JOIN (SELECT 0 parcela, 'C' tipo UNION ALL SELECT 1, 'C' UNION ALL SELECT 2, 'C'
                           UNION ALL SELECT 3, 'D' UNION ALL SELECT 4, 'D') K
               LEFT JOIN kavel_ger.empenho e
                      ON K.parcela > 0
                     AND e.codigo_conta_contabil = CASE K.parcela WHEN 1 THEN R.conta_acrescimo1
                                                                  WHEN 2 THEN R.conta_acrescimo2
                                                                  WHEN 3 THEN R.conta_desconto1
                                                                  ELSE R.conta_desconto2 END
         WHERE R.rowid IN (SELECT X.rowid
                             FROM kavel_fin.recebimento_titulo X
                            WHERE X.data >= :data_inicial AND X.data < date(:data_final, '+1 day')
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.titulo_receber Y
                                  JOIN kavel_fin.recebimento_titulo X ON X.sequencial_titulo_receber = Y.sequencial_titulo_receber
                            WHERE Y.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data >= :data_inicial AND X.data < date(:data_final, '+1 day'))
           AND (r.data < :data_final OR julianday(r.data) <= julianday(:data_final))
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND CASE WHEN :empresa = 0 THEN T.codigo_empresa <> '' ELSE T.codigo_empresa = :empresa END
           AND (K.parcela = 0 OR CASE K.parcela WHEN 1 THEN R.acrescimo1 WHEN 2 THEN R.acrescimo2
                                                WHEN 3 THEN R.desconto1 ELSE R.desconto2 END <> 0)
           AND (K.parcela = 0 OR e.codigo_conta_contabil IS NOT NULL)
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

// Driven by the bank movements of the period (index on the date and the key) or the listed cost
// objects' cheques, so that only settlements are read.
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
          FROM kavel_fin.movimento_cheque_pre R
               CROSS JOIN kavel_fin.movimento_bancario M
               CROSS JOIN kavel_fin.cheque_pre C
               LEFT JOIN kavel_fin.cliente L ON L.codigo_cliente = C.codigo_cliente,
               kavel_fin.especie_movimento em
         WHERE R.rowid IN (SELECT X.rowid
                             FROM kavel_fin.movimento_bancario Y
                                  JOIN kavel_fin.movimento_cheque_pre X ON X.sequencial_movimento_bancario = Y.sequencial_movimento_bancario
                            WHERE Y.data >= :data_inicial AND Y.data < date(:data_final, '+1 day')
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.cheque_pre Y
                                  JOIN kavel_fin.movimento_cheque_pre X ON X.sequencial_cheque_pre = Y.sequencial_cheque_pre
                            WHERE Y.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos))
           AND M.data >= :data_inicial AND M.data < date(:data_final, '+1 day')
           AND (M.data < :data_final OR julianday(M.data) <= julianday(:data_final))
           AND M.sequencial_movimento_bancario = R.sequencial_movimento_bancario
           AND C.sequencial_cheque_pre = R.sequencial_cheque_pre
           AND m.codigo_especie_movimento = em.codigo_especie_movimento
           AND CASE WHEN :empresa = 0 THEN C.codigo_empresa <> '' ELSE C.codigo_empresa = :empresa END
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
       JOIN kavel_ger.grupo_empenho G ON G.codigo_grupo_empenho = CASE WHEN E.codigo_grupo_empenho <> '' THEN E.codigo_grupo_empenho ELSE 0 END
       LEFT JOIN kavel_ger.objeto_custo o ON o.codigo_objeto_custo = Mov.codigo_objeto_custo
 WHERE (:grupo = 0 OR CASE WHEN G.codigo_grupo_empenho <> '' THEN G.codigo_grupo_empenho ELSE 0 END = :grupo)
   AND (:empenho = 0 OR CASE WHEN E.codigo_empenho <> '' THEN E.codigo_empenho ELSE 0 END = :empenho)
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
// and with INCLUIR_FILHOS 'S' all below them (objetos).
const char* const statement_row_sql::kSqliteClassAndCostObjectFilters =
    R"(   AND e.tipo_classificacao IN ( :despesa, :receita, :tipo_custo, :ativo, :passivo )
   AND (   (    :CODIGO_OBJETO_CUSTO = 0
            AND (CASE WHEN Mov.codigo_objeto_custo <> '' THEN Mov.codigo_objeto_custo ELSE 0 END = 0 OR o.codigo_objeto_custo IS NOT NULL))
        OR CASE WHEN Mov.codigo_objeto_custo <> '' THEN Mov.codigo_objeto_custo ELSE 0 END IN (SELECT codigo_objeto_custo FROM objetos))
))";

// Each row takes its group and account's count of cost objects, counted over the few distinct
// group, account and cost-object triples instead of sorting every row: CROSS JOIN keeps the rows as
// the outer loop, so the small count table is the one looked up.
const char* const statement_row_sql::kSqliteRowsWithTheirCount = R"(,
qtde AS (SELECT CODIGO_GRUPO_EMPENHO, CODIGO_EMPENHO, COUNT(CODIGO_OBJETO_CUSTO) QTDE_OBJCUSTO
           FROM (SELECT DISTINCT CODIGO_GRUPO_EMPENHO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO FROM linhas)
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

const std::array<const char*, 4>& statement_row_sql::oraclePagamentoAcrescimosDescontos() {
    static const std::array<const char*, 4> pieces = {kOraclePagamentoAcrescimo1, kOraclePagamentoAcrescimo2,
                                                      kOraclePagamentoDesconto1, kOraclePagamentoDesconto2};
    return pieces;
}

const std::array<const char*, 4>& statement_row_sql::oracleRecebimentoAcrescimosDescontos() {
    static const std::array<const char*, 4> pieces = {
        kOracleRecebimentosAcrescimo1, kOracleRecebimentosAcrescimo2, kOracleRecebimentoDesconto1,
        kOracleRecebimentoDesconto2};
    return pieces;
}

void statement_row_sql::replaceOnce(QByteArray& text, const char* from, const char* to) {
    const qsizetype at = text.indexOf(from);
    if (at < 0 || text.indexOf(from, at + 1) >= 0)
        qFatal("statement text: '%s' is not in its piece once", from);
    text.replace(at, qstrlen(from), to);
}

QByteArray statement_row_sql::sqliteAcrescimosDescontosPagamento() {
    QByteArray text(kSqlitePagamentos);
    replaceOnce(text, "        /* pagamentos, pagamento acrescimo 1 e 2, pagamento desconto 1 e 2 */\n",
                "        /* pagamento acrescimo 1 e 2, pagamento desconto 1 e 2 */\n");
    replaceOnce(text,
                "               CASE K.parcela WHEN 0 THEN C.codigo_empenho ELSE e.codigo_empenho END,\n",
                "               e.conta,\n");
    replaceOnce(text, "(SELECT 0 parcela, 'D' tipo UNION ALL SELECT 1, 'D' UNION ALL",
                "(SELECT 1 parcela, 'D' tipo UNION ALL");
    replaceOnce(text, "LEFT JOIN kavel_ger.empenho e\n", "LEFT JOIN kavel_fis.conta_contabil e\n");
    return text;
}

QByteArray statement_row_sql::sqliteAcrescimosDescontosRecebimento() {
    QByteArray text(kSqliteRecebimentos);
    replaceOnce(text,
                "        /* recebimentos, recebimentos acrescimo 1 e 2, recebimento desconto 1 e 2 */\n",
                "        /* recebimentos acrescimo 1 e 2, recebimento desconto 1 e 2 */\n");
    replaceOnce(text,
                "               CASE K.parcela WHEN 0 THEN T.codigo_empenho ELSE e.codigo_empenho END,\n",
                "               e.conta,\n");
    replaceOnce(text, "(SELECT 0 parcela, 'C' tipo UNION ALL SELECT 1, 'C' UNION ALL",
                "(SELECT 1 parcela, 'C' tipo UNION ALL");
    replaceOnce(text, "LEFT JOIN kavel_ger.empenho e\n", "LEFT JOIN kavel_fis.conta_contabil e\n");
    return text;
}

// ---- PostgreSQL ----
//
// The PostgreSQL text says what the Oracle text says, branch by branch, in standard SQL, and leaves
// the plan to the server and the indexes of the host tables' schema (db/postgres.sql):
// - outer joins (+) are LEFT JOINs; inner joins are JOIN ... ON;
// - a parameter has the type the statement casts it to: the driver sends values as untyped text;
// - NVL is coalesce and DECODE a CASE, with Oracle's rules where they differ: an empty description is
//   missing, and decode(:empresa,0,X,:empresa) compared with X keeps Oracle's "X = X", which no row
//   with a Null X passes;
// - a number joined to text is written as Oracle's TO_CHAR writes it, without trailing zeros;
// - an amount split over a payable title's cost allocations is kavel.dm_valor_rateado, computed in
//   numeric and rounded half away from zero as Oracle's ROUND does;
// - the session's lists are its temporary table pg_temp.CLAUSULA_IN;
// - COUNT(DISTINCT ...) OVER does not exist: the first row of each cost object in its group and
//   account is marked, and the marks are counted over the group and account;
// - CONNECT BY is a recursive common table expression (objetos);
// - texts order by their characters' codes (COLLATE "C"), as Oracle's binary sort does.

namespace {

// The tag goes between "WITH RECURSIVE " and this text. The listed cost objects, with their
// descendants when asked (objetos), then the rows (linhas) with the sixteen columns and what the
// order and the count need besides.
const char* const kPostgresHeadAfterTag = R"( objetos(codigo_objeto_custo) AS (
SELECT OB.CODIGO_OBJETO_CUSTO
  FROM KAVEL_GER.OBJETO_CUSTO OB
 WHERE OB.CODIGO_OBJETO_CUSTO IN (SELECT NUMERO FROM pg_temp.CLAUSULA_IN WHERE CHAVE = 1)
   AND CAST(:CODIGO_OBJETO_CUSTO AS numeric) = 1
   AND CAST(:INCLUIR_FILHOS AS text) IN ('N', 'S')
UNION
SELECT OB.CODIGO_OBJETO_CUSTO
  FROM KAVEL_GER.OBJETO_CUSTO OB
       JOIN objetos PAI ON OB.CODIGO_OBJETO_CUSTO_PAI = PAI.codigo_objeto_custo
 WHERE CAST(:INCLUIR_FILHOS AS text) = 'S'),
linhas AS (
SELECT Mov.teste teste,
       Mov.chave chave,
       G.codigo_grupo_empenho codigo_grupo_empenho,
       coalesce(NULLIF(G.descricao, ''),'SEM EMPENHO!') descricao_grupo,
       E.codigo_empenho codigo_empenho,
       E.descricao descricao_empenho,
       Mov.codigo_empresa codigo_empresa,
       Mov.documento documento,
       Mov.descricao descricao,
       Mov.data data,
       Mov.tipo tipo,
       CASE WHEN Mov.tipo = 'D' THEN Mov.valor ELSE 0 END valor_debito,
       CASE WHEN Mov.tipo = 'C' THEN Mov.valor ELSE 0 END valor_credito,
       Mov.valor valor,
       trim_scale(coalesce(Mov.codigo_objeto_custo,0)) || ' - ' ||  coalesce(NULLIF(o.descricao, ''),'NENHUM') objeto_custo,
       o.classificacao classificacao,
       Mov.codigo_objeto_custo codigo_objeto_custo
  FROM (
)";

}  // namespace

const char* const statement_row_sql::kPostgresBancario = R"(        SELECT 'B' teste,
               M.sequencial_movimento_bancario chave,
               H.descricao descricao,
               E.tipo tipo,
               M.codigo_empresa codigo_empresa,
               M.documento documento,
               M.data data,
               M.codigo_empenho codigo_empenho,
               M.codigo_objeto_custo codigo_objeto_custo,
               M.valor valor
          FROM kavel_fin.movimento_bancario M
               JOIN kavel_fin.historico_bancario H ON H.codigo_historico_bancario = M.codigo_historico
               JOIN kavel_fin.especie_movimento E ON E.codigo_especie_movimento = M.codigo_especie_movimento
         WHERE M.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND M.codigo_empresa IS NOT NULL) OR M.codigo_empresa = CAST(:empresa AS numeric))
           AND H.transferencia = 0
           AND H.transferencia_automatica = 0
           AND H.gera_movimento_contrapartida = 0
           AND M.id_movimento_contrapartida IS NULL
           AND NOT EXISTS (SELECT 1
                             FROM kavel_fin.recebimento_titulo X
                            WHERE X.sequencial_movimento_bancario = M.sequencial_movimento_bancario)
           AND NOT EXISTS (SELECT 1
                             FROM kavel_fin.pagamento_titulo X
                            WHERE X.sequencial_movimento_bancario = M.sequencial_movimento_bancario)
           AND NOT EXISTS (SELECT 1
                             FROM kavel_fin.movimento_cheque_pre X
                            WHERE X.sequencial_movimento_bancario = M.sequencial_movimento_bancario)
)";

namespace {

// A surcharge or discount of a payment (branches 2 to 5), split over the title's cost allocations,
// under every ledger account of the payment's surcharge or discount account. @COMMENT@, @TIPO@,
// @VALOR@ and @CONTA@ name the branch, its kind, the amount column and the account column.
const char* const kPostgresPagamentoParcela = R"(        UNION ALL
        /* @COMMENT@ */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               '@TIPO@',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               c.codigo_objeto_custo,
               kavel.dm_valor_rateado(p.@VALOR@, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P
               JOIN kavel_fin.titulo_pagar T ON T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = p.@CONTA@
         WHERE p.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
           AND p.@VALOR@ <> 0
)";

// A surcharge or discount of a receipt (branches 8 to 11), under the receivable title's cost object.
const char* const kPostgresRecebimentoParcela = R"(        UNION ALL
        /* @COMMENT@ */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               '@TIPO@',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.@VALOR@
          FROM kavel_fin.recebimento_titulo R
               JOIN kavel_fin.titulo_receber T ON T.sequencial_titulo_receber = R.sequencial_titulo_receber
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = r.@CONTA@
         WHERE r.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
           AND r.@VALOR@ <> 0
)";

struct Parcela {
    const char* comment;
    const char* tipo;
    const char* valor;
    const char* conta;
};

QByteArray parcelas(const char* branch, std::initializer_list<Parcela> list) {
    QByteArray text;
    for (const Parcela& p : list) {
        QByteArray piece(branch);
        piece.replace("@COMMENT@", p.comment).replace("@TIPO@", p.tipo);
        piece.replace("@VALOR@", p.valor).replace("@CONTA@", p.conta);
        text += piece;
    }
    return text;
}

const char* const kPostgresPagamentos = R"(        UNION ALL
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
               kavel.dm_valor_rateado(P.valor_bruto, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P
               JOIN kavel_fin.titulo_pagar T ON T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
         WHERE p.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
)";

const char* const kPostgresRecebimentos = R"(        UNION ALL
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
          FROM kavel_fin.recebimento_titulo R
               JOIN kavel_fin.titulo_receber T ON T.sequencial_titulo_receber = R.sequencial_titulo_receber
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
         WHERE r.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
)";

const char* const kPostgresLiquidacaoCheques = R"(        UNION ALL
        /* liquidação cheques */
        SELECT 'L',
               c.sequencial_cheque_pre,
               L.razao_social,
               em.tipo,
               C.codigo_empresa,
               trim_scale(c.numero_cheque)::text,
               c.data_baixa,
               C.codigo_empenho,
               C.codigo_objeto_custo,
               R.valor_liquido
          FROM kavel_fin.movimento_cheque_pre R
               JOIN kavel_fin.movimento_bancario M ON M.sequencial_movimento_bancario = R.sequencial_movimento_bancario
               JOIN kavel_fin.cheque_pre C ON C.sequencial_cheque_pre = R.sequencial_cheque_pre
               LEFT JOIN kavel_fin.cliente L ON L.codigo_cliente = C.codigo_cliente
               JOIN kavel_fin.especie_movimento em ON em.codigo_especie_movimento = m.codigo_especie_movimento
         WHERE M.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND C.codigo_empresa IS NOT NULL) OR C.codigo_empresa = CAST(:empresa AS numeric))
)";

// The account is outer-joined as in Oracle; the NOT IN and the class condition then keep only the
// rows that found one. The group is a plain join on the account's group, 0 when it has none.
const char* const kPostgresCashJoinsAndFilters = R"(       ) Mov
       LEFT JOIN kavel_ger.empenho E ON E.codigo_empenho = Mov.codigo_empenho
       JOIN kavel_ger.grupo_empenho G ON G.codigo_grupo_empenho = coalesce(E.codigo_grupo_empenho,0)
       LEFT JOIN kavel_ger.objeto_custo o ON o.codigo_objeto_custo = Mov.codigo_objeto_custo
 WHERE (CAST(:grupo AS numeric) = 0 OR coalesce(G.codigo_grupo_empenho,0) = CAST(:grupo AS numeric))
   AND (CAST(:empenho AS numeric) = 0 OR coalesce(E.codigo_empenho,0) = CAST(:empenho AS numeric))
   AND Mov.valor > 0
   AND E.codigo_empenho NOT IN (SELECT NUMERO FROM pg_temp.CLAUSULA_IN WHERE CHAVE = 2)
)";

}  // namespace

QByteArray statement_row_sql::postgresHead(const char* tag) {
    return QByteArray("WITH RECURSIVE ") + tag + kPostgresHeadAfterTag;
}

QByteArray statement_row_sql::postgresPagamentoAcrescimosDescontos() {
    return parcelas(kPostgresPagamentoParcela,
                    {{"pagamento acrescimo 1", "D", "acrescimo1", "conta_acrescimo1"},
                     {"pagamento acrescimo 2", "D", "acrescimo2", "conta_acrescimo2"},
                     {"pagamento desconto 1", "C", "desconto1", "conta_desconto1"},
                     {"pagamento desconto 2", "C", "desconto2", "conta_desconto2"}});
}

QByteArray statement_row_sql::postgresRecebimentoAcrescimosDescontos() {
    return parcelas(kPostgresRecebimentoParcela,
                    {{"recebimentos acrescimo 1", "C", "acrescimo1", "conta_acrescimo1"},
                     {"recebimentos acrescimo 2", "C", "acrescimo2", "conta_acrescimo2"},
                     {"recebimento desconto 1", "D", "desconto1", "conta_desconto1"},
                     {"recebimento desconto 2", "D", "desconto2", "conta_desconto2"}});
}

// The class filter, then the cost-object filter. Without a list: movements without a cost object,
// or whose cost object exists (the outer-joined o found it). With a list: the listed cost objects,
// and with INCLUIR_FILHOS 'S' all below them (objetos). The rows end there.
const char* const statement_row_sql::kPostgresClassAndCostObjectFilters =
    R"(   AND e.tipo_classificacao IN ( CAST(:despesa AS text), CAST(:receita AS text), CAST(:tipo_custo AS text), CAST(:ativo AS text), CAST(:passivo AS text) )
   AND (   (    CAST(:CODIGO_OBJETO_CUSTO AS numeric) = 0
            AND (coalesce(Mov.codigo_objeto_custo,0) = 0 OR o.codigo_objeto_custo IS NOT NULL))
        OR coalesce(Mov.codigo_objeto_custo,0) IN (SELECT codigo_objeto_custo FROM objetos))
))";

// Each row with its group and account's count of cost objects. In the statement's order the rows of
// one cost object stand together within their group and account (the classification is the cost
// object's): the first of them is marked, and the marks are counted over the group and account. Both
// windows read the rows in the statement's order, so the rows are sorted once. The columns are named
// in upper case, as Oracle names them.
const char* const statement_row_sql::kPostgresRowsWithTheirCount = R"(
SELECT L.teste "TESTE",
       L.chave "CHAVE",
       L.codigo_grupo_empenho "CODIGO_GRUPO_EMPENHO",
       L.descricao_grupo "DESCRICAO_GRUPO",
       L.codigo_empenho "CODIGO_EMPENHO",
       L.descricao_empenho "DESCRICAO_EMPENHO",
       L.codigo_empresa "CODIGO_EMPRESA",
       L.documento "DOCUMENTO",
       L.descricao "DESCRICAO",
       L.data "DATA",
       L.tipo "TIPO",
       L.valor_debito "VALOR_DEBITO",
       L.valor_credito "VALOR_CREDITO",
       L.valor "VALOR",
       L.objeto_custo "OBJETO_CUSTO",
       count(CASE WHEN L.primeiro THEN 1 END) OVER (PARTITION BY L.codigo_grupo_empenho, L.codigo_empenho) "QTDE_OBJCUSTO"
  FROM (SELECT linhas.*,
               linhas.codigo_objeto_custo IS NOT NULL
               AND linhas.codigo_objeto_custo IS DISTINCT FROM
                   lag(linhas.codigo_objeto_custo) OVER (PARTITION BY linhas.codigo_grupo_empenho, linhas.codigo_empenho
                                                         ORDER BY linhas.classificacao COLLATE "C", linhas.codigo_objeto_custo,
                                                                  linhas.data, linhas.documento COLLATE "C") primeiro
          FROM linhas) L
)";

const char* const statement_row_sql::kPostgresOrder =
    R"( ORDER BY L.codigo_grupo_empenho, L.codigo_empenho, L.classificacao COLLATE "C", L.codigo_objeto_custo, L.data, L.documento COLLATE "C")";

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
        join({kBancarioComment, kSqliteBancario, kSqlitePagamentos, kSqliteRecebimentos,
              kSqliteLiquidacaoCheques, kSqliteCashJoinsAndFilters, kSqliteClassAndCostObjectFilters,
              kSqliteRowsWithTheirCount, kSqliteOrder});
    static const QByteArray postgres =
        postgresHead("/*PRG#7678*/") + kBancarioComment + kPostgresBancario +
        postgresPagamentoAcrescimosDescontos() + kPostgresPagamentos + kPostgresRecebimentos +
        postgresRecebimentoAcrescimosDescontos() + kPostgresLiquidacaoCheques + kPostgresCashJoinsAndFilters +
        kPostgresClassAndCostObjectFilters + kPostgresRowsWithTheirCount + kPostgresOrder;
    static const db::Statement statement = {oracle.constData(), sqlite.constData(), postgres.constData()};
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
