SELECT T.*
  FROM (SELECT NULL "TESTE",
       NULL "CHAVE",
       S."CODIGO_GRUPO_EMPENHO" "CODIGO_GRUPO_EMPENHO",
       S."DESCRICAO_GRUPO" "DESCRICAO_GRUPO",
       S."CODIGO_EMPENHO" "CODIGO_EMPENHO",
       S."DESCRICAO_EMPENHO" "DESCRICAO_EMPENHO",
       NULL "CODIGO_EMPRESA",
       NULL "DOCUMENTO",
       NULL "DESCRICAO",
       NULL "DATA",
       NULL "TIPO",
       SUM(S."VALOR_DEBITO") "VALOR_DEBITO",
       SUM(S."VALOR_CREDITO") "VALOR_CREDITO",
       SUM(S."VALOR") "VALOR",
       S."OBJETO_CUSTO" "OBJETO_CUSTO",
       MAX(S."QTDE_OBJCUSTO") "QTDE_OBJCUSTO"
  FROM (
SELECT /*PRG#7848*/ Mov.teste,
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
        -- bancário
        SELECT 'B' teste,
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
        UNION ALL
        /* pagamento acrescimo 1 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta codigo_empenho,
               c.codigo_objeto_custo,
               ROUND(p.acrescimo1 * decode( C.valor, NULL, 1, (((C.valor*100) / T.valor)/100) ), 2) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T,
               kavel_fin.custo_titulo_pagar C,
               kavel_fis.conta_contabil e
         WHERE p.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_acrescimo1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.acrescimo1 <> 0
        UNION ALL
        /* pagamento acrescimo 2 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta codigo_empenho,
               c.codigo_objeto_custo,
               ROUND(p.acrescimo2 * decode( C.valor, NULL, 1, (((C.valor*100) / T.valor)/100) ), 2) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T,
               kavel_fin.custo_titulo_pagar C,
               kavel_fis.conta_contabil e
         WHERE p.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_acrescimo2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.acrescimo2 <> 0
        UNION ALL
        /* pagamento desconto 1 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta codigo_empenho,
               c.codigo_objeto_custo,
               ROUND(p.desconto1 * decode( C.valor, NULL, 1, (((C.valor*100) / T.valor)/100) ), 2) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T,
               kavel_fin.custo_titulo_pagar C,
               kavel_fis.conta_contabil e
         WHERE p.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_desconto1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.desconto1 <> 0
        UNION ALL
        /* pagamento desconto 2 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta codigo_empenho,
               c.codigo_objeto_custo,
               ROUND(p.desconto2 * decode( C.valor, NULL, 1, (((C.valor*100) / T.valor)/100) ), 2) valor
          FROM kavel_fin.pagamento_titulo P,
               kavel_mat.fornecedor F,
               kavel_fin.titulo_pagar T,
               kavel_fin.custo_titulo_pagar C,
               kavel_fis.conta_contabil e
         WHERE p.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND F.codigo_fornecedor (+) = T.codigo_fornecedor
           AND C.sequencial_titulo_pagar(+) = T.sequencial_titulo_pagar
           AND e.codigo_conta_contabil = p.conta_desconto2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND p.desconto2 <> 0
        UNION ALL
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
        UNION ALL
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
        UNION ALL
        /* recebimentos acrescimo 1 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta codigo_empenho,
               t.codigo_objeto_custo,
               R.acrescimo1
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T,
               kavel_fin.cliente C,
               kavel_fis.conta_contabil e
         WHERE r.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND e.codigo_conta_contabil = r.conta_acrescimo1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.acrescimo1 <> 0
        UNION ALL
        /* recebimentos acrescimo 2 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'C',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta codigo_empenho,
               t.codigo_objeto_custo,
               R.acrescimo2
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T,
               kavel_fin.cliente C,
               kavel_fis.conta_contabil e
         WHERE r.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND e.codigo_conta_contabil = r.conta_acrescimo2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.acrescimo2 <> 0
        UNION ALL
        /* recebimento desconto 1 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta codigo_empenho,
               t.codigo_objeto_custo,
               R.desconto1
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T,
               kavel_fin.cliente C,
               kavel_fis.conta_contabil e
         WHERE r.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND e.codigo_conta_contabil = r.conta_desconto1
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.desconto1 <> 0
        UNION ALL
        /* recebimento desconto 2 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               'D',
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta codigo_empenho,
               t.codigo_objeto_custo,
               R.desconto2
          FROM kavel_fin.recebimento_titulo R,
               kavel_fin.titulo_receber T,
               kavel_fin.cliente C,
               kavel_fis.conta_contabil e
         WHERE r.data BETWEEN :data_inicial AND :data_final
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND C.codigo_cliente(+) = T.codigo_cliente
           AND e.codigo_conta_contabil = r.conta_desconto2
           AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
           AND r.desconto2 <> 0
        UNION ALL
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
       ) Mov,
       kavel_ger.grupo_empenho G,
       kavel_ger.empenho E,
       kavel_ger.objeto_custo o
 WHERE NVL(G.codigo_grupo_empenho,0) = decode(:grupo,0,NVL(G.codigo_grupo_empenho,0),:grupo)
   AND NVL(E.codigo_empenho,0) = decode(:empenho,0,NVL(E.codigo_empenho,0),:empenho)
   AND Mov.valor > 0
   AND G.codigo_grupo_empenho(+) = E.codigo_grupo_empenho
   AND Mov.codigo_objeto_custo = o.codigo_objeto_custo(+)
   AND E.codigo_empenho(+) = Mov.codigo_empenho
   AND e.tipo_classificacao IN ( :despesa, :receita, :tipo_custo, :ativo, :passivo )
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
 ORDER BY G.codigo_grupo_empenho, E.codigo_empenho, O.classificacao, Mov.codigo_objeto_custo, Mov.Data, Mov.documento,
          Mov.teste, Mov.chave, Mov.tipo, Mov.valor
       ) S
 GROUP BY S."CODIGO_GRUPO_EMPENHO", S."DESCRICAO_GRUPO", S."CODIGO_EMPENHO", S."DESCRICAO_EMPENHO", S."OBJETO_CUSTO") T
       LEFT JOIN kavel_ger.objeto_custo OC ON OC.codigo_objeto_custo = TO_NUMBER(SUBSTR(T."OBJETO_CUSTO", 1, INSTR(T."OBJETO_CUSTO", ' - ') - 1))
 ORDER BY T."CODIGO_GRUPO_EMPENHO" NULLS LAST, T."CODIGO_EMPENHO" NULLS LAST, OC.classificacao NULLS LAST, OC.codigo_objeto_custo NULLS LAST