// The statements' texts as the module runs them, pinned byte for byte by the files in golden/: a
// change to a statement shows here as a difference of SQL. After an intended change,
// DM_UPDATE_GOLDEN=1 rewrites the files from what the module now runs (then read the git diff).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/db/statement.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"
#include "statements/statement_summary_query.h"

namespace {

struct PinnedText {
    std::string file;  // under golden/
    const char* text;
};

std::vector<PinnedText> pinnedTexts() {
    std::vector<PinnedText> texts;
    const std::pair<const char*, const db::Statement*> statements[] = {
        {"cash", &cashStatementQuery()},
        {"accrual", &accrualStatementQuery()},
        {"accrual-export", &accrualExportQuery()},
        // The sums the statements print where their movements are hidden.
        {"cash.summary-groups", &printedSummary(StatementKind::Cash, false).statement()},
        {"cash.summary-accounts", &printedSummary(StatementKind::Cash, true).statement()},
        {"accrual.summary-groups", &printedSummary(StatementKind::Accrual, false).statement()},
        {"accrual.summary-accounts", &printedSummary(StatementKind::Accrual, true).statement()}};
    for (const auto& [name, s] : statements) {
        for (const auto& [engine, text] : {std::pair{"oracle", s->oracle}, std::pair{"sqlite", s->sqlite},
                                           std::pair{"postgres", s->postgres}})
            texts.push_back({std::string(name) + "." + engine + ".sql", text});
    }
    // The checks of the stored values the statements read on SQLite; the export reads the accrual
    // statement's rows and checks what it checks.
    texts.push_back({"cash.sqlite-checks.sql", cashStatementQuery().sqliteChecks});
    texts.push_back({"accrual.sqlite-checks.sql", accrualStatementQuery().sqliteChecks});
    return texts;
}

QString goldenPath(const std::string& file) {
    return QStringLiteral(DM_SOURCE_DIR "/tests/statements/queries/golden/") + QString::fromStdString(file);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What diff -u says between the pinned text and the one the module runs.
QString differences(const QString& pinned, const QByteArray& actual) {
    QTemporaryDir dir;
    const QString running = dir.filePath(QStringLiteral("running.sql"));
    QFile f(running);
    if (!f.open(QIODevice::WriteOnly) || f.write(actual) != actual.size()) return QStringLiteral("(no diff)");
    f.close();
    QProcess diff;
    diff.start(QStringLiteral("diff"),
               {QStringLiteral("-u"), QStringLiteral("--label"), pinned, QStringLiteral("--label"),
                QStringLiteral("the module's text"), pinned, running});
    diff.waitForFinished();
    return QString::fromUtf8(diff.readAllStandardOutput());
}

TEST(StatementTexts, EachStatementRunsTheTextPinnedForItsEngine) {
    EXPECT_EQ(accrualExportQuery().sqliteChecks, accrualStatementQuery().sqliteChecks);
    const bool update = qEnvironmentVariableIntValue("DM_UPDATE_GOLDEN") == 1;
    for (const PinnedText& t : pinnedTexts()) {
        SCOPED_TRACE(t.file);
        ASSERT_NE(t.text, nullptr);
        const QByteArray running(t.text);
        const QString path = goldenPath(t.file);
        if (update) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            ASSERT_EQ(f.write(running), running.size());
            continue;
        }
        const QByteArray pinned = readAll(path);
        ASSERT_FALSE(pinned.isEmpty()) << path.toStdString() << " is missing: DM_UPDATE_GOLDEN=1 writes it";
        EXPECT_TRUE(running == pinned) << "the text run differs from " << t.file
                                       << " (DM_UPDATE_GOLDEN=1 rewrites it after an intended change):\n"
                                       << differences(path, running).toStdString();
    }
}

}  // namespace
