// The named-parameter parser of statement texts, and the script splitter.
#include "fuzz_support.h"
#include "platform/db/sql_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql = fuzz::text(data, size);
    const db::ParsedSql parsed = db::parseSql(sql);

    for (const QString& name : parsed.occurrences) {
        FUZZ_CHECK(!name.isEmpty(), sql);
        bool listed = false;
        for (const QString& unique : parsed.uniqueNames)
            listed = listed || unique.compare(name, Qt::CaseInsensitive) == 0;
        FUZZ_CHECK(listed, name);
    }
    for (qsizetype i = 0; i < parsed.uniqueNames.size(); ++i)
        for (qsizetype j = i + 1; j < parsed.uniqueNames.size(); ++j)
            FUZZ_CHECK(parsed.uniqueNames[i].compare(parsed.uniqueNames[j], Qt::CaseInsensitive) != 0, sql);

    // Without a "?" of its own, putting each name back where its marker stands gives the text again.
    if (!sql.contains(QLatin1Char('?'))) {
        QString rebuilt;
        size_t next = 0;
        for (const QChar c : parsed.positionalText) {
            if (c == QLatin1Char('?')) {
                FUZZ_CHECK(next < parsed.occurrences.size(), sql);
                rebuilt += QLatin1Char(':') + parsed.occurrences[next++];
            } else {
                rebuilt += c;
            }
        }
        FUZZ_CHECK(next == parsed.occurrences.size(), sql);
        FUZZ_CHECK(rebuilt == sql, sql + QStringLiteral("\n-> ") + rebuilt);
    }

    for (const QString& statement : db::splitStatements(sql)) {
        FUZZ_CHECK(!statement.isEmpty(), sql);
        FUZZ_CHECK(statement == statement.trimmed(), statement);
    }
    return 0;
}
