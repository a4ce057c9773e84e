#include "errors/error_statements.h"

// The accounting package's state, the inconsistencies a posting left pending in the session, is a
// TEMP table on the embedded engine and a temporary table on PostgreSQL (whose package procedures are
// functions of the schema, db/postgres.sql): per connection, as a database session is.
#define DM_PENDING_INCONSISTENCIES                                                                    \
    "CREATE TEMP TABLE IF NOT EXISTS pkg_inconsistencia_contabil (codigo_empresa NUMBER, data DATE, " \
    "chave NUMBER, especie TEXT, documento TEXT, descricao_erro TEXT);\n"

namespace error_sql {

const db::Statement kMensagemErro = {
    "select kavel.pkg_erro.mensagem_erro(:1) mensagem from dual",
    "select kavel_mensagem_erro(:1) mensagem",
    "select kavel.pkg_erro_mensagem_erro(CAST(:1 AS text)) mensagem",
};

// The host's blocks are three (and four) texts joined without a separator.
const db::Statement kGravaInconsistencia = {
    "BEGIN"
    "  KAVEL_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;",
    DM_PENDING_INCONSISTENCIES
    "INSERT INTO kavel_fis.inconsistencia_contabilizacao\n"
    "  (codigo_empresa, data, chave, especie, documento, descricao_erro)\n"
    "SELECT codigo_empresa, data, chave, especie, documento, descricao_erro\n"
    "  FROM temp.pkg_inconsistencia_contabil;\n"
    "DELETE FROM temp.pkg_inconsistencia_contabil",
    "SELECT kavel_fis.pkg_inconsistencia_contabil_grava_inconsistencia()",
};

const db::Statement kZeraInconsistencia = {
    "BEGIN"
    "  KAVEL_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE KAVEL_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;",
    DM_PENDING_INCONSISTENCIES
    "DELETE FROM temp.pkg_inconsistencia_contabil;\n"
    "DELETE FROM kavel_fis.inconsistencia_contabilizacao",
    "SELECT kavel_fis.pkg_inconsistencia_contabil_zera_inconsistencia();\n"
    "DELETE FROM kavel_fis.inconsistencia_contabilizacao",
};

}  // namespace error_sql
