#include "data/shared_routines_sql.h"

namespace shared_sql {

// Oracle first, SQLite second, PostgreSQL third. The SQLite stand-in keeps the host's package state in the
// session table temp.dm_session and the work table's lists in temp.clausula_in (each connection its own), and
// converts the text of DADOS as Oracle does with the session's national
// settings: to_number and to_date read the module's separators and short date format. On PostgreSQL
// the package's functions are kavel.pkg_kavel_* (db/postgres.sql), the company lives in the session's
// setting and the lists in the session's temporary table pg_temp.clausula_in; kavel.to_number and
// kavel.to_date read the texts the module writes.

const db::Statement kNomeEmpresa = {
    "select RAZAO_SOCIAL NOME from KAVEL_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
    "select RAZAO_SOCIAL NOME from KAVEL_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
    "select RAZAO_SOCIAL NOME from KAVEL_FIS.EMPRESA WHERE Codigo_Empresa=CAST(:empresa AS numeric)",
};

const db::Statement kLogotipoEmpresa = {
    "SELECT LOGOTIPO FROM KAVEL_FIS.EMPRESA\n"
    " WHERE CODIGO_EMPRESA = KAVEL.PKG_KAVEL.GET_EMPRESA",
    "SELECT LOGOTIPO FROM KAVEL_FIS.EMPRESA\n"
    " WHERE CODIGO_EMPRESA = (SELECT empresa FROM temp.dm_session WHERE id = 1)",
    "SELECT LOGOTIPO FROM KAVEL_FIS.EMPRESA\n"
    " WHERE CODIGO_EMPRESA = kavel.pkg_kavel_get_empresa()",
};

const db::Statement kUsuarioBanco = {
    "select user \"USER\" from dual",
    "select usuario \"USER\" from temp.dm_session where id = 1",
    "select upper(session_user) \"USER\"",
};

const db::Statement kEmpresaAtual = {
    "select KAVEL.PKG_KAVEL.Get_Empresa EMPRESA from dual",
    "select (SELECT empresa FROM temp.dm_session WHERE id = 1) EMPRESA",
    "select kavel.pkg_kavel_get_empresa() EMPRESA",
};

// The server's clock; on the embedded engine the server is this machine, in its local time.
const db::Statement kDataHoraServidor = {
    "SELECT SYSDATE \"Data\" FROM DUAL",
    "SELECT datetime('now', 'localtime') \"Data\"",
    "SELECT localtimestamp(0) \"Data\"",
};

const db::Statement kDeleteClausulaIn = {
    "DELETE KAVEL.CLAUSULA_IN WHERE CHAVE = :Chave",
    "DELETE FROM temp.CLAUSULA_IN WHERE CHAVE = :Chave",
    "DELETE FROM pg_temp.CLAUSULA_IN WHERE CHAVE = CAST(:Chave AS numeric)",
};

const db::Statement kInsertClausulaInNumero = {
    "INSERT INTO KAVEL.CLAUSULA_IN ( CHAVE , \n"
    "NUMERO ) \n"
    "VALUES ( :CHAVE , :DADOS )",
    "INSERT INTO temp.CLAUSULA_IN ( CHAVE , \n"
    "NUMERO ) \n"
    "VALUES ( :CHAVE , to_number(:DADOS) )",
    "INSERT INTO pg_temp.CLAUSULA_IN ( CHAVE , \n"
    "NUMERO ) \n"
    "VALUES ( CAST(:CHAVE AS numeric) , kavel.to_number(CAST(:DADOS AS text)) )",
};

const db::Statement kInsertClausulaInData = {
    "INSERT INTO KAVEL.CLAUSULA_IN ( CHAVE , \n"
    "DATA )\n"
    "VALUES ( :CHAVE , :DADOS )",
    "INSERT INTO temp.CLAUSULA_IN ( CHAVE , \n"
    "DATA )\n"
    "VALUES ( :CHAVE , to_date(:DADOS) )",
    "INSERT INTO pg_temp.CLAUSULA_IN ( CHAVE , \n"
    "DATA )\n"
    "VALUES ( CAST(:CHAVE AS numeric) , kavel.to_date(CAST(:DADOS AS text)) )",
};

const db::Statement kInsertClausulaInCaracter = {
    "INSERT INTO KAVEL.CLAUSULA_IN ( CHAVE , \n"
    "CARACTER ) \n"
    "VALUES ( :CHAVE , :DADOS )",
    "INSERT INTO temp.CLAUSULA_IN ( CHAVE , \n"
    "CARACTER ) \n"
    "VALUES ( :CHAVE , :DADOS )",
    "INSERT INTO pg_temp.CLAUSULA_IN ( CHAVE , \n"
    "CARACTER ) \n"
    "VALUES ( CAST(:CHAVE AS numeric) , CAST(:DADOS AS text) )",
};

QStringList valorCampoLines(const QString& tabela, const QString& campo, const QString& campoChave,
                            const QString& condicao) {
    QStringList lines;
    lines << QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela +
                 QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1");
    if (!condicao.isEmpty()) lines << QStringLiteral("AND (") + condicao + QStringLiteral(")");
    return lines;
}

}  // namespace shared_sql
