SELECT L.CODIGO_EMPRESA "Empresa",
       coalesce(date(L.DATA), L.DATA) "Data",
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
 ORDER BY L.CODIGO_GRUPO_EMPENHO NULLS LAST, L.CODIGO_EMPENHO NULLS LAST, L.CLASSIFICACAO NULLS LAST,
          L.CODIGO_OBJETO_CUSTO NULLS LAST, julianday(L.DATA) NULLS LAST, L.DOCUMENTO NULLS LAST,
          L.TESTE NULLS LAST, L.CHAVE NULLS LAST, L.TIPO NULLS LAST, L.VALOR NULLS LAST