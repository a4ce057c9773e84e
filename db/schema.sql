-- The host's tables the module reads or writes, for the SQLite stand-in of the host's database.
-- Each schema is a file of its own, attached under the schema's name. Columns are loosely typed as
-- the host's are: NUMBER, TEXT, DATE (ISO-8601 text) and BLOB; nothing beyond a key is required.

CREATE TABLE IF NOT EXISTS kavel.kavel_session (
    name TEXT, c_value TEXT, n_value NUMBER);
CREATE TABLE IF NOT EXISTS kavel.clausula_in (
    chave NUMBER, numero NUMBER, caracter TEXT, data DATE);
CREATE INDEX IF NOT EXISTS kavel.clausula_in_chave ON clausula_in (chave);
CREATE TABLE IF NOT EXISTS kavel.empresas_permitidas (
    codigo_empresa NUMBER PRIMARY KEY);

CREATE TABLE IF NOT EXISTS kavel_fis.empresa (
    codigo_empresa NUMBER PRIMARY KEY, razao_social TEXT, logotipo BLOB);
CREATE TABLE IF NOT EXISTS kavel_fis.conta_contabil (
    codigo_conta_contabil NUMBER PRIMARY KEY, conta NUMBER);
CREATE TABLE IF NOT EXISTS kavel_fis.inconsistencia_contabilizacao (
    codigo_empresa NUMBER, data DATE, chave NUMBER, especie TEXT, documento TEXT, descricao_erro TEXT);

CREATE TABLE IF NOT EXISTS kavel_ger.grupo_empenho (
    codigo_grupo_empenho NUMBER PRIMARY KEY, descricao TEXT);
CREATE TABLE IF NOT EXISTS kavel_ger.empenho (
    codigo_empenho NUMBER PRIMARY KEY, descricao TEXT, codigo_grupo_empenho NUMBER, ativo NUMBER,
    tipo_empenho_financeiro NUMBER, tipo_classificacao TEXT, codigo_conta_contabil NUMBER);
CREATE INDEX IF NOT EXISTS kavel_ger.empenho_conta_contabil ON empenho (codigo_conta_contabil);
CREATE TABLE IF NOT EXISTS kavel_ger.objeto_custo (
    codigo_objeto_custo NUMBER PRIMARY KEY, descricao TEXT, codigo_objeto_custo_pai NUMBER,
    classificacao TEXT, ativo NUMBER);
CREATE INDEX IF NOT EXISTS kavel_ger.objeto_custo_pai ON objeto_custo (codigo_objeto_custo_pai);

CREATE TABLE IF NOT EXISTS kavel_mat.fornecedor (
    codigo_fornecedor NUMBER PRIMARY KEY, razao_social TEXT);

CREATE TABLE IF NOT EXISTS kavel_fin.cliente (
    codigo_cliente NUMBER PRIMARY KEY, razao_social TEXT);
CREATE TABLE IF NOT EXISTS kavel_fin.especie_movimento (
    codigo_especie_movimento NUMBER PRIMARY KEY, tipo TEXT);
CREATE TABLE IF NOT EXISTS kavel_fin.historico_bancario (
    codigo_historico_bancario NUMBER PRIMARY KEY, descricao TEXT, transferencia NUMBER,
    transferencia_automatica NUMBER, gera_movimento_contrapartida NUMBER);
CREATE TABLE IF NOT EXISTS kavel_fin.movimento_bancario (
    sequencial_movimento_bancario NUMBER PRIMARY KEY, data DATE, codigo_especie_movimento NUMBER,
    codigo_historico NUMBER, codigo_empresa NUMBER, id_movimento_contrapartida NUMBER, documento TEXT,
    codigo_empenho NUMBER, codigo_objeto_custo NUMBER, valor NUMBER);
CREATE INDEX IF NOT EXISTS kavel_fin.movimento_bancario_data_sequencial ON movimento_bancario (data, sequencial_movimento_bancario);
CREATE INDEX IF NOT EXISTS kavel_fin.movimento_bancario_objeto ON movimento_bancario (codigo_objeto_custo, data);
CREATE TABLE IF NOT EXISTS kavel_fin.titulo_pagar (
    sequencial_titulo_pagar NUMBER PRIMARY KEY, codigo_fornecedor NUMBER, codigo_empresa NUMBER,
    numero_titulo TEXT, data_emissao DATE, data_baixa DATE, valor NUMBER, origem TEXT);
CREATE INDEX IF NOT EXISTS kavel_fin.titulo_pagar_emissao ON titulo_pagar (data_emissao);
CREATE TABLE IF NOT EXISTS kavel_fin.custo_titulo_pagar (
    sequencial_titulo_pagar NUMBER, codigo_empenho NUMBER, codigo_objeto_custo NUMBER, valor NUMBER);
