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
WITH RECURSIVE /*PRG#7678*/ objetos(codigo_objeto_custo) AS (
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
        /* bancário */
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
        UNION ALL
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
               kavel.dm_valor_rateado(p.acrescimo1, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P
               JOIN kavel_fin.titulo_pagar T ON T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = p.conta_acrescimo1
         WHERE p.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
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
               e.codigo_empenho,
               c.codigo_objeto_custo,
               kavel.dm_valor_rateado(p.acrescimo2, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P
               JOIN kavel_fin.titulo_pagar T ON T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = p.conta_acrescimo2
         WHERE p.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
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
               e.codigo_empenho,
               c.codigo_objeto_custo,
               kavel.dm_valor_rateado(p.desconto1, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P
               JOIN kavel_fin.titulo_pagar T ON T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = p.conta_desconto1
         WHERE p.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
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
               e.codigo_empenho,
               c.codigo_objeto_custo,
               kavel.dm_valor_rateado(p.desconto2, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P
               JOIN kavel_fin.titulo_pagar T ON T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = p.conta_desconto2
         WHERE p.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
           AND p.desconto2 <> 0
        UNION ALL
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
        UNION ALL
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
        UNION ALL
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
          FROM kavel_fin.recebimento_titulo R
               JOIN kavel_fin.titulo_receber T ON T.sequencial_titulo_receber = R.sequencial_titulo_receber
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = r.conta_acrescimo1
         WHERE r.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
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
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.acrescimo2
          FROM kavel_fin.recebimento_titulo R
               JOIN kavel_fin.titulo_receber T ON T.sequencial_titulo_receber = R.sequencial_titulo_receber
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = r.conta_acrescimo2
         WHERE r.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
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
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.desconto1
          FROM kavel_fin.recebimento_titulo R
               JOIN kavel_fin.titulo_receber T ON T.sequencial_titulo_receber = R.sequencial_titulo_receber
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = r.conta_desconto1
         WHERE r.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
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
               e.codigo_empenho,
               t.codigo_objeto_custo,
               R.desconto2
          FROM kavel_fin.recebimento_titulo R
               JOIN kavel_fin.titulo_receber T ON T.sequencial_titulo_receber = R.sequencial_titulo_receber
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
               JOIN kavel_ger.empenho e ON e.codigo_conta_contabil = r.conta_desconto2
         WHERE r.data BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
           AND ((CAST(:empresa AS numeric) = 0 AND T.codigo_empresa IS NOT NULL) OR T.codigo_empresa = CAST(:empresa AS numeric))
           AND r.desconto2 <> 0
        UNION ALL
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
       ) Mov
       LEFT JOIN kavel_ger.empenho E ON E.codigo_empenho = Mov.codigo_empenho
       JOIN kavel_ger.grupo_empenho G ON G.codigo_grupo_empenho = coalesce(E.codigo_grupo_empenho,0)
       LEFT JOIN kavel_ger.objeto_custo o ON o.codigo_objeto_custo = Mov.codigo_objeto_custo
 WHERE (CAST(:grupo AS numeric) = 0 OR coalesce(G.codigo_grupo_empenho,0) = CAST(:grupo AS numeric))
   AND (CAST(:empenho AS numeric) = 0 OR coalesce(E.codigo_empenho,0) = CAST(:empenho AS numeric))
   AND Mov.valor > 0
   AND E.codigo_empenho NOT IN (SELECT NUMERO FROM pg_temp.CLAUSULA_IN WHERE CHAVE = 2)
   AND e.tipo_classificacao IN ( CAST(:despesa AS text), CAST(:receita AS text), CAST(:tipo_custo AS text), CAST(:ativo AS text), CAST(:passivo AS text) )
   AND (   (    CAST(:CODIGO_OBJETO_CUSTO AS numeric) = 0
            AND (coalesce(Mov.codigo_objeto_custo,0) = 0 OR o.codigo_objeto_custo IS NOT NULL))
        OR coalesce(Mov.codigo_objeto_custo,0) IN (SELECT codigo_objeto_custo FROM objetos))
)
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
       ) S
 GROUP BY S."CODIGO_GRUPO_EMPENHO", S."DESCRICAO_GRUPO", S."CODIGO_EMPENHO", S."DESCRICAO_EMPENHO", S."OBJETO_CUSTO") T
       LEFT JOIN kavel_ger.objeto_custo OC ON OC.codigo_objeto_custo = CAST(split_part(T."OBJETO_CUSTO", ' - ', 1) AS numeric)
 ORDER BY T."CODIGO_GRUPO_EMPENHO" NULLS LAST, T."CODIGO_EMPENHO" NULLS LAST, OC.classificacao COLLATE "C" NULLS LAST, OC.codigo_objeto_custo NULLS LAST