#include "statements/statement_summary_query.h"

#include <QString>
#include <QStringList>

#include "platform/db/query.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"

namespace {

struct Engine {
    db::Dialect dialect;
    const char* order;  // the row's place in the statement's order
};

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString column(const char* name) {
    return QStringLiteral("S.") + quoted(QString::fromLatin1(name));
}

QString month(db::Dialect dialect) {
    switch (dialect) {
        case db::Dialect::Oracle:
            return QStringLiteral("TRUNC(S.\"DATA\", 'MM')");
        case db::Dialect::Postgres:
            return QStringLiteral("date_trunc('month', S.\"DATA\")");
        case db::Dialect::SQLite:
            break;
    }
    // The stored dates are ISO texts: the month is their first seven characters.
    return QStringLiteral("substr(S.\"DATA\", 1, 7) || '-01'");
}

QString sum(db::Dialect dialect, const char* name) {
    if (dialect == db::Dialect::SQLite)
        return QStringLiteral("dm_soma(%1, '%2')").arg(column(name), QString::fromLatin1(name));
    return QStringLiteral("SUM(%1)").arg(column(name));
}

// The expressions a level groups by. A group's and an account's description come with its code (the
// statement joins them by it): SQLite, which takes the columns an aggregate leaves ungrouped from one
// of the group's rows, sorts the rows by the code alone, which at a million rows takes a tenth off the
// summary's time.
QStringList groupedBy(SummaryLevel level, db::Dialect dialect) {
    const bool byCodeAlone = dialect == db::Dialect::SQLite;
    switch (level) {
        case SummaryLevel::Group:
            if (byCodeAlone) return {column("CODIGO_GRUPO_EMPENHO")};
            return {column("CODIGO_GRUPO_EMPENHO"), column("DESCRICAO_GRUPO")};
        case SummaryLevel::Account:
            if (byCodeAlone) return {column("CODIGO_EMPENHO")};
            return {column("CODIGO_EMPENHO"), column("DESCRICAO_EMPENHO")};
        case SummaryLevel::CostObject:
            return {column("OBJETO_CUSTO")};
        case SummaryLevel::Month:
            return {month(dialect)};
    }
    return {};
}

bool has(const std::vector<SummaryLevel>& levels, SummaryLevel level) {
    for (SummaryLevel l : levels)
        if (l == level) return true;
    return false;
}

// The statement without its final ORDER BY (the last one outside parentheses, quotes and comments):
// the order of the rows summed changes no sum, and sorting every row is most of what a statement
// costs the engines that do not drop a sub-query's order themselves.
QString withoutFinalOrder(const QString& text) {
    int depth = 0, last = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int close = text.indexOf(c, i + 1);
            i = close < 0 ? text.size() : close;
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            const int close = text.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? text.size() : close + 1;
        } else if (text.mid(i, 2) == QLatin1String("--")) {
            const int close = text.indexOf(QLatin1Char('\n'), i);
            i = close < 0 ? text.size() : close;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 &&
                   text.mid(i, 8).compare(QLatin1String("ORDER BY"), Qt::CaseInsensitive) == 0 &&
                   (i == 0 || text[i - 1].isSpace())) {
            last = i;
        }
    }
    return last < 0 ? text : text.left(last).trimmed();
}

// The cost object of a line by the code its text begins with ("code - description"), for its place
// in the statement's order: its classification, then its code, those without one last.
QString costObjectCode(db::Dialect dialect) {
    switch (dialect) {
        case db::Dialect::Oracle:
            return QStringLiteral(
                "TO_NUMBER(SUBSTR(T.\"OBJETO_CUSTO\", 1, INSTR(T.\"OBJETO_CUSTO\", ' - ') - 1))");
        case db::Dialect::Postgres:
            return QStringLiteral("CAST(split_part(T.\"OBJETO_CUSTO\", ' - ', 1) AS numeric)");
        case db::Dialect::SQLite:
            break;
    }
    return QStringLiteral("substr(T.\"OBJETO_CUSTO\", 1, instr(T.\"OBJETO_CUSTO\", ' - ') - 1)");
}

// The lines that carry their account's count of cost objects: the printed lines of accounts, by group,
// account and cost object (with a month besides, a cost object has a line per month, and its count would
// be its months').
bool countsCostObjects(const std::vector<SummaryLevel>& levels) {
    return has(levels, SummaryLevel::Group) && has(levels, SummaryLevel::Account) &&
           has(levels, SummaryLevel::CostObject) && !has(levels, SummaryLevel::Month);
}

