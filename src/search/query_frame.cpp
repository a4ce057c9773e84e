/*
 * Builds and rewrites the SQL text behind the search dialogs. writeFrame wraps a SELECT and ends
 * it with two marker lines; replaceWhere and replaceOrderBy later find those lines and swap what
 * belongs to them, with Predicado supplying the comparison and its bound value. Once the caller
 * has opened the query, countMatches tells how the search went. OrdenaPorTitulo does not use the
 * markers: it cuts the text at its keywords, reopens the query itself and returns to the old text
 * on failure.
 */
#include "search/query_frame.h"

#include <QAbstractItemView>
#include <vector>

#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/query_model.h"
#include "search/search_window.h"

namespace {

// Searches from the end so that a marker inside the caller's own SELECT, which stands earlier in
// the frame, does not win. Returns -1 when no line has it.
int lastLineContaining(const db::Query& query, const QString& marker) {
    for (int i = query.sql().count() - 1; i >= 0; --i)
        if (query.sql().at(i).contains(marker)) return i;
    return -1;
}

// Writes saved values back by parameter name; a name the new text no longer has is skipped.
void restoreParams(db::Query& query, const std::vector<db::Param>& saved) {
    for (const db::Param& p : saved)
        if (db::Param* mine = query.findParam(p.name())) *mine = p;
}

}  // namespace

// The wildcards go into the value, not into the text: "Contendo" with " silva " gives %silva%,
// "Iniciado" gives silva%. An empty text gives %% or %, which matches any text but Null.
TPredicado Predicado(const QString& operador, const QString& valor) {
    static const QStringList comparisons = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    const QString v = search::trimText(valor);
    const QString like = QStringLiteral("LIKE :") + search::kValueParam + QLatin1Char(' ');
    if (operador == QLatin1String("Contendo"))
        return {like, QString(QLatin1Char('%') + v + QLatin1Char('%'))};
    if (operador == QLatin1String("Iniciado")) return {like, QString(v + QLatin1Char('%'))};
    if (operador == QLatin1String("Finalizado")) return {like, QString(QLatin1Char('%') + v)};
    if (!comparisons.contains(operador))
        throw core::Exception(QStringLiteral("Unknown search operator \"%1\"").arg(operador));
    // The empty text compares as Null, as on the host's server, so that "=" finds no row.
    return {operador + QStringLiteral(" :") + search::kValueParam + QLatin1Char(' '),
            v.isEmpty() ? QVariant() : QVariant(v)};
}

void OrdenaPorTitulo(QAbstractItemView* grid, int column) {
    auto* model = grid ? qobject_cast<ui::QueryModel*>(grid->model()) : nullptr;
    if (!model) return;
    db::Query& query = *model->query();
    const QString quoted = search::quoteName(model->fieldName(column));
    search::WaitCursor wait;

    const QString s = query.sql().text() + QLatin1Char('\n');
    const std::vector<db::Param> params = query.params();
    // From a position to the end, less the final line break.
    const auto rest = [&s](int from) {
        return from < s.size() - 1 ? s.mid(from, s.size() - 1 - from) : QString();
    };
    // Each keyword is skipped with one separator: 5 + 1 characters for "where", 8 + 1 for "order
    // by". In "select * from t where a = 1 order by b" they stand at 16 and 28, so the condition
    // starts at 22 and the order at 37.
    const int where = s.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const int orderBy = s.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    QString head = s;
    QString condition;
    QString order;
    if (where >= 0) {
        head = s.left(where);
        const int from = where + 6;
        condition = orderBy >= 0 ? (orderBy > from ? s.mid(from, orderBy - from) : QString()) : rest(from);
    } else if (orderBy >= 0) {
        head = s.left(orderBy);
    }
    if (orderBy >= 0) order = rest(orderBy + 9);

    QString text = head;
    if (!condition.trimmed().isEmpty()) text += QStringLiteral(" where ") + condition.trimmed();
    // The direction is remembered in the text itself: the first click on a column writes ASC with
    // its comment, the next finds that exact phrase and writes DESC, and the one after no longer
    // finds it and writes ASC again.
    const bool ascending = s.contains(
        QStringLiteral(" order by ") + quoted + QStringLiteral(" ASC /* ORDER ASC */"), Qt::CaseInsensitive);
    const QString direction =
        ascending ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */");
    if (order != quoted) text += QStringLiteral(" order by ") + quoted + direction;

    query.sql().setText(text);
    restoreParams(query, params);
    query.close();
    try {
        query.open();
    } catch (const core::Exception&) {
        ui::dialogs().message(DM_TR("TF_PesquisaGlobal", "Erro no filtro!").text(), ui::MsgType::Error,
                              ui::mbOK);
        // The old text and its parameter values come back together and the query is reopened
        // before the Abort, so the grid is not left on a closed query.
        query.sql().setText(s);
        restoreParams(query, params);
        query.open();
        throw core::Abort();
    }
}