CREATE INDEX IF NOT EXISTS kavel_fin.custo_titulo_pagar_titulo ON custo_titulo_pagar (sequencial_titulo_pagar);
CREATE INDEX IF NOT EXISTS kavel_fin.custo_titulo_pagar_objeto ON custo_titulo_pagar (codigo_objeto_custo);
CREATE TABLE IF NOT EXISTS kavel_fin.pagamento_titulo (
    sequencial_titulo_pagar NUMBER, data DATE, valor_bruto NUMBER, acrescimo1 NUMBER, acrescimo2 NUMBER,
    desconto1 NUMBER, desconto2 NUMBER, conta_acrescimo1 NUMBER, conta_acrescimo2 NUMBER,
    conta_desconto1 NUMBER, conta_desconto2 NUMBER, sequencial_movimento_bancario NUMBER);
CREATE INDEX IF NOT EXISTS kavel_fin.pagamento_titulo_data ON pagamento_titulo (data);
CREATE INDEX IF NOT EXISTS kavel_fin.pagamento_titulo_titulo ON pagamento_titulo (sequencial_titulo_pagar, data);
CREATE INDEX IF NOT EXISTS kavel_fin.pagamento_titulo_movimento ON pagamento_titulo (sequencial_movimento_bancario);
CREATE TABLE IF NOT EXISTS kavel_fin.pagamento_fatura (
    sequencial_titulo_pagar NUMBER, codigo_tipo_baixa NUMBER);
CREATE INDEX IF NOT EXISTS kavel_fin.pagamento_fatura_titulo ON pagamento_fatura (sequencial_titulo_pagar);
CREATE TABLE IF NOT EXISTS kavel_fin.titulo_receber (
    sequencial_titulo_receber NUMBER PRIMARY KEY, codigo_cliente NUMBER, codigo_empresa NUMBER,
    numero_titulo TEXT, data_emissao DATE, data_baixa DATE, codigo_empenho NUMBER,
    codigo_objeto_custo NUMBER, valor NUMBER, origem TEXT);
CREATE INDEX IF NOT EXISTS kavel_fin.titulo_receber_emissao ON titulo_receber (data_emissao);
CREATE INDEX IF NOT EXISTS kavel_fin.titulo_receber_objeto ON titulo_receber (codigo_objeto_custo, data_emissao);
CREATE TABLE IF NOT EXISTS kavel_fin.recebimento_titulo (
    sequencial_titulo_receber NUMBER, data DATE, valor_bruto NUMBER, acrescimo1 NUMBER, acrescimo2 NUMBER,
    desconto1 NUMBER, desconto2 NUMBER, conta_acrescimo1 NUMBER, conta_acrescimo2 NUMBER,
    conta_desconto1 NUMBER, conta_desconto2 NUMBER, sequencial_movimento_bancario NUMBER);
CREATE INDEX IF NOT EXISTS kavel_fin.recebimento_titulo_data ON recebimento_titulo (data);
CREATE INDEX IF NOT EXISTS kavel_fin.recebimento_titulo_titulo ON recebimento_titulo (sequencial_titulo_receber, data);
CREATE INDEX IF NOT EXISTS kavel_fin.recebimento_titulo_movimento ON recebimento_titulo (sequencial_movimento_bancario);
CREATE TABLE IF NOT EXISTS kavel_fin.recebimento_fatura (
    sequencial_titulo_receber NUMBER, codigo_tipo_baixa NUMBER);
CREATE INDEX IF NOT EXISTS kavel_fin.recebimento_fatura_titulo ON recebimento_fatura (sequencial_titulo_receber);
CREATE TABLE IF NOT EXISTS kavel_fin.cheque_pre (
    sequencial_cheque_pre NUMBER PRIMARY KEY, codigo_cliente NUMBER, codigo_empresa NUMBER,
    numero_cheque NUMBER, data DATE, data_baixa DATE, codigo_empenho NUMBER, codigo_objeto_custo NUMBER,
    valor NUMBER);
CREATE INDEX IF NOT EXISTS kavel_fin.cheque_pre_data ON cheque_pre (data);
CREATE INDEX IF NOT EXISTS kavel_fin.cheque_pre_objeto ON cheque_pre (codigo_objeto_custo, data);
CREATE TABLE IF NOT EXISTS kavel_fin.movimento_cheque_pre (
    sequencial_cheque_pre NUMBER, sequencial_movimento_bancario NUMBER, valor_liquido NUMBER);
CREATE INDEX IF NOT EXISTS kavel_fin.movimento_cheque_pre_movimento ON movimento_cheque_pre (sequencial_movimento_bancario);
CREATE INDEX IF NOT EXISTS kavel_fin.movimento_cheque_pre_cheque ON movimento_cheque_pre (sequencial_cheque_pre);
CREATE TABLE IF NOT EXISTS kavel_fin.recebimento_cheque_fatura (
    sequencial_cheque_pre NUMBER, codigo_tipo_baixa NUMBER);
CREATE INDEX IF NOT EXISTS kavel_fin.recebimento_cheque_fatura_cheque ON recebimento_cheque_fatura (sequencial_cheque_pre);
