#include "statements/accrual_statement_query.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <utility>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "statements/cash_statement_query.h"
#include "statements/statement_texts.h"

// The texts are src/statements/sql/accrual.*.sql and accrual-export.*.sql, on SQLite each after
// accrual-rows.sqlite.sql; sql/README.md says how the engines' texts differ.

const db::Statement& accrualStatementQuery() {
    static const QByteArray sqlite =
        QByteArray(statement_sql::accrual_rows_sqlite) + QByteArray(statement_sql::accrual_sqlite);
    static const db::Statement statement = {
        statement_sql::accrual_oracle, sqlite.constData(), statement_sql::accrual_postgres,
        statement_sql::accrual_sqlite_checks, statement_sql::accrual_rows_sqlite};
    return statement;
}

void setupAccrualStatementQuery(db::Query& query) {
    query.setStatement(accrualStatementQuery());
    statement_row::declareFieldTypes(query);
}

const db::Statement& accrualExportQuery() {
    static const QByteArray sqlite =
        QByteArray(statement_sql::accrual_rows_sqlite) + QByteArray(statement_sql::accrual_export_sqlite);
    static const db::Statement statement = {statement_sql::accrual_export_oracle, sqlite.constData(),
                                            statement_sql::accrual_export_postgres,
                                            statement_sql::accrual_sqlite_checks};
    return statement;
}

void setupAccrualExportQuery(db::Query& query) {
    query.setStatement(accrualExportQuery());
    // The columns are expressions: declared, so the spreadsheet gets numbers as numbers and the date
    // as a date.
    const std::initializer_list<std::pair<const char*, db::FieldType>> types = {
        {"Empresa", db::FieldType::Integer},
        {"Data", db::FieldType::DateTime},
        {"Chave", db::FieldType::Integer},
        {"Documento", db::FieldType::String},
        {"Cód. Conta Contábil", db::FieldType::Integer},
        {"Detalhe Conta Contábil", db::FieldType::String},
        {"Objeto de Custos", db::FieldType::String},
        {"Descrição", db::FieldType::String},
        {"Valor Débito", db::FieldType::Float},
        {"Valor Crédito", db::FieldType::Float},
        {"Valor Total", db::FieldType::Float},
        {"Grupo", db::FieldType::String}};
    for (const auto& [name, type] : types) query.setFieldTypeHint(QString::fromUtf8(name), type);
}
