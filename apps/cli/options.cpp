#include "options.h"

#include <QRegularExpression>

#include "platform/ui/catalogue.h"

namespace {

bool parseInt(const QString& text, int* out) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok) *out = v;
    return ok;
}

bool parseYesNo(const QString& text, bool* out) {
    if (text == QLatin1String("yes"))
        *out = true;
    else if (text == QLatin1String("no"))
        *out = false;
    else
        return false;
    return true;
}

// The options that take a value; the others (--include-children, --force, --print, --summary) take none.
const QStringList kValuedOptions = {
    QStringLiteral("--db"),
    QStringLiteral("--driver"),
    QStringLiteral("--server"),
    QStringLiteral("--user"),
    QStringLiteral("--password-env"),
    QStringLiteral("--from"),
    QStringLiteral("--to"),
    QStringLiteral("--company"),
    QStringLiteral("--session-company"),
    QStringLiteral("--group"),
    QStringLiteral("--account"),
    QStringLiteral("--cost-objects"),
    QStringLiteral("--skip-accounts"),
    QStringLiteral("--classes"),
    QStringLiteral("--detail-account"),
    QStringLiteral("--detail-entries"),
    QStringLiteral("--language"),
    QStringLiteral("--pdf"),
    QStringLiteral("--csv"),
    QStringLiteral("--xlsx"),
    QStringLiteral("--report-xlsx"),
};

QStringList splitList(const QString& text) {
    QStringList items;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) items << item.trimmed();
    return items;
}

}  // namespace

QString cliUsage() {
    // The options are the same in every language; the words around them are not.
    return DM_TR(
               "cli",
               "uso: demonstrativo cash|accrual (--db DIR | --driver DRIVER --server NAME [--user USER] "
               "[--password-env VAR])\n"
               "         --from DD/MM/YYYY --to DD/MM/YYYY [--company N] [--session-company N] [--group N] "
               "[--account N]\n"
               "         [--cost-objects N,N,...] [--include-children] [--skip-accounts N,N,...] (só cash)\n"
               "         [--classes R,D,C,A,P] [--detail-account yes|no] [--detail-entries yes|no] "
               "[--language 1|2|3]\n"
               "         [--force] (--pdf FILE | --csv FILE | --xlsx FILE | --report-xlsx FILE | --print)\n"
               "         [--summary] (com --pdf, --report-xlsx ou --print)\n")
        .text();
}

// The language a command line asks for, before its options are read, so that even a usage error is
// told in it; 1 when it asks for none it can be given.
int cliLanguage(const QStringList& args) {
    const int at = args.indexOf(QStringLiteral("--language"));
    int language = 1;
    if (at >= 0 && at + 1 < args.size() && parseInt(args[at + 1], &language) && language >= 1 &&
        language <= 3)
        return language;
    return 1;
}

