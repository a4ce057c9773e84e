#pragma once

#include <QString>
#include <QVariant>

class QAbstractItemView;

namespace db {
class Query;
}

// How a search dialog opens: the list alone, or the list with the search bar.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The comparison part of a search condition. The value never enters the statement text: the text
// compares with the parameter search::kValueParam, which the caller binds to `valor` (Null stands
// for the empty text, which the server treats as Null).
struct TPredicado {
    QString texto;   // e.g. "LIKE :WordSearchValue "
    QVariant valor;  // e.g. "%ABC%"
};

// `operador` is one of "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>";
// `valor` is compared without its leading and trailing blanks and control characters. Any other
// operator is refused (it would be pasted into the statement).
TPredicado Predicado(const QString& operador, const QString& valor);

// Re-sorts the query behind a grid by the clicked column, alternating ascending and descending on
// repeated clicks of the same column; a grid not shown through ui::QueryModel is ignored. When the
// new order fails, shows "Erro no filtro!" and puts the previous text back.
void OrdenaPorTitulo(QAbstractItemView* grid, int column);

// The query text of the search dialogs: the caller's SELECT as a sub-query followed by two marker
// lines, so that a search replaces what lies between the markers and a new order what follows the
// second one.
namespace search {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
// The parameter through which the search value reaches the statement.
inline const QString kValueParam = QStringLiteral("WordSearchValue");

// How the search text meets the column: both in upper case, both in lower case, or as typed.
enum class CaseMode { Maiusculas, Minusculas, Identico };

// A name as a quoted identifier, double quotes inside doubled.
QString quoteName(const QString& name);

// Whether the query's database is a PostgreSQL server, which converts no value implicitly where
// Oracle does: a search then says so in its text.
bool onPostgres(const db::Query& query);
// A name the search writes without quotes, as the query's engine reads it as Oracle does.
QString unquotedName(const db::Query& query, const QString& name);

// Leading and trailing blanks and control characters removed, as the search compares its text.
QString trimText(const QString& text);

// Replaces the query's text with the frame: head, the caller's SQL as one line, tail, the two
// markers and, when orderField is not blank, "ORDER BY" the trimmed quoted field.
void writeFrame(db::Query& query, const QString& sql, const QString& orderField,
                const QString& head = QStringLiteral("SELECT * FROM ("),
                const QString& tail = QStringLiteral(")"));

// Replaces the previous search condition between the markers by one on the field and binds its
// value; the query is left closed. Throws when the text has no markers.
void replaceWhere(db::Query& query, const QString& fieldName, const QString& operador, const QString& text,
                  CaseMode mode);

// Replaces everything from the last ORDER BY marker on by an ascending order on the field; a text
// without the marker receives both markers first. The query is left closed.
void replaceOrderBy(db::Query& query, const QString& fieldName);

// How many rows an opened search result holds, counted no further than two. With two or more the
// query is put back on its first row; with one it stays on it.
enum class Matches { None, One, Several };
Matches countMatches(db::Query& query);

}  // namespace search