// The rows summed, S: the statement's text where the engine plans its order away (Oracle, verbatim),
// its rows (linhas) where the SQLite text gives them apart, and otherwise the text without its order.
QString summedRows(const char* statement, const char* sqliteRows, db::Dialect dialect) {
    if (dialect == db::Dialect::Oracle) return QString::fromUtf8(statement);
    if (dialect == db::Dialect::SQLite && sqliteRows)
        return QString::fromUtf8(sqliteRows) + QStringLiteral("SELECT * FROM linhas");
    return withoutFinalOrder(QString::fromUtf8(statement));
}

// The date the rows show is read as a date where the statement's rows are read: the stand-in's loosely
// typed tables may hold something else, which must stop the sums as it stops the rows.
const char* const kDatesReadOnSqlite = "\n WHERE dm_verifica_data(S.\"DATA\", 'DATA', S.\"CHAVE\") IS NULL";

// The rows summed by group, account and cost object's code, for the lines of cost objects on SQLite.
// Sorting a million rows by the cost object's text costs the engine about a second more than sorting
// them by its code; but a line is a text, which rows of different codes may share (none, an empty code
// and 0 all print as "0 - NENHUM"), so these sums are summed again by text, a few hundred rows.
QString byCostObjectCode(const QString& rows) {
    QStringList select;
    for (const char* name : {"CODIGO_GRUPO_EMPENHO", "DESCRICAO_GRUPO", "CODIGO_EMPENHO", "DESCRICAO_EMPENHO",
                             "OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO"})
        select << column(name) + QLatin1Char(' ') + quoted(QString::fromLatin1(name));
    for (const char* name : {"VALOR_DEBITO", "VALOR_CREDITO", "VALOR"})
        select << sum(db::Dialect::SQLite, name) + QLatin1Char(' ') + quoted(QString::fromLatin1(name));
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n  FROM (\n") + rows + QStringLiteral("\n       ) S") +
           QLatin1String(kDatesReadOnSqlite) + QStringLiteral("\n GROUP BY ") +
           QStringList{column("CODIGO_GRUPO_EMPENHO"), column("CODIGO_EMPENHO"),
                       column("CODIGO_OBJETO_CUSTO")}
               .join(QStringLiteral(", "));
}

