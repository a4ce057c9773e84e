#pragma once

#include <QSqlDatabase>
#include <QString>

// The host's tables: on the SQLite stand-in a folder with main.db and one file per schema; on a
// PostgreSQL server one schema per Oracle schema.
namespace host_database {

// Creates the folder's files and every host table the module reads or writes (no rows). Tables that
// exist are left as they are.
void createSchema(const QString& folder);

// The schema script (db/schema.sql).
const char* schemaSql();

// Creates, on a PostgreSQL connection, the host's schemas, tables and the functions that stand in for
// the host's packages (db/postgres.sql). What exists is left as it is; functions are replaced.
void createPostgresSchema(const QSqlDatabase& connection);
const char* postgresSchemaSql();

}  // namespace host_database
