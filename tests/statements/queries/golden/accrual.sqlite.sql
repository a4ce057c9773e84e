WITH objetos(codigo_objeto_custo) AS (
SELECT OB.CODIGO_OBJETO_CUSTO
  FROM KAVEL_GER.OBJETO_CUSTO OB
 WHERE OB.CODIGO_OBJETO_CUSTO IN (SELECT NUMERO FROM temp.CLAUSULA_IN WHERE CHAVE = 1)
   AND :CODIGO_OBJETO_CUSTO = 1
UNION
SELECT OB.CODIGO_OBJETO_CUSTO
  FROM KAVEL_GER.OBJETO_CUSTO OB, objetos PAI
 WHERE OB.CODIGO_OBJETO_CUSTO_PAI = PAI.codigo_objeto_custo
   AND :INCLUIR_FILHOS = 'S'),
linhas AS (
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
         WHERE M.rowid IN (SELECT X.rowid
                             FROM kavel_fin.movimento_bancario X
                            WHERE X.data >= :data_inicial AND X.data < :data_final || '~'
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.movimento_bancario X
                            WHERE X.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data >= :data_inicial AND X.data < :data_final || '~')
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
        UNION ALL
        /* pagamento acrescimo 1 e 2, pagamento desconto 1 e 2 */
        SELECT 'P',
               t.sequencial_titulo_pagar,
               F.razao_social,
               K.tipo,
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta,
               c.codigo_objeto_custo,
               dm_valor_rateado(CASE K.parcela WHEN 0 THEN P.valor_bruto WHEN 1 THEN p.acrescimo1
                                               WHEN 2 THEN p.acrescimo2 WHEN 3 THEN p.desconto1
                                               ELSE p.desconto2 END, C.valor, T.valor) valor
          FROM kavel_fin.pagamento_titulo P
               CROSS JOIN kavel_fin.titulo_pagar T
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               CROSS JOIN (SELECT 1 parcela, 'D' tipo UNION ALL SELECT 2, 'D'
                           UNION ALL SELECT 3, 'C' UNION ALL SELECT 4, 'C') K
               LEFT JOIN kavel_fis.conta_contabil e
                      ON K.parcela > 0
                     AND e.codigo_conta_contabil = CASE K.parcela WHEN 1 THEN p.conta_acrescimo1
                                                                  WHEN 2 THEN p.conta_acrescimo2
                                                                  WHEN 3 THEN p.conta_desconto1
                                                                  ELSE p.conta_desconto2 END
         WHERE P.rowid IN (SELECT X.rowid
                             FROM kavel_fin.pagamento_titulo X
                            WHERE X.data >= :data_inicial AND X.data < :data_final || '~'
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.custo_titulo_pagar Y
                                  JOIN kavel_fin.pagamento_titulo X ON X.sequencial_titulo_pagar = Y.sequencial_titulo_pagar
                            WHERE Y.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data >= :data_inicial AND X.data < :data_final || '~')
           AND (p.data < :data_final OR julianday(p.data) <= julianday(:data_final))
           AND T.sequencial_titulo_pagar = P.sequencial_titulo_pagar
           AND CASE WHEN :empresa = 0 THEN T.codigo_empresa <> '' ELSE T.codigo_empresa = :empresa END
           AND (K.parcela = 0 OR CASE K.parcela WHEN 1 THEN p.acrescimo1 WHEN 2 THEN p.acrescimo2
                                                WHEN 3 THEN p.desconto1 ELSE p.desconto2 END <> 0)
           AND (K.parcela = 0 OR e.codigo_conta_contabil IS NOT NULL)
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
          FROM kavel_fin.titulo_pagar T
               LEFT JOIN kavel_fin.custo_titulo_pagar C ON C.sequencial_titulo_pagar = T.sequencial_titulo_pagar
               LEFT JOIN kavel_mat.fornecedor F ON F.codigo_fornecedor = T.codigo_fornecedor
         WHERE T.rowid IN (SELECT X.rowid
                             FROM kavel_fin.titulo_pagar X
                            WHERE X.data_emissao >= :data_inicial AND X.data_emissao < :data_final || '~'
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.custo_titulo_pagar Y
                                  JOIN kavel_fin.titulo_pagar X ON X.sequencial_titulo_pagar = Y.sequencial_titulo_pagar
                            WHERE Y.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data_emissao >= :data_inicial AND X.data_emissao < :data_final || '~')
           AND (t.data_emissao < :data_final OR julianday(t.data_emissao) <= julianday(:data_final))
           AND CASE WHEN :empresa = 0 THEN T.codigo_empresa <> '' ELSE T.codigo_empresa = :empresa END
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
          FROM kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
         WHERE T.rowid IN (SELECT X.rowid
                             FROM kavel_fin.titulo_receber X
                            WHERE X.data_emissao >= :data_inicial AND X.data_emissao < :data_final || '~'
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.titulo_receber X
                            WHERE X.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data_emissao >= :data_inicial AND X.data_emissao < :data_final || '~')
           AND (t.data_emissao < :data_final OR julianday(t.data_emissao) <= julianday(:data_final))
           AND CASE WHEN :empresa = 0 THEN T.codigo_empresa <> '' ELSE T.codigo_empresa = :empresa END
           AND t.origem <> 'O'
           AND NOT EXISTS (SELECT X.sequencial_titulo_receber
                             FROM kavel_fin.recebimento_fatura X
                            WHERE X.sequencial_titulo_receber = T.sequencial_titulo_receber
                              AND X.codigo_tipo_baixa = 19)
        UNION ALL
        /* recebimentos acrescimo 1 e 2, recebimento desconto 1 e 2 */
        SELECT 'R',
               t.sequencial_titulo_receber,
               C.razao_social,
               K.tipo,
               T.codigo_empresa,
               t.numero_titulo,
               t.data_baixa,
               e.conta,
               t.codigo_objeto_custo,
               CASE K.parcela WHEN 0 THEN R.Valor_bruto WHEN 1 THEN R.acrescimo1 WHEN 2 THEN R.acrescimo2
                              WHEN 3 THEN R.desconto1 ELSE R.desconto2 END
          FROM kavel_fin.recebimento_titulo R
               CROSS JOIN kavel_fin.titulo_receber T
               LEFT JOIN kavel_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
               CROSS JOIN (SELECT 1 parcela, 'C' tipo UNION ALL SELECT 2, 'C'
                           UNION ALL SELECT 3, 'D' UNION ALL SELECT 4, 'D') K
               LEFT JOIN kavel_fis.conta_contabil e
                      ON K.parcela > 0
                     AND e.codigo_conta_contabil = CASE K.parcela WHEN 1 THEN R.conta_acrescimo1
                                                                  WHEN 2 THEN R.conta_acrescimo2
                                                                  WHEN 3 THEN R.conta_desconto1
                                                                  ELSE R.conta_desconto2 END
         WHERE R.rowid IN (SELECT X.rowid
                             FROM kavel_fin.recebimento_titulo X
                            WHERE X.data >= :data_inicial AND X.data < :data_final || '~'
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.titulo_receber Y
                                  JOIN kavel_fin.recebimento_titulo X ON X.sequencial_titulo_receber = Y.sequencial_titulo_receber
                            WHERE Y.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data >= :data_inicial AND X.data < :data_final || '~')
           AND (r.data < :data_final OR julianday(r.data) <= julianday(:data_final))
           AND T.sequencial_titulo_receber = R.sequencial_titulo_receber
           AND CASE WHEN :empresa = 0 THEN T.codigo_empresa <> '' ELSE T.codigo_empresa = :empresa END
           AND (K.parcela = 0 OR CASE K.parcela WHEN 1 THEN R.acrescimo1 WHEN 2 THEN R.acrescimo2
                                                WHEN 3 THEN R.desconto1 ELSE R.desconto2 END <> 0)
           AND (K.parcela = 0 OR e.codigo_conta_contabil IS NOT NULL)
        UNION ALL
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
                            WHERE X.data >= :data_inicial AND X.data < :data_final || '~'
                              AND (:CODIGO_OBJETO_CUSTO = 0 OR 0 IN (SELECT codigo_objeto_custo FROM objetos))
                           UNION ALL
                           SELECT X.rowid
                             FROM kavel_fin.cheque_pre X
                            WHERE X.codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM objetos)
                              AND X.data >= :data_inicial AND X.data < :data_final || '~')
           AND (c.data < :data_final OR julianday(c.data) <= julianday(:data_final))
           AND CASE WHEN :empresa = 0 THEN C.codigo_empresa <> '' ELSE C.codigo_empresa = :empresa END
           AND NOT EXISTS (SELECT X.sequencial_cheque_pre
                             FROM kavel_fin.recebimento_cheque_fatura X
                            WHERE X.sequencial_cheque_pre = C.sequencial_cheque_pre
                              AND X.codigo_tipo_baixa = 19)
       ) Mov
       LEFT JOIN kavel_ger.empenho E ON E.codigo_empenho = Mov.codigo_empenho
       LEFT JOIN kavel_ger.grupo_empenho G ON G.codigo_grupo_empenho = E.codigo_grupo_empenho
       LEFT JOIN kavel_ger.objeto_custo o ON o.codigo_objeto_custo = Mov.codigo_objeto_custo
 WHERE (:grupo = 0 OR CASE WHEN G.codigo_grupo_empenho <> '' THEN G.codigo_grupo_empenho ELSE 0 END = :grupo)
   AND (:empenho = 0 OR CASE WHEN E.codigo_empenho <> '' THEN E.codigo_empenho ELSE 0 END = :empenho)
   AND Mov.valor > 0
   AND e.tipo_classificacao IN ( :despesa, :receita, :tipo_custo, :ativo, :passivo )
   AND (   (    :CODIGO_OBJETO_CUSTO = 0
            AND (CASE WHEN Mov.codigo_objeto_custo <> '' THEN Mov.codigo_objeto_custo ELSE 0 END = 0 OR o.codigo_objeto_custo IS NOT NULL))
        OR CASE WHEN Mov.codigo_objeto_custo <> '' THEN Mov.codigo_objeto_custo ELSE 0 END IN (SELECT codigo_objeto_custo FROM objetos))
)
SELECT /*PRG#7848*/ L.TESTE TESTE,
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
       CROSS JOIN (SELECT CODIGO_GRUPO_EMPENHO, CODIGO_EMPENHO, COUNT(CODIGO_OBJETO_CUSTO) QTDE_OBJCUSTO
                          FROM (SELECT DISTINCT CODIGO_GRUPO_EMPENHO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO FROM linhas)
                         GROUP BY CODIGO_GRUPO_EMPENHO, CODIGO_EMPENHO) Q
 WHERE Q.CODIGO_GRUPO_EMPENHO IS L.CODIGO_GRUPO_EMPENHO
   AND Q.CODIGO_EMPENHO IS L.CODIGO_EMPENHO
 ORDER BY L.CODIGO_GRUPO_EMPENHO NULLS LAST, L.CODIGO_EMPENHO NULLS LAST, L.CLASSIFICACAO NULLS LAST,
          L.CODIGO_OBJETO_CUSTO NULLS LAST, julianday(L.DATA) NULLS LAST, L.DOCUMENTO NULLS LAST,
          L.TESTE NULLS LAST, L.CHAVE NULLS LAST, L.TIPO NULLS LAST, L.VALOR NULLS LAST