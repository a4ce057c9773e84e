#include "statements/cash_statement_query.h"

#include <QByteArray>
#include <QStringList>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "statements/statement_texts.h"

// The texts are src/statements/sql/cash.*.sql and, on SQLite, cash-rows.sqlite.sql before
// cash.sqlite.sql; sql/README.md says how the engines' texts differ.

const db::Statement& cashStatementQuery() {
    static const QByteArray sqlite =
        QByteArray(statement_sql::cash_rows_sqlite) + QByteArray(statement_sql::cash_sqlite);
    static const db::Statement statement = {statement_sql::cash_oracle, sqlite.constData(),
                                            statement_sql::cash_postgres, statement_sql::cash_sqlite_checks,
                                            statement_sql::cash_rows_sqlite};
    return statement;
}

void setupCashStatementQuery(db::Query& query) {
    query.setStatement(cashStatementQuery());
    statement_row::declareFieldTypes(query);
}

namespace statement_row {

namespace {

// The columns are expressions over a union: the engine cannot tell their types.
struct Column {
    const char* name;
    db::FieldType type;
};
constexpr Column kColumns[] = {
    {"TESTE", db::FieldType::String},
    {"CHAVE", db::FieldType::Integer},
    {"CODIGO_GRUPO_EMPENHO", db::FieldType::Integer},
    {"DESCRICAO_GRUPO", db::FieldType::String},
    {"CODIGO_EMPENHO", db::FieldType::Integer},
    {"DESCRICAO_EMPENHO", db::FieldType::String},
    {"CODIGO_EMPRESA", db::FieldType::Integer},
    {"DOCUMENTO", db::FieldType::String},
    {"DESCRICAO", db::FieldType::String},
    {"DATA", db::FieldType::DateTime},
    {"TIPO", db::FieldType::String},
    {"VALOR_DEBITO", db::FieldType::Float},
    {"VALOR_CREDITO", db::FieldType::Float},
    {"VALOR", db::FieldType::Float},
    {"OBJETO_CUSTO", db::FieldType::String},
    {"QTDE_OBJCUSTO", db::FieldType::Integer},
};

}  // namespace

const QStringList& fieldNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const Column& c : kColumns) list << QString::fromLatin1(c.name);
        return list;
    }();
    return names;
}

void declareFieldTypes(db::Query& query) {
    for (const Column& c : kColumns) query.setFieldTypeHint(QString::fromLatin1(c.name), c.type);
}

}  // namespace statement_row