QByteArray summaryText(const char* statement, const char* sqliteRows, db::Dialect dialect,
                       const std::vector<SummaryLevel>& levels) {
    if (!statement) return {};
    const bool fromRows = dialect == db::Dialect::SQLite && sqliteRows;
    const bool byCodeFirst = fromRows && countsCostObjects(levels);
    auto levelField = [&](SummaryLevel level, const char* name) {
        return has(levels, level) ? column(name) : QStringLiteral("NULL");
    };
    const std::pair<const char*, QString> fields[] = {
        {"TESTE", QStringLiteral("NULL")},
        {"CHAVE", QStringLiteral("NULL")},
        {"CODIGO_GRUPO_EMPENHO", levelField(SummaryLevel::Group, "CODIGO_GRUPO_EMPENHO")},
        {"DESCRICAO_GRUPO", levelField(SummaryLevel::Group, "DESCRICAO_GRUPO")},
        {"CODIGO_EMPENHO", levelField(SummaryLevel::Account, "CODIGO_EMPENHO")},
        {"DESCRICAO_EMPENHO", levelField(SummaryLevel::Account, "DESCRICAO_EMPENHO")},
        {"CODIGO_EMPRESA", QStringLiteral("NULL")},
        {"DOCUMENTO", QStringLiteral("NULL")},
        {"DESCRICAO", QStringLiteral("NULL")},
        {"DATA", QStringLiteral("NULL")},
        {"TIPO", QStringLiteral("NULL")},
        {"VALOR_DEBITO", sum(dialect, "VALOR_DEBITO")},
        {"VALOR_CREDITO", sum(dialect, "VALOR_CREDITO")},
        {"VALOR", sum(dialect, "VALOR")},
        {"OBJETO_CUSTO", levelField(SummaryLevel::CostObject, "OBJETO_CUSTO")},
        // The statement gives the account's count on each of its rows. Summed by code first, a line
        // has a sum per code: its codes but none (the line without a cost object), added up over the
        // account's lines.
        {"QTDE_OBJCUSTO", !countsCostObjects(levels) ? QStringLiteral("NULL")
                          : byCodeFirst
                              ? QStringLiteral("SUM(COUNT(S.\"CODIGO_OBJETO_CUSTO\")) OVER (PARTITION BY "
                                               "S.\"CODIGO_GRUPO_EMPENHO\", S.\"CODIGO_EMPENHO\")")
                              : QStringLiteral("MAX(S.\"QTDE_OBJCUSTO\")")},
    };
    QStringList select;
    for (const auto& [name, expression] : fields)
        select << expression + QLatin1Char(' ') + quoted(QString::fromLatin1(name));
    if (has(levels, SummaryLevel::Month)) select << month(dialect) + QStringLiteral(" \"MES\"");

    // The lines in the statement's order: groups and accounts by code, cost objects by classification
    // and code, those without a value last; the months by date.
    const QString collate = dialect == db::Dialect::Postgres ? QStringLiteral(" COLLATE \"C\"") : QString();
    QStringList groups, order;
    for (SummaryLevel level : levels) {
        groups << groupedBy(level, dialect);
        switch (level) {
            case SummaryLevel::Group:
                order << QStringLiteral("T.\"CODIGO_GRUPO_EMPENHO\" NULLS LAST");
                break;
            case SummaryLevel::Account:
                order << QStringLiteral("T.\"CODIGO_EMPENHO\" NULLS LAST");
                break;
            case SummaryLevel::CostObject:
                order << QStringLiteral("OC.classificacao") + collate + QStringLiteral(" NULLS LAST")
                      << QStringLiteral("OC.codigo_objeto_custo NULLS LAST");
                break;
            case SummaryLevel::Month:
                order << QStringLiteral("T.\"MES\"");
                break;
        }
    }

    const QString rows = summedRows(statement, sqliteRows, dialect);
    QString text = QStringLiteral("SELECT ") + select.join(QStringLiteral(",\n       ")) +
                   QStringLiteral("\n  FROM (\n") + (byCodeFirst ? byCostObjectCode(rows) : rows) +
                   QStringLiteral("\n       ) S");
    if (dialect == db::Dialect::SQLite && !byCodeFirst) text += QLatin1String(kDatesReadOnSqlite);
    if (groups.isEmpty()) return text.toUtf8();
    text += QStringLiteral("\n GROUP BY ") + groups.join(QStringLiteral(", "));
    text = QStringLiteral("SELECT T.*\n  FROM (") + text + QStringLiteral(") T");
    if (has(levels, SummaryLevel::CostObject))
        text += QStringLiteral("\n       LEFT JOIN kavel_ger.objeto_custo OC ON OC.codigo_objeto_custo = ") +
                costObjectCode(dialect);
    text += QStringLiteral("\n ORDER BY ") + order.join(QStringLiteral(", "));
    return text.toUtf8();
}

}  // namespace

StatementSummaryQuery::StatementSummaryQuery(const db::Statement& statement, std::vector<SummaryLevel> levels)
    : levels_(std::move(levels)),
      oracle_(summaryText(statement.oracle, nullptr, db::Dialect::Oracle, levels_)),
      sqlite_(summaryText(statement.sqlite, statement.sqliteRows, db::Dialect::SQLite, levels_)),
      postgres_(summaryText(statement.postgres, nullptr, db::Dialect::Postgres, levels_)) {
    statement_.oracle = statement.oracle ? oracle_.constData() : nullptr;
    statement_.sqlite = statement.sqlite ? sqlite_.constData() : nullptr;
    statement_.postgres = statement.postgres ? postgres_.constData() : nullptr;
    statement_.sqliteChecks = statement.sqliteChecks;
}

void StatementSummaryQuery::setup(db::Query& query) const {
    query.setStatement(statement_);
    statement_row::declareFieldTypes(query);
    if (has(levels_, SummaryLevel::Month))
        query.setFieldTypeHint(QStringLiteral("MES"), db::FieldType::DateTime);
}

const StatementSummaryQuery& printedSummary(StatementKind kind, bool detalharConta) {
    using L = SummaryLevel;
    static const StatementSummaryQuery cashGroups(cashStatementQuery(), {L::Group});
    static const StatementSummaryQuery cashAccounts(cashStatementQuery(),
                                                    {L::Group, L::Account, L::CostObject});
    static const StatementSummaryQuery accrualGroups(accrualStatementQuery(), {L::Group});
    static const StatementSummaryQuery accrualAccounts(accrualStatementQuery(),
                                                       {L::Group, L::Account, L::CostObject});
    if (kind == StatementKind::Cash) return detalharConta ? cashAccounts : cashGroups;
    return detalharConta ? accrualAccounts : accrualGroups;
}
