#include "statements/statement_month_sums.h"

#include <string>

#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "statements/statement_texts.h"

namespace {

enum class Engine { Oracle, SQLite, Postgres };

// The year and month of the movement's date, and an amount as a whole count of ten-thousandths,
// in each engine's words. The SQLite stand-in keeps dates as ISO text; its amounts are summed as
// integers, which it adds exactly.
struct Words {
    const char* year;
    const char* month;
    const char* debit;
    const char* credit;
};
constexpr Words kWords[] = {
    {"EXTRACT(YEAR FROM S.\"DATA\")", "EXTRACT(MONTH FROM S.\"DATA\")",
     "SUM(ROUND(S.\"VALOR_DEBITO\" * 10000))", "SUM(ROUND(S.\"VALOR_CREDITO\" * 10000))"},
    {"CAST(substr(S.\"DATA\", 1, 4) AS INTEGER)", "CAST(substr(S.\"DATA\", 6, 2) AS INTEGER)",
     "SUM(CAST(round(S.\"VALOR_DEBITO\" * 10000) AS INTEGER))",
     "SUM(CAST(round(S.\"VALOR_CREDITO\" * 10000) AS INTEGER))"},
    {"CAST(EXTRACT(YEAR FROM S.\"DATA\") AS INTEGER)", "CAST(EXTRACT(MONTH FROM S.\"DATA\") AS INTEGER)",
     "CAST(SUM(ROUND(CAST(S.\"VALOR_DEBITO\" AS numeric) * 10000)) AS TEXT)",
     "CAST(SUM(ROUND(CAST(S.\"VALOR_CREDITO\" AS numeric) * 10000)) AS TEXT)"},
};

std::string wrap(const char* statement, Engine engine, bool byAccount) {
    const Words& w = kWords[static_cast<int>(engine)];
    const std::string keys = byAccount ? "S.\"CODIGO_GRUPO_EMPENHO\", S.\"DESCRICAO_GRUPO\", "
                                         "S.\"CODIGO_EMPENHO\", S.\"DESCRICAO_EMPENHO\""
                                       : "S.\"CODIGO_GRUPO_EMPENHO\", S.\"DESCRICAO_GRUPO\"";
    const std::string accountColumns =
        byAccount ? "" : ", NULL \"CODIGO_EMPENHO\", NULL \"DESCRICAO_EMPENHO\"";
    return std::string("SELECT ") + keys + accountColumns + ",\n       " + w.year + " \"ANO\", " + w.month +
           " \"MES\",\n       " + w.debit + " \"DEBITO\", " + w.credit + " \"CREDITO\"\n  FROM (\n" +
           statement + "\n) S\n GROUP BY " + keys + ", " + w.year + ", " + w.month;
}

struct Texts {
    std::string oracle, sqlite, postgres;
    db::Statement statement;
    Texts(const char* oracleText, const char* sqliteText, const char* postgresText, const char* checks,
          bool byAccount)
        : oracle(wrap(oracleText, Engine::Oracle, byAccount)),
          sqlite(wrap(sqliteText, Engine::SQLite, byAccount)),
          postgres(wrap(postgresText, Engine::Postgres, byAccount)),
          statement{oracle.c_str(), sqlite.c_str(), postgres.c_str(), checks} {}
};

report::Money tenThousandths(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    bool ok = false;
    const qint64 whole = v.toString().toLongLong(&ok);
    if (ok) return report::Money::fromRaw(whole);
    // A figure beyond 64 bits, or an engine that gives the sum as a number with a fraction.
    const double d = v.toDouble(&ok);
    if (!ok) throw core::DatabaseError(QStringLiteral("Resumo: soma inválida \"%1\".").arg(v.toString()));
    return report::Money::fromDouble(d / 10000);
}

}  // namespace

const db::Statement& statementMonthSumsQuery(StatementKind kind, bool byAccount) {
    static const Texts cashGroups(statement_sql::cash_oracle, statement_sql::cash_sqlite,
                                  statement_sql::cash_postgres, statement_sql::cash_sqlite_checks, false);
    static const Texts cashAccounts(statement_sql::cash_oracle, statement_sql::cash_sqlite,
                                    statement_sql::cash_postgres, statement_sql::cash_sqlite_checks, true);
    static const Texts accrualGroups(statement_sql::accrual_oracle, statement_sql::accrual_sqlite,
                                     statement_sql::accrual_postgres, statement_sql::accrual_sqlite_checks,
                                     false);
    static const Texts accrualAccounts(statement_sql::accrual_oracle, statement_sql::accrual_sqlite,
                                       statement_sql::accrual_postgres, statement_sql::accrual_sqlite_checks,
                                       true);
    if (kind == StatementKind::Cash) return byAccount ? cashAccounts.statement : cashGroups.statement;
    return byAccount ? accrualAccounts.statement : accrualGroups.statement;
}

std::vector<MonthSum> readMonthSums(db::Query& query) {
    query.setFieldTypeHint(QStringLiteral("CODIGO_GRUPO_EMPENHO"), db::FieldType::Integer);
    query.setFieldTypeHint(QStringLiteral("CODIGO_EMPENHO"), db::FieldType::Integer);
    query.setFieldTypeHint(QStringLiteral("DESCRICAO_GRUPO"), db::FieldType::String);
    query.setFieldTypeHint(QStringLiteral("DESCRICAO_EMPENHO"), db::FieldType::String);
    query.setFieldTypeHint(QStringLiteral("ANO"), db::FieldType::Integer);
    query.setFieldTypeHint(QStringLiteral("MES"), db::FieldType::Integer);
    query.setUniDirectional(true);
    query.open();
    struct Closing {
        db::Query& q;
        ~Closing() {
            try {
                q.close();
            } catch (...) {
            }
        }
    } closing{query};
    const int group = query.fieldIndex(QStringLiteral("CODIGO_GRUPO_EMPENHO"));
    const int groupTitle = query.fieldIndex(QStringLiteral("DESCRICAO_GRUPO"));
    const int account = query.fieldIndex(QStringLiteral("CODIGO_EMPENHO"));
    const int accountTitle = query.fieldIndex(QStringLiteral("DESCRICAO_EMPENHO"));
    const int year = query.fieldIndex(QStringLiteral("ANO"));
    const int month = query.fieldIndex(QStringLiteral("MES"));
    const int debit = query.fieldIndex(QStringLiteral("DEBITO"));
    const int credit = query.fieldIndex(QStringLiteral("CREDITO"));
    std::vector<MonthSum> sums;
    for (; !query.eof(); query.next()) {
        MonthSum m;
        m.group = query.value(group);
        m.groupTitle = query.value(groupTitle).toString();
        m.account = query.value(account);
        m.accountTitle = query.value(accountTitle).toString();
        m.year = query.value(year).toInt();
        m.month = query.value(month).toInt();
        if (m.month < 1 || m.month > 12)
            throw core::DatabaseError(QStringLiteral("Resumo: mês inválido %1/%2.").arg(m.month).arg(m.year));
        m.debit = tenThousandths(query.value(debit));
        m.credit = tenThousandths(query.value(credit));
        sums.push_back(std::move(m));
    }
    return sums;
}
