#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The command line of `demonstrativo`: which statement, the filter, and where it goes.
struct CliOptions {
    enum class Statement { Cash, Accrual };
    enum class Output { Pdf, Csv, Xlsx, ReportXlsx, Print };

    Statement statement = Statement::Cash;
    QString db;      // SQLite database folder
    QString driver;  // a server database through its Qt SQL driver
    QString server, user, passwordEnv;
    QString from, to;            // dd/mm/yyyy
    std::optional<int> company;  // default: the session's current company
    int sessionCompany = 1;      // the company the session starts with
    int group = 0, account = 0;
    QStringList costObjects;
    bool includeChildren = false;
    QStringList skipAccounts;
    QStringList classes = {QStringLiteral("D")};
    bool detailAccount = true, detailEntries = true;
    bool summary = false;  // the statement opens with its summary by period and chart
    int language = 1;
    bool force = false;
    Output output = Output::Pdf;
    QString file;
};

// Parses the arguments after the program name; on a usage error returns nothing and sets the message.
std::optional<CliOptions> parseCliOptions(const QStringList& args, QString* error);

// The synopsis of the options, in the current language.
QString cliUsage();
// The language the arguments ask for (--language), read before they are parsed; 1 without one.
int cliLanguage(const QStringList& args);
