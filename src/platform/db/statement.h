#pragma once

namespace db {

enum class Dialect { SQLite, Oracle };

// One statement the module runs, written once per engine: the Oracle text as the host's database
// takes it, and the SQLite text of the embedded stand-in, which returns the same rows.
struct Statement {
    const char* oracle;
    const char* sqlite;
};

}  // namespace db