std::optional<CliOptions> parseCliOptions(const QStringList& args, QString* error) {
    CliOptions o;
    auto fail = [error](const QString& message) {
        *error = message;
        return std::nullopt;
    };
    if (args.isEmpty()) return fail(DM_TR("cli", "falta a demonstração: cash ou accrual").text());
    if (args[0] == QLatin1String("cash"))
        o.statement = CliOptions::Statement::Cash;
    else if (args[0] == QLatin1String("accrual"))
        o.statement = CliOptions::Statement::Accrual;
    else
        return fail(DM_TR("cli", "demonstração desconhecida \"%1\": cash ou accrual").text().arg(args[0]));

    int outputs = 0;
    static const QRegularExpression date(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--include-children")) {
            o.includeChildren = true;
            continue;
        }
        if (a == QLatin1String("--force")) {
            o.force = true;
            continue;
        }
        if (a == QLatin1String("--summary")) {
            o.summary = true;
            continue;
        }
        if (a == QLatin1String("--print")) {
            o.output = CliOptions::Output::Print;
            ++outputs;
            continue;
        }
        // Known before its value is looked at, so that a stray word is named for what it is.
        if (!kValuedOptions.contains(a)) {
            if (a.startsWith(QLatin1Char('-')))
                return fail(DM_TR("cli", "opção desconhecida %1").text().arg(a));
            return fail(DM_TR("cli", "argumento inesperado \"%1\"").text().arg(a));
        }
        if (i + 1 >= args.size()) return fail(DM_TR("cli", "%1 pede um valor").text().arg(a));
        const QString v = args[++i];
        // An empty value would name a file ".xlsx" or select nothing; a value that is an option
        // means the value was forgotten (`--csv --force` must not write a file named "--force").
        if (v.isEmpty())
            return fail(DM_TR("cli", "%1 pede um valor, mas recebeu um texto vazio").text().arg(a));
        if (v.startsWith(QLatin1String("--")))
            return fail(DM_TR("cli", "%1 pede um valor, mas recebeu a opção %2").text().arg(a, v));
        if (a == QLatin1String("--db")) {
            o.db = v;
        } else if (a == QLatin1String("--driver")) {
            o.driver = v;
        } else if (a == QLatin1String("--server")) {
            o.server = v;
        } else if (a == QLatin1String("--user")) {
            o.user = v;
        } else if (a == QLatin1String("--password-env")) {
            o.passwordEnv = v;
        } else if (a == QLatin1String("--from") || a == QLatin1String("--to")) {
            if (!date.match(v).hasMatch())
                return fail(DM_TR("cli", "%1 pede uma data DD/MM/AAAA").text().arg(a));
            (a == QLatin1String("--from") ? o.from : o.to) = v;
        } else if (a == QLatin1String("--company")) {
            int n = 0;
            if (!parseInt(v, &n) || n < 0)
                return fail(DM_TR("cli", "--company pede o código de uma empresa (0 para todas)").text());
            o.company = n;
        } else if (a == QLatin1String("--session-company")) {
            if (!parseInt(v, &o.sessionCompany))
                return fail(DM_TR("cli", "--session-company pede o código de uma empresa").text());
        } else if (a == QLatin1String("--group")) {
            if (!parseInt(v, &o.group)) return fail(DM_TR("cli", "--group pede um número inteiro").text());
        } else if (a == QLatin1String("--account")) {
            if (!parseInt(v, &o.account))
                return fail(DM_TR("cli", "--account pede um número inteiro").text());
        } else if (a == QLatin1String("--cost-objects")) {
            o.costObjects = splitList(v);
        } else if (a == QLatin1String("--skip-accounts")) {
            if (o.statement != CliOptions::Statement::Cash)
                return fail(DM_TR("cli", "--skip-accounts é da demonstração cash").text());
            o.skipAccounts = splitList(v);
        } else if (a == QLatin1String("--classes")) {
            o.classes = splitList(v);
            for (const QString& c : o.classes)
                if (!QStringList{"R", "D", "C", "A", "P"}.contains(c))
                    return fail(DM_TR("cli", "--classes pede letras entre R,D,C,A,P").text());
        } else if (a == QLatin1String("--detail-account")) {
            if (!parseYesNo(v, &o.detailAccount))
                return fail(DM_TR("cli", "--detail-account pede yes ou no").text());
        } else if (a == QLatin1String("--detail-entries")) {
            if (!parseYesNo(v, &o.detailEntries))
                return fail(DM_TR("cli", "--detail-entries pede yes ou no").text());
        } else if (a == QLatin1String("--language")) {
            if (!parseInt(v, &o.language) || o.language < 1 || o.language > 3)
                return fail(DM_TR("cli", "--language pede 1, 2 ou 3").text());
        } else if (a == QLatin1String("--pdf") || a == QLatin1String("--csv") ||
                   a == QLatin1String("--xlsx") || a == QLatin1String("--report-xlsx")) {
            o.output = a == QLatin1String("--pdf")    ? CliOptions::Output::Pdf
                       : a == QLatin1String("--csv")  ? CliOptions::Output::Csv
                       : a == QLatin1String("--xlsx") ? CliOptions::Output::Xlsx
                                                      : CliOptions::Output::ReportXlsx;
            o.file = v;
            ++outputs;
        }
    }
    if (o.db.isEmpty() == o.driver.isEmpty())
        return fail(DM_TR("cli", "informe --db DIR ou --driver DRIVER").text());
    if (o.from.isEmpty() || o.to.isEmpty())
        return fail(DM_TR("cli", "--from e --to são obrigatórios").text());
    if (outputs != 1)
        return fail(
            DM_TR("cli", "informe exatamente um entre --pdf, --csv, --xlsx, --report-xlsx, --print").text());
    if (o.summary && o.output != CliOptions::Output::Pdf && o.output != CliOptions::Output::ReportXlsx &&
        o.output != CliOptions::Output::Print)
        return fail(DM_TR("cli", "--summary vale com --pdf, --report-xlsx ou --print").text());
    return o;
}
