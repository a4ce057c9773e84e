#include "data/library_statements.h"

namespace library_sql {

const char* const kSetRoleOraclePrefix = "SET ROLE KAVEL_USER IDENTIFIED BY ";

const db::Statement kSetRoleSqlite = {
    "SET ROLE KAVEL_USER IDENTIFIED BY ",
    "UPDATE temp.dm_session SET papel = 'KAVEL_USER' WHERE id = 1",
    "SELECT kavel.set_papel('KAVEL_USER')",
};

const db::Statement kSetNlsParameters = {
    "BEGIN KAVEL.SET_NLS_PARAMETERS; END;",
    "SELECT 1",
    "SELECT kavel.set_nls_parameters()",
};

const db::Statement kSetEmpresa = {
    "BEGIN KAVEL.PKG_KAVEL.SET_EMPRESA(:empresa); END;",
    "UPDATE temp.dm_session SET empresa = :empresa WHERE id = 1",
    "SELECT kavel.pkg_kavel_set_empresa(CAST(:empresa AS numeric))",
};

const db::Statement kSelectSessionParameters = {
    "select * from kavel.kavel_session where name like '*BDE*%' order by n_value",
    "select * from kavel.kavel_session where name like '*BDE*%' order by n_value",
    "select * from kavel.kavel_session where name like '*BDE*%' order by n_value",
};

const db::Statement kDeleteSessionParameters = {
    "delete kavel.kavel_session where name like '*BDE*%'",
    "delete from kavel.kavel_session where name like '*BDE*%'",
    "delete from kavel.kavel_session where name like '*BDE*%'",
};

}  // namespace library_sql
