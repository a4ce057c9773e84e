/*
 * Scans SQL text from left to right, either to turn named parameters into positional markers or to
 * cut a script at semicolons. At each position both scanners ask one helper whether a literal,
 * quoted name or comment starts there and jump past it whole, so a colon or semicolon inside has
 * no effect. No state outlives a call, and the SQL itself is not validated.
 */
#include "platform/db/sql_text.h"

namespace db {

namespace {
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Calls onCode for each stretch of text outside literals and comments; returns the position after
// the skipped construct starting at i, or i when none starts there.
int skipQuotedOrComment(const QString& s, int i) {
    const int n = s.size();
    const QChar c = s.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        int j = i + 1;
        while (j < n) {
            if (s.at(j) == c) {
                if (j + 1 < n && s.at(j + 1) == c) {
                    j += 2;  // doubled quote inside the literal
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // An unterminated literal runs to the end of the text.
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
        int j = s.indexOf(QLatin1Char('\n'), i);
        // The newline stays outside the comment, so the caller handles it as ordinary text.
        return j < 0 ? n : j;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
        int j = s.indexOf(QStringLiteral("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    return i;
}
}  // namespace

ParsedSql parseSql(const QString& text) {
    ParsedSql out;
    const int n = text.size();
    out.positionalText.reserve(n);
    int i = 0;
    while (i < n) {
        const int skipped = skipQuotedOrComment(text, i);
        if (skipped != i) {
            out.positionalText += QStringView(text).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = text.at(i);
        // In "a::b" neither colon starts a parameter: the first has no name character after it,
        // the second follows a colon.
        if (c == QLatin1Char(':') && i + 1 < n && isNameChar(text.at(i + 1)) &&
            !(i > 0 && text.at(i - 1) == QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && isNameChar(text.at(j))) ++j;
            const QString name = text.mid(i + 1, j - i - 1);
            out.occurrences.push_back(name);
            bool known = false;
            // Names match without regard to case: ":id + :ID" gives two occurrences but one unique
            // name, "id".
            for (const QString& u : out.uniqueNames) {
                if (u.compare(name, Qt::CaseInsensitive) == 0) {
                    known = true;
                    break;
                }
            }
            if (!known) out.uniqueNames << name;
            out.positionalText += QLatin1Char('?');
            i = j;
            continue;
        }
        out.positionalText += c;
        ++i;
    }
    return out;
}

QStringList splitStatements(const QString& text) {
    QStringList out;
    const int n = text.size();
    int start = 0;
    int i = 0;
    while (i < n) {
        const int skipped = skipQuotedOrComment(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (text.at(i) == QLatin1Char(';')) {
            const QString part = text.mid(start, i - start).trimmed();
            if (!part.isEmpty()) out << part;
            // Moves on even when the part was empty, so "a;;b" gives "a" and "b".
            start = i + 1;
        }
        ++i;
    }
    // The last statement needs no closing semicolon.
    const QString rest = text.mid(start).trimmed();
    if (!rest.isEmpty()) out << rest;
    return out;
}

}  // namespace db