namespace search {

bool onPostgres(const db::Query& query) {
    db::Database* database = db::Session::defaultSession().findDatabase(query.databaseName());
    return database && database->dialect() == db::Dialect::Postgres;
}

QString unquotedName(const db::Query& query, const QString& name) {
    if (!onPostgres(query)) return name;
    // Oracle reads a name without quotes in upper case, PostgreSQL in lower case: the column the
    // rows have under that name is named as the server spells it; another is named as Oracle reads it.
    const int field = query.fieldIndex(name);
    return quoteName(field >= 0 ? query.field(field).name() : name.toUpper());
}

// A"B becomes "A""B", so a quote inside a name cannot end the identifier early.
QString quoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Cuts characters up to U+0020, tabs and line breaks included, but keeps a no-break space, which
// QString::trimmed would remove. A text of blanks alone gives an empty one.
QString trimText(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ') ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ') --end;
    return text.mid(begin, end - begin);
}

void writeFrame(db::Query& query, const QString& sql, const QString& orderField, const QString& head,
                const QString& tail) {
    query.close();
    db::SqlLines& lines = query.sql();
    lines.clear();
    lines.add(head);
    lines.add(sql);
    // PostgreSQL names every sub-query in FROM.
    lines.add(onPostgres(query) && tail.trimmed() == QLatin1String(")") ? QStringLiteral(") pesquisa")
                                                                        : tail);
    lines.add(kWhereMarker);
    lines.add(kOrderByMarker);
    if (!orderField.trimmed().isEmpty())
        lines.add(QStringLiteral("ORDER BY ") + quoteName(orderField.trimmed()));
}

void replaceWhere(db::Query& query, const QString& fieldName, const QString& operador, const QString& text,
                  CaseMode mode) {
    const int where = lastLineContaining(query, kWhereMarker);
    const int orderBy = lastLineContaining(query, kOrderByMarker);
    if (where < 0 || orderBy < where)
        throw core::Exception(QStringLiteral("The search query has lost its marker lines"));

    // Oracle reads a number as its text where text is asked for (in UPPER, LOWER and LIKE); on
    // PostgreSQL the column is made text for them, and compares as itself otherwise. With no field
    // to search (a list of more columns than the grid shows) the condition compares the empty text.
    const bool asText =
        onPostgres(query) && (mode != CaseMode::Identico ||
                              Predicado(operador, QString()).texto.startsWith(QLatin1String("LIKE")));
    const QString name = fieldName.isEmpty() ? QStringLiteral("''") : quoteName(fieldName);
    const QString column = asText ? QStringLiteral("CAST(%1 AS text)").arg(name) : name;
    QString value;
    QString expression;
    switch (mode) {
        case CaseMode::Maiusculas:
            value = text.toUpper();
            expression = QStringLiteral("Upper(") + column + QLatin1Char(')');
            break;
        case CaseMode::Minusculas:
            value = text.toLower();
            expression = QStringLiteral("Lower(") + column + QLatin1Char(')');
            break;
        case CaseMode::Identico:
            value = text;
            expression = column;
            break;
    }
    // Evaluated before the lines are touched, so an unknown operator throws while the old text is
    // still whole.
    const TPredicado predicado = Predicado(operador, value);

    db::SqlLines& lines = query.sql();
    for (int i = 0; i < orderBy - where; ++i) lines.removeAt(where);
    lines.insert(where, kWhereMarker);
    lines.insert(where + 1, QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + predicado.texto);
    db::Param& param = query.paramByName(kValueParam);
    if (!predicado.valor.isValid())
        param.clear();
    else
        param.setAsString(predicado.valor.toString());
}

// The search condition stands before the ORDER BY marker and so survives a new sort.
void replaceOrderBy(db::Query& query, const QString& fieldName) {
    db::SqlLines& lines = query.sql();
    const int orderBy = lastLineContaining(query, kOrderByMarker);
    if (orderBy >= 0) {
        while (lines.count() > orderBy) lines.removeAt(lines.count() - 1);
    } else {
        lines.add(kWhereMarker);
    }
    lines.add(kOrderByMarker);
    lines.add(QStringLiteral("ORDER BY ") + quoteName(fieldName));
}

Matches countMatches(db::Query& query) {
    if (query.isEmpty()) return Matches::None;
    query.first();
    int seen = 0;
    while (!query.eof()) {
        if (++seen == 2) {
            query.first();
            return Matches::Several;
        }
        query.next();
    }
    // next() has moved past the only row, so the query must return to it before a caller reads it.
    query.first();
    return Matches::One;
}

}  // namespace search
