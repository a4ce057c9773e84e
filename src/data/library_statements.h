#pragma once

#include "platform/db/statement.h"

// The statements of the data module and of the host-session attachment, each in the host
// database's Oracle text and in the SQLite text of the embedded stand-in.
namespace library_sql {

// Prefix of the role statement; the role password follows it.
extern const char* const kSetRoleOraclePrefix;
extern const db::Statement kSetRoleSqlite;  // SQLite has no roles: the session notes it
extern const db::Statement kSetNlsParameters;
extern const db::Statement kSetEmpresa;
extern const db::Statement kSelectSessionParameters;
extern const db::Statement kDeleteSessionParameters;

}  // namespace library_sql
