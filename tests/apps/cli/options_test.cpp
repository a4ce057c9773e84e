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

TEST(CliOptions, TheSummaryGoesWithThePdfTheReportsSpreadsheetAndThePrinter) {
    const char* period = "cash --db d --from 01/01/2024 --to 31/01/2024 ";
    const std::pair<const char*, bool> cases[] = {
        {"--pdf o.pdf", true},  {"--report-xlsx r.xlsx", true}, {"--print", true},
        {"--csv o.csv", false}, {"--xlsx o.xlsx", false},
    };
    for (const auto& [output, accepted] : cases) {
        QString error;
        const auto o =
            parseCliOptions(args((QByteArray(period) + output + " --summary").constData()), &error);
        EXPECT_EQ(static_cast<bool>(o), accepted) << output;
        if (o) {
            EXPECT_TRUE(o->summary) << output;
        } else {
            EXPECT_TRUE(error.contains(QStringLiteral("--summary"))) << error.toStdString();
        }
        const auto without = parseCliOptions(args((QByteArray(period) + output).constData()), &error);
        ASSERT_TRUE(without) << output;
        EXPECT_FALSE(without->summary);
    }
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

// An option's value is the argument after it, whatever it is: an empty one or one that is itself an
// option is refused with the option named, and a word the parser does not know is named as unknown
// wherever it stands. Each case is a whole command line (an empty text is an argument of its own).
TEST(CliOptions, AMissingEmptyOrOptionLikeValueAndAnUnknownOptionAreNamed) {
    const QStringList period = {"--db", "d", "--from", "01/01/2024", "--to", "31/01/2024"};
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        // Found by the cli_options fuzz target: it wrote "./.xlsx".
        {QStringList{"accrual"} + period + QStringList{"--xlsx", ""},
         "--xlsx pede um valor, mas recebeu um texto vazio"},
        {QStringList{"cash"} + period + QStringList{"--csv", "--force"},
         "--csv pede um valor, mas recebeu a opção --force"},
        {QStringList{"cash"} + period + QStringList{"--pdf", "o", "--frobnicate"},
         "opção desconhecida --frobnicate"},
        {QStringList{"cash", "--frobnicate", "1"} + period + QStringList{"--pdf", "o"},
         "opção desconhecida --frobnicate"},
        {QStringList{"cash"} + period + QStringList{"--pdf", "o", "-f"}, "opção desconhecida -f"},
        {QStringList{"cash"} + period + QStringList{"--pdf", "o", "extra"}, "argumento inesperado \"extra\""},
        {QStringList{"cash"} + period + QStringList{"--pdf"}, "--pdf pede um valor"},
        {QStringList{"cash", "--db", "", "--from", "01/01/2024", "--to", "31/01/2024", "--pdf", "o"},
         "--db pede um valor, mas recebeu um texto vazio"},
        {QStringList{"cash", "--driver", "QPSQL", "--server", "h/erp", "--user", "--password-env", "PW",
                     "--from", "01/01/2024", "--to", "31/01/2024", "--pdf", "o"},
         "--user pede um valor, mas recebeu a opção --password-env"},
        {QStringList{"cash"} + period + QStringList{"--cost-objects", "", "--pdf", "o"},
         "--cost-objects pede um valor, mas recebeu um texto vazio"},
        {QStringList{"cash"} + period + QStringList{"--report-xlsx", "--"},
         "--report-xlsx pede um valor, mas recebeu a opção --"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(parseCliOptions(c.args, &error)) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(error, QString::fromUtf8(c.message)) << c.args.join(QLatin1Char(' ')).toStdString();
    }
}

// Only two dashes make an option: a negative number and a file written so that it starts otherwise
// are values.
TEST(CliOptions, AValueMayBeginWithOneDash) {
    QString error;
    const auto o = parseCliOptions({"cash", "--db", "-d", "--from", "01/01/2024", "--to", "31/01/2024",
                                    "--session-company", "-2", "--csv", "./--force"},
                                   &error);
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_EQ(o->db, QStringLiteral("-d"));
    EXPECT_EQ(o->sessionCompany, -2);
    EXPECT_EQ(o->file, QStringLiteral("./--force"));
    EXPECT_FALSE(o->force);
}

}  // namespace
