#include "options.h"

#include <QRegularExpression>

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

QStringList splitList(const QString& text) {
    QStringList items;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) items << item.trimmed();
    return items;
}

}  // namespace

QString cliUsage() {
    return QStringLiteral(
        "usage: demonstrativo cash|accrual (--db DIR | --driver DRIVER --server NAME [--user USER] "
        "[--password-env VAR])\n"
        "         --from DD/MM/YYYY --to DD/MM/YYYY [--company N] [--session-company N] [--group N] "
        "[--account N]\n"
        "         [--cost-objects N,N,...] [--include-children] [--skip-accounts N,N,...] (cash only)\n"
        "         [--classes R,D,C,A,P] [--detail-account yes|no] [--detail-entries yes|no] [--language "
        "1|2|3]\n"
        "         [--force] (--pdf FILE | --csv FILE | --xlsx FILE | --print)\n");
}

std::optional<CliOptions> parseCliOptions(const QStringList& args, QString* error) {
    CliOptions o;
    auto fail = [error](const QString& message) {
        *error = message;
        return std::nullopt;
    };
    if (args.isEmpty()) return fail(QStringLiteral("missing the statement: cash or accrual"));
    if (args[0] == QLatin1String("cash"))
        o.statement = CliOptions::Statement::Cash;
    else if (args[0] == QLatin1String("accrual"))
        o.statement = CliOptions::Statement::Accrual;
    else
        return fail(QStringLiteral("unknown statement \"%1\": cash or accrual").arg(args[0]));

    int outputs = 0;
    static const QRegularExpression date(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString* out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--include-children")) {
            o.includeChildren = true;
        } else if (a == QLatin1String("--force")) {
            o.force = true;
        } else if (a == QLatin1String("--print")) {
            o.output = CliOptions::Output::Print;
            ++outputs;
        } else if (!value(&v)) {
            return fail(QStringLiteral("%1 needs a value").arg(a));
        } else if (a == QLatin1String("--db")) {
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
            if (!date.match(v).hasMatch()) return fail(QStringLiteral("%1 takes a date DD/MM/YYYY").arg(a));
            (a == QLatin1String("--from") ? o.from : o.to) = v;
        } else if (a == QLatin1String("--company")) {
            int n = 0;
            if (!parseInt(v, &n) || n < 0)
                return fail(QStringLiteral("--company takes a company code (0 for all)"));
            o.company = n;
        } else if (a == QLatin1String("--session-company")) {
            if (!parseInt(v, &o.sessionCompany))
                return fail(QStringLiteral("--session-company takes a company code"));
        } else if (a == QLatin1String("--group")) {
            if (!parseInt(v, &o.group)) return fail(QStringLiteral("--group takes a whole number"));
        } else if (a == QLatin1String("--account")) {
            if (!parseInt(v, &o.account)) return fail(QStringLiteral("--account takes a whole number"));
        } else if (a == QLatin1String("--cost-objects")) {
            o.costObjects = splitList(v);
        } else if (a == QLatin1String("--skip-accounts")) {
            if (o.statement != CliOptions::Statement::Cash)
                return fail(QStringLiteral("--skip-accounts belongs to the cash statement"));
            o.skipAccounts = splitList(v);
        } else if (a == QLatin1String("--classes")) {
            o.classes = splitList(v);
            for (const QString& c : o.classes)
                if (!QStringList{"R", "D", "C", "A", "P"}.contains(c))
                    return fail(QStringLiteral("--classes takes letters among R,D,C,A,P"));
        } else if (a == QLatin1String("--detail-account")) {
            if (!parseYesNo(v, &o.detailAccount))
                return fail(QStringLiteral("--detail-account takes yes or no"));
        } else if (a == QLatin1String("--detail-entries")) {
            if (!parseYesNo(v, &o.detailEntries))
                return fail(QStringLiteral("--detail-entries takes yes or no"));
        } else if (a == QLatin1String("--language")) {
            if (!parseInt(v, &o.language) || o.language < 1 || o.language > 3)
                return fail(QStringLiteral("--language takes 1, 2 or 3"));
        } else if (a == QLatin1String("--pdf") || a == QLatin1String("--csv") ||
                   a == QLatin1String("--xlsx")) {
            o.output = a == QLatin1String("--pdf")   ? CliOptions::Output::Pdf
                       : a == QLatin1String("--csv") ? CliOptions::Output::Csv
                                                     : CliOptions::Output::Xlsx;
            o.file = v;
            ++outputs;
        } else {
            return fail(QStringLiteral("unknown option %1").arg(a));
        }
    }
    if (o.db.isEmpty() == o.driver.isEmpty())
        return fail(QStringLiteral("give either --db DIR or --driver DRIVER"));
    if (o.from.isEmpty() || o.to.isEmpty()) return fail(QStringLiteral("--from and --to are required"));
    if (outputs != 1) return fail(QStringLiteral("give exactly one of --pdf, --csv, --xlsx, --print"));
    return o;
}
