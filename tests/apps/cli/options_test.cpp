#include <gtest/gtest.h>

#include "options.h"
#include "support/qt_print.h"

namespace {

QStringList args(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(CliOptions, DefaultsAreTheWindowsInitialState) {
    QString error;
    const auto o =
        parseCliOptions(args("cash --db d --from 01/01/2024 --to 31/01/2024 --pdf out.pdf"), &error);
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_EQ(o->statement, CliOptions::Statement::Cash);
    EXPECT_FALSE(o->company.has_value());
    EXPECT_EQ(o->classes, QStringList{QStringLiteral("D")});
    EXPECT_TRUE(o->detailAccount);
    EXPECT_TRUE(o->detailEntries);
    EXPECT_EQ(o->output, CliOptions::Output::Pdf);
    EXPECT_EQ(o->file, QStringLiteral("out.pdf"));
}

TEST(CliOptions, EveryFilterOption) {
    QString error;
    const auto o = parseCliOptions(
        args("cash --db d --from 01/01/2024 --to 31/01/2024 --company 0 --group 2 --account 201 "
             "--cost-objects 110,111 --include-children --skip-accounts 5,6 --classes R,D,C "
             "--detail-account no --detail-entries yes --language 3 --csv out.csv"),
        &error);
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_EQ(o->company, 0);
    EXPECT_EQ(o->group, 2);
    EXPECT_EQ(o->account, 201);
    EXPECT_EQ(o->costObjects, (QStringList{"110", "111"}));
    EXPECT_TRUE(o->includeChildren);
    EXPECT_EQ(o->skipAccounts, (QStringList{"5", "6"}));
    EXPECT_EQ(o->classes, (QStringList{"R", "D", "C"}));
    EXPECT_FALSE(o->detailAccount);
    EXPECT_EQ(o->language, 3);
    EXPECT_EQ(o->output, CliOptions::Output::Csv);
}

TEST(CliOptions, TheStatementAsTheReportsSpreadsheet) {
    QString error;
    const auto o = parseCliOptions(
        args("accrual --db d --from 01/01/2024 --to 31/01/2024 --report-xlsx relatorio.xlsx"), &error);
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_EQ(o->output, CliOptions::Output::ReportXlsx);
    EXPECT_EQ(o->file, QStringLiteral("relatorio.xlsx"));
    EXPECT_FALSE(parseCliOptions(
        args("cash --db d --from 01/01/2024 --to 31/01/2024 --xlsx a.xlsx --report-xlsx b.xlsx"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("--report-xlsx"))) << error.toStdString();
}

TEST(CliOptions, UsageErrorsAreRefusedWithAMessage) {
    const char* cases[] = {
        "",
        "balance --db d --from 01/01/2024 --to 31/01/2024 --pdf o",
        "cash --from 01/01/2024 --to 31/01/2024 --pdf o",
        "cash --db d --from 2024-01-01 --to 31/01/2024 --pdf o",
        "cash --db d --from 01/01/2024 --to 31/01/2024",
        "cash --db d --from 01/01/2024 --to 31/01/2024 --pdf o --csv c",
        "cash --db d --from 01/01/2024 --to 31/01/2024 --pdf o --classes X",
        "cash --db d --from 01/01/2024 --to 31/01/2024 --pdf o --detail-account maybe",
        "cash --db d --from 01/01/2024 --to 31/01/2024 --pdf o --language 4",
        "cash --db d --from 01/01/2024 --to 31/01/2024 --pdf o --company -1",
        "accrual --db d --from 01/01/2024 --to 31/01/2024 --pdf o --skip-accounts 1",
        "cash --db d --from 01/01/2024 --to 31/01/2024 --pdf",
        "cash --db d --from 01/01/2024 --to 31/01/2024 --pdf o --bogus 1",
    };
    for (const char* c : cases) {
        QString error;
        EXPECT_FALSE(parseCliOptions(args(c), &error)) << c;
        EXPECT_FALSE(error.isEmpty()) << c;
    }
}

}  // namespace
