#pragma once

namespace db {

enum class Dialect { SQLite, Oracle, Postgres };

// One statement the module runs, written once per engine: the Oracle text as the host's database
// takes it, the SQLite text of the embedded stand-in and the PostgreSQL text, each returning the same
// rows. A statement without a PostgreSQL text refuses to run there with a message that says so.
// sqliteChecks, where given, runs on SQLite before the statement: the embedded stand-in's tables are
// loosely typed, and it stops the statement (through dm_verifica_data) on a value the host's typed
// columns could not hold, which the statement's own conditions would otherwise pass over in silence.
// sqliteRows, where given, is the SQLite text's leading part: its common table expressions, the
// last of them named linhas, whose rows the text's final SELECT returns (with what it adds to each
// row) in order. Sums over the statement read linhas directly: on SQLite, a GROUP BY over it reads the
// tables once and keeps no row.
struct Statement {
    const char* oracle;
    const char* sqlite;
    const char* postgres = nullptr;
    const char* sqliteChecks = nullptr;
    const char* sqliteRows = nullptr;
};

}  // namespace db
