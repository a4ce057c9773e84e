#pragma once

namespace db {

enum class Dialect { SQLite, Oracle, Postgres };

// One statement the module runs, written once per engine: the Oracle text as the host's database
// takes it, the SQLite text of the embedded stand-in and the PostgreSQL text, each returning the same
// rows. A statement without a PostgreSQL text refuses to run there with a message that says so.
struct Statement {
    const char* oracle;
    const char* sqlite;
    const char* postgres = nullptr;
};

}  // namespace db
