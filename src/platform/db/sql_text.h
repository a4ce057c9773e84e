#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// A statement text split for execution: the named parameters found outside literals, quoted names
// and comments, and the text with each of them replaced by a positional marker.
struct ParsedSql {
    QString positionalText;            // ":name" occurrences replaced by "?"
    std::vector<QString> occurrences;  // the parameter name of each "?", in text order
    QStringList uniqueNames;           // each name once, first spelling, in order of appearance
};

ParsedSql parseSql(const QString& text);

// Splits a script into its statements at top-level semicolons (outside literals and comments);
// empty statements are dropped.
QStringList splitStatements(const QString& text);

}  // namespace db
