-- The host's tables the module reads or writes, on a PostgreSQL server, with the functions that stand
-- in for what the host's Oracle database keeps in packages. One schema per Oracle schema, so table
-- names keep their qualifiers. Columns are typed as the host's are: numeric (amounts are decimal and
-- the server rounds them), text, timestamp (Oracle's DATE: a date and a time of day) and bytea; nothing
-- beyond a key is required. Running the script again changes nothing.

CREATE SCHEMA IF NOT EXISTS kavel;
CREATE SCHEMA IF NOT EXISTS kavel_fin;
CREATE SCHEMA IF NOT EXISTS kavel_ger;
CREATE SCHEMA IF NOT EXISTS kavel_fis;
CREATE SCHEMA IF NOT EXISTS kavel_mat;

CREATE TABLE IF NOT EXISTS kavel.kavel_session (
    name text, c_value text, n_value numeric);
-- The host's own work table; the module writes its lists into the session's temporary clausula_in.
CREATE TABLE IF NOT EXISTS kavel.clausula_in (
    chave numeric, numero numeric, caracter text, data timestamp);
CREATE TABLE IF NOT EXISTS kavel.empresas_permitidas (
    codigo_empresa numeric PRIMARY KEY);

CREATE TABLE IF NOT EXISTS kavel_fis.empresa (
    codigo_empresa numeric PRIMARY KEY, razao_social text, logotipo bytea);
CREATE TABLE IF NOT EXISTS kavel_fis.conta_contabil (
    codigo_conta_contabil numeric PRIMARY KEY, conta numeric);
CREATE TABLE IF NOT EXISTS kavel_fis.inconsistencia_contabilizacao (
    codigo_empresa numeric, data timestamp, chave numeric, especie text, documento text, descricao_erro text);

CREATE TABLE IF NOT EXISTS kavel_ger.grupo_empenho (
    codigo_grupo_empenho numeric PRIMARY KEY, descricao text);
CREATE TABLE IF NOT EXISTS kavel_ger.empenho (
    codigo_empenho numeric PRIMARY KEY, descricao text, codigo_grupo_empenho numeric, ativo numeric,
    tipo_empenho_financeiro numeric, tipo_classificacao text, codigo_conta_contabil numeric);
CREATE INDEX IF NOT EXISTS empenho_conta_contabil ON kavel_ger.empenho (codigo_conta_contabil);
CREATE TABLE IF NOT EXISTS kavel_ger.objeto_custo (
    codigo_objeto_custo numeric PRIMARY KEY, descricao text, codigo_objeto_custo_pai numeric,
    classificacao text, ativo numeric);
CREATE INDEX IF NOT EXISTS objeto_custo_pai ON kavel_ger.objeto_custo (codigo_objeto_custo_pai);

CREATE TABLE IF NOT EXISTS kavel_mat.fornecedor (
    codigo_fornecedor numeric PRIMARY KEY, razao_social text);

CREATE TABLE IF NOT EXISTS kavel_fin.cliente (
    codigo_cliente numeric PRIMARY KEY, razao_social text);
CREATE TABLE IF NOT EXISTS kavel_fin.especie_movimento (
    codigo_especie_movimento numeric PRIMARY KEY, tipo text);
CREATE TABLE IF NOT EXISTS kavel_fin.historico_bancario (
    codigo_historico_bancario numeric PRIMARY KEY, descricao text, transferencia numeric,
    transferencia_automatica numeric, gera_movimento_contrapartida numeric);
CREATE TABLE IF NOT EXISTS kavel_fin.movimento_bancario (
    sequencial_movimento_bancario numeric PRIMARY KEY, data timestamp, codigo_especie_movimento numeric,
    codigo_historico numeric, codigo_empresa numeric, id_movimento_contrapartida numeric, documento text,
    codigo_empenho numeric, codigo_objeto_custo numeric, valor numeric);
CREATE INDEX IF NOT EXISTS movimento_bancario_data ON kavel_fin.movimento_bancario (data);
CREATE INDEX IF NOT EXISTS movimento_bancario_objeto ON kavel_fin.movimento_bancario (codigo_objeto_custo, data);
CREATE TABLE IF NOT EXISTS kavel_fin.titulo_pagar (
    sequencial_titulo_pagar numeric PRIMARY KEY, codigo_fornecedor numeric, codigo_empresa numeric,
    numero_titulo text, data_emissao timestamp, data_baixa timestamp, valor numeric, origem text);
CREATE INDEX IF NOT EXISTS titulo_pagar_emissao ON kavel_fin.titulo_pagar (data_emissao);
CREATE TABLE IF NOT EXISTS kavel_fin.custo_titulo_pagar (
    sequencial_titulo_pagar numeric, codigo_empenho numeric, codigo_objeto_custo numeric, valor numeric);
CREATE INDEX IF NOT EXISTS custo_titulo_pagar_titulo ON kavel_fin.custo_titulo_pagar (sequencial_titulo_pagar);
CREATE INDEX IF NOT EXISTS custo_titulo_pagar_objeto ON kavel_fin.custo_titulo_pagar (codigo_objeto_custo);
CREATE TABLE IF NOT EXISTS kavel_fin.pagamento_titulo (
    sequencial_titulo_pagar numeric, data timestamp, valor_bruto numeric, acrescimo1 numeric,
    acrescimo2 numeric, desconto1 numeric, desconto2 numeric, conta_acrescimo1 numeric,
    conta_acrescimo2 numeric, conta_desconto1 numeric, conta_desconto2 numeric,
    sequencial_movimento_bancario numeric);
CREATE INDEX IF NOT EXISTS pagamento_titulo_data ON kavel_fin.pagamento_titulo (data);
CREATE INDEX IF NOT EXISTS pagamento_titulo_titulo ON kavel_fin.pagamento_titulo (sequencial_titulo_pagar, data);
CREATE INDEX IF NOT EXISTS pagamento_titulo_movimento ON kavel_fin.pagamento_titulo (sequencial_movimento_bancario);
CREATE TABLE IF NOT EXISTS kavel_fin.pagamento_fatura (
    sequencial_titulo_pagar numeric, codigo_tipo_baixa numeric);
CREATE INDEX IF NOT EXISTS pagamento_fatura_titulo ON kavel_fin.pagamento_fatura (sequencial_titulo_pagar);
CREATE TABLE IF NOT EXISTS kavel_fin.titulo_receber (
    sequencial_titulo_receber numeric PRIMARY KEY, codigo_cliente numeric, codigo_empresa numeric,
    numero_titulo text, data_emissao timestamp, data_baixa timestamp, codigo_empenho numeric,
    codigo_objeto_custo numeric, valor numeric, origem text);
CREATE INDEX IF NOT EXISTS titulo_receber_emissao ON kavel_fin.titulo_receber (data_emissao);
CREATE INDEX IF NOT EXISTS titulo_receber_objeto ON kavel_fin.titulo_receber (codigo_objeto_custo, data_emissao);
CREATE TABLE IF NOT EXISTS kavel_fin.recebimento_titulo (
    sequencial_titulo_receber numeric, data timestamp, valor_bruto numeric, acrescimo1 numeric,
    acrescimo2 numeric, desconto1 numeric, desconto2 numeric, conta_acrescimo1 numeric,
    conta_acrescimo2 numeric, conta_desconto1 numeric, conta_desconto2 numeric,
    sequencial_movimento_bancario numeric);
CREATE INDEX IF NOT EXISTS recebimento_titulo_data ON kavel_fin.recebimento_titulo (data);
CREATE INDEX IF NOT EXISTS recebimento_titulo_titulo ON kavel_fin.recebimento_titulo (sequencial_titulo_receber, data);
CREATE INDEX IF NOT EXISTS recebimento_titulo_movimento ON kavel_fin.recebimento_titulo (sequencial_movimento_bancario);
CREATE TABLE IF NOT EXISTS kavel_fin.recebimento_fatura (
    sequencial_titulo_receber numeric, codigo_tipo_baixa numeric);
CREATE INDEX IF NOT EXISTS recebimento_fatura_titulo ON kavel_fin.recebimento_fatura (sequencial_titulo_receber);
CREATE TABLE IF NOT EXISTS kavel_fin.cheque_pre (
    sequencial_cheque_pre numeric PRIMARY KEY, codigo_cliente numeric, codigo_empresa numeric,
    numero_cheque numeric, data timestamp, data_baixa timestamp, codigo_empenho numeric,
    codigo_objeto_custo numeric, valor numeric);
CREATE INDEX IF NOT EXISTS cheque_pre_data ON kavel_fin.cheque_pre (data);
CREATE INDEX IF NOT EXISTS cheque_pre_objeto ON kavel_fin.cheque_pre (codigo_objeto_custo);
CREATE TABLE IF NOT EXISTS kavel_fin.movimento_cheque_pre (
    sequencial_cheque_pre numeric, sequencial_movimento_bancario numeric, valor_liquido numeric);
CREATE INDEX IF NOT EXISTS movimento_cheque_pre_movimento ON kavel_fin.movimento_cheque_pre (sequencial_movimento_bancario);
CREATE INDEX IF NOT EXISTS movimento_cheque_pre_cheque ON kavel_fin.movimento_cheque_pre (sequencial_cheque_pre);
CREATE TABLE IF NOT EXISTS kavel_fin.recebimento_cheque_fatura (
    sequencial_cheque_pre numeric, codigo_tipo_baixa numeric);
CREATE INDEX IF NOT EXISTS recebimento_cheque_fatura_cheque ON kavel_fin.recebimento_cheque_fatura (sequencial_cheque_pre);

-- ---- What Oracle keeps in packages and functions ----

-- Oracle's NVL and DECODE, for SQL written as for Oracle: an empty text is Null there.
CREATE OR REPLACE FUNCTION kavel.nvl(valor anycompatible, outro anycompatible) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN valor IS NULL OR valor::text = '''' THEN outro ELSE valor END';
CREATE OR REPLACE FUNCTION kavel.decode(valor anycompatible, busca anycompatible, resultado anycompatible,
                                        senao anycompatible DEFAULT NULL) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN valor IS NOT DISTINCT FROM busca THEN resultado ELSE senao END';

-- KAVEL.PKG_KAVEL.SET_EMPRESA and GET_EMPRESA: the session's current company, per session.
CREATE OR REPLACE FUNCTION kavel.pkg_kavel_set_empresa(empresa numeric) RETURNS void
    LANGUAGE sql AS 'SELECT set_config(''kavel.empresa'', empresa::text, false)';
CREATE OR REPLACE FUNCTION kavel.pkg_kavel_get_empresa() RETURNS numeric
    LANGUAGE sql STABLE AS 'SELECT NULLIF(current_setting(''kavel.empresa'', true), '''')::numeric';

-- KAVEL.SET_NLS_PARAMETERS: the module sends dates and numbers as text in its own formats, which the
-- conversions below read; nothing to set.
CREATE OR REPLACE FUNCTION kavel.set_nls_parameters() RETURNS void LANGUAGE sql AS 'SELECT';

-- The role the module's session takes (SET ROLE KAVEL_USER on Oracle), kept as the session's state.
CREATE OR REPLACE FUNCTION kavel.set_papel(papel text) RETURNS void
    LANGUAGE sql AS 'SELECT set_config(''kavel.papel'', papel, false)';

-- Oracle's TO_NUMBER and TO_DATE of the texts the module writes with its national settings: a number
-- with a point or a comma before its decimals, no thousands separator; a date dd/mm/yyyy, optionally
-- with a blank and the time hh:mm:ss. An empty text is Null.
CREATE OR REPLACE FUNCTION kavel.to_number(texto text) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS 'SELECT replace(NULLIF(btrim(texto), ''''), '','', ''.'')::numeric';
CREATE OR REPLACE FUNCTION kavel.to_date(texto text) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN NULLIF(btrim(texto), '') IS NULL THEN NULL
            WHEN btrim(texto) ~ ' ' THEN to_timestamp(btrim(texto), 'DD/MM/YYYY HH24:MI:SS')::timestamp
            ELSE to_timestamp(btrim(texto), 'DD/MM/YYYY')::timestamp END
$$;

-- kavel.pkg_erro.mensagem_erro: the text a user reads for a failure. The server's words around a
-- message ("ERROR:  ", the SQLSTATE code, the CONTEXT of the call) go; a user error raised by the
-- database ("ORA-2xxxx: text") is shown as its text alone; any other message as it is.
CREATE OR REPLACE FUNCTION kavel.pkg_erro_mensagem_erro(mensagem text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    texto text := mensagem;
BEGIN
    IF texto IS NULL THEN
        RETURN NULL;
    END IF;
    texto := regexp_replace(texto, '^(ERROR|ERRO|FATAL):\s+', '');
    texto := regexp_replace(texto, '\s*\([0-9A-Z]{5}\)\s*$', '');
    -- Where in the server's code it was raised is no news to a user.
    texto := regexp_replace(texto, '\nCONTEXT:.*$', '');
    IF texto ~ '^ORA-2[0-9]{4}:' THEN
        texto := btrim(substr(texto, position(':' IN texto) + 1));
        texto := regexp_replace(texto, '\n(ORA-|DETAIL:|HINT:).*$', '');
    END IF;
    RETURN texto;
END
$$;

-- RAISE_APPLICATION_ERROR: lets the host's SQL fail with a message of its own.
CREATE OR REPLACE FUNCTION kavel.raise_application_error(codigo integer, mensagem text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'ORA%: %', codigo, mensagem;
END
$$;

-- The statements' share of an amount over a payable title's cost allocation:
-- ROUND(valor * decode(parte, NULL, 1, (((parte*100) / todo)/100)), 2), computed exactly: the product
-- over the title's value rounded half away from zero to the cent. A title of value 0 with an
-- allocation fails with division by zero, as on Oracle. One expression, so the planner inlines it.
CREATE OR REPLACE FUNCTION kavel.dm_valor_rateado(valor numeric, parte numeric, todo numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN valor IS NULL THEN NULL
            WHEN parte IS NULL THEN round(valor, 2)
            WHEN todo IS NULL THEN NULL
            ELSE round((div(valor * parte * 100, todo)
                        + CASE WHEN 2 * abs(valor * parte * 100 - div(valor * parte * 100, todo) * todo) >= abs(todo)
                               THEN sign(valor * parte) * sign(todo) ELSE 0 END) / 100, 2)
       END
$$;

-- KAVEL_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies a posting left pending in the session
-- (its temporary table) are recorded, or dropped.
CREATE OR REPLACE FUNCTION kavel_fis.pkg_inconsistencia_contabil_pendentes() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF to_regclass('pg_temp.pkg_inconsistencia_contabil') IS NULL THEN
        CREATE TEMPORARY TABLE pkg_inconsistencia_contabil (codigo_empresa numeric, data timestamp,
            chave numeric, especie text, documento text, descricao_erro text);
    END IF;
END
$$;
CREATE OR REPLACE FUNCTION kavel_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM kavel_fis.pkg_inconsistencia_contabil_pendentes();
    INSERT INTO kavel_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM pg_temp.pkg_inconsistencia_contabil;
    DELETE FROM pg_temp.pkg_inconsistencia_contabil;
END
$$;
CREATE OR REPLACE FUNCTION kavel_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM kavel_fis.pkg_inconsistencia_contabil_pendentes();
    DELETE FROM pg_temp.pkg_inconsistencia_contabil;
END
$$;
