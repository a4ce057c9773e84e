#pragma once

// The statements' texts as each engine takes them, built in from src/statements/sql/NAME.ENGINE.sql.
// On SQLite the cash and accrual statements and the accrual export are their rows (NAME_rows_sqlite)
// followed by their final SELECT.
namespace statement_sql {

extern const char cash_oracle[];
extern const char cash_rows_sqlite[];
extern const char cash_sqlite[];
extern const char cash_postgres[];
extern const char cash_sqlite_checks[];
extern const char accrual_oracle[];
extern const char accrual_rows_sqlite[];
extern const char accrual_sqlite[];
extern const char accrual_postgres[];
extern const char accrual_sqlite_checks[];
extern const char accrual_export_oracle[];
extern const char accrual_export_sqlite[];
extern const char accrual_export_postgres[];

}  // namespace statement_sql
