#pragma once

#include <QString>

// The host's tables on the SQLite stand-in: a folder with main.db and one file per schema.
namespace host_database {

// Creates the folder's files and every host table the module reads or writes (no rows). Tables that
// exist are left as they are.
void createSchema(const QString& folder);

// The schema script (db/schema.sql).
const char* schemaSql();

}  // namespace host_database
