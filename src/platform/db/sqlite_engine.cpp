#include "platform/db/sqlite_engine.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <cstring>

#include "platform/core/datetime.h"
#include "platform/core/decimal.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/variant.h"

namespace db::sqlite {

namespace {

sqlite3* nativeHandle(const QSqlDatabase& connection) {
    const QVariant v = connection.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

QString textOf(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// Oracle keeps no empty text: '' is NULL. Stored rows may hold empty texts all the same (a host's
// data loaded from elsewhere); the functions that test for NULL take them as NULL.
bool isOracleNull(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

void resultOracleValue(sqlite3_context* ctx, sqlite3_value* v) {
    if (isOracleNull(v))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_value(ctx, v);
}

void fnNvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultOracleValue(ctx, isOracleNull(argv[0]) ? argv[1] : argv[0]);
}

bool isNumber(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

bool numericOf(sqlite3_value* v, double* out) {
    if (isNumber(v)) {
        *out = sqlite3_value_double(v);
        return true;
    }
    bool ok = false;
    *out = textOf(v).trimmed().toDouble(&ok);
    return ok;
}

// Oracle's DECODE: NULL matches NULL; numbers compare as numbers, everything else as text.
bool decodeMatches(sqlite3_value* a, sqlite3_value* b) {
    const bool aNull = isOracleNull(a);
    const bool bNull = isOracleNull(b);
    if (aNull || bNull) return aNull && bNull;
    if (isNumber(a) || isNumber(b)) {
        double x = 0, y = 0;
        return numericOf(a, &x) && numericOf(b, &y) && x == y;
    }
    return textOf(a) == textOf(b);
}

void fnDecode(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 3) {
        sqlite3_result_error(ctx, "decode: not enough arguments", -1);
        return;
    }
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        if (decodeMatches(argv[0], argv[i])) {
            resultOracleValue(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc)
        resultOracleValue(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

// An amount as the decimal it stands for; false when it is a text that is no number.
bool decimalOfValue(sqlite3_value* v, core::Decimal* out) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            *out = {sqlite3_value_int64(v), 0};
            return true;
        case SQLITE_FLOAT:
            if (!std::isfinite(sqlite3_value_double(v))) return false;
            *out = core::decimalOf(sqlite3_value_double(v));
            return true;
        default:
            return core::parseDecimal(textOf(v), out);
    }
}

// dm_valor_rateado(valor, parte, todo): the statements' share of an amount over a payable title's
// cost allocation, ROUND(valor * decode(parte, NULL, 1, (((parte*100) / todo)/100)), 2), computed in
// decimal as Oracle's NUMBER does and whatever this SQLite's round() does with ties: 33.15 over
// 256.71 of 855.70 gives 9.95. A title of value 0 with an allocation fails as on the server.
void fnValorRateado(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
    core::Decimal value, part{1, 0}, whole{1, 0};
    if (!decimalOfValue(argv[0], &value)) return sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
    if (!isOracleNull(argv[1])) {
        if (isOracleNull(argv[2])) return sqlite3_result_null(ctx);
        if (!decimalOfValue(argv[1], &part) || !decimalOfValue(argv[2], &whole))
            return sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
    }
    constexpr int places = 2;
    __int128 cents = 0;
    switch (core::roundedShare(value, part, whole, places, &cents)) {
        case core::ShareResult::Ok:
            return sqlite3_result_double(ctx, static_cast<double>(cents) / 100.0);
        case core::ShareResult::DivisionByZero:
            return sqlite3_result_error(ctx, "ORA-01476: divisor is equal to zero", -1);
        case core::ShareResult::Overflow:
            return sqlite3_result_error(ctx, "ORA-01426: numeric overflow", -1);
    }
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toLower());
}

// The host's error-message function: a user error raised by the database as "ORA-2xxxx: text"
// is shown as its text; any other message is shown as it is.
void fnMensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    QString message = textOf(argv[0]);
    static const QLatin1String prefix("ORA-2");
    if (message.startsWith(prefix)) {
        const int colon = message.indexOf(QLatin1Char(':'));
        if (colon > 0) message = message.mid(colon + 1).trimmed();
        const int nextOra = message.indexOf(QLatin1String("\nORA-"));
        if (nextOra > 0) message = message.left(nextOra);
    }
    resultText(ctx, message);
}

// raise_application_error: lets stand-in SQL fail with a message of its own.
void fnRaise(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QByteArray msg = textOf(argv[0]).toUtf8();
    sqlite3_result_error(ctx, msg.constData(), msg.size());
}

// Oracle's TO_NUMBER without a format: the text read with the session's national settings, which
// here are the module's (its decimal separator). An empty text is Null, as in Oracle.
void fnToNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (isNumber(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    const QString text = textOf(argv[0]);
    if (text.trimmed().isEmpty()) return sqlite3_result_null(ctx);
    double v = 0;
    if (!core::tryStringToFloat(text, &v)) return sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
    if (v == std::floor(v) && std::fabs(v) < 9007199254740992.0)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else
        sqlite3_result_double(ctx, v);
}

// Oracle's TO_CHAR(number, format) for the plain numeric formats the module writes, such as
// 'FM9999990D90': an optional FM (no padding), digit positions 9 (a leading zero left out) and 0 (a
// digit always), and D, the session's decimal character, which here is the module's decimal separator,
// the one to_number reads back. The value is rounded half away from zero to the format's decimals on
// the decimal it stands for, as Oracle's NUMBER holds it (1.005 gives 1.01); a value with more integer
// digits than the format has places gives '#' over the format's width and the sign's place, which
// to_number then refuses, as on the host's server.
void fnToChar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    double value = 0;
    if (isNumber(argv[0]))
        value = sqlite3_value_double(argv[0]);
    else if (!core::tryStringToFloat(textOf(argv[0]), &value))
        return sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);

    QString format = textOf(argv[1]);
    const bool fillMode = format.startsWith(QLatin1String("FM"), Qt::CaseInsensitive);
    if (fillMode) format = format.mid(2);
    const int d = format.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
    const QString integerPlaces = d < 0 ? format : format.left(d);
    const QString decimalPlaces = d < 0 ? QString() : format.mid(d + 1);
    static const QRegularExpression digitPlaces(QStringLiteral("^[09]*$"));
    if (format.isEmpty() || !digitPlaces.match(integerPlaces).hasMatch() ||
        !digitPlaces.match(decimalPlaces).hasMatch())
        return sqlite3_result_error(ctx, "ORA-01481: invalid number format model", -1);

    // The shortest text that reads back as the value is the decimal it stands for.
    const QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const int point = text.indexOf(QLatin1Char('.'));
    const QString wholeText = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    const int decimals = int(decimalPlaces.size());
    QString digits = wholeText + fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    if (fraction.size() > decimals && fraction.at(decimals) >= QLatin1Char('5')) {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits.at(i) == QLatin1Char('9'); --i) digits[i] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    QString whole = digits.left(digits.size() - decimals);
    QString decimalDigits = digits.right(decimals);
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);

    const int width = int(integerPlaces.size()) + (d < 0 ? 0 : 1 + decimals) + 1;  // + the sign's place
    if (whole.size() > integerPlaces.size() || !std::isfinite(value))
        return resultText(ctx, QString(width, QLatin1Char('#')));
    const int firstZero = int(integerPlaces.indexOf(QLatin1Char('0')));
    if (firstZero >= 0) whole = whole.rightJustified(integerPlaces.size() - firstZero, QLatin1Char('0'));
    if (fillMode)  // trailing zeros in 9 places go
        for (int i = decimals - 1;
             i >= 0 && decimalPlaces.at(i) == QLatin1Char('9') && decimalDigits.endsWith(QLatin1Char('0'));
             --i)
            decimalDigits.chop(1);

    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString result = (negative ? QStringLiteral("-") : QString()) + whole;
    if (d >= 0) result += core::formatSettings().decimalSeparator + decimalDigits;
    resultText(ctx, fillMode ? result : result.rightJustified(width, QLatin1Char(' ')));
}

// Oracle's TO_DATE without a format: the module's short date, optionally followed by a blank and the
// time, as the platform writes dates as text; the result is the ISO text dates are stored as.
void fnToDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    QString text = textOf(argv[0]).trimmed();
    if (text.isEmpty()) return sqlite3_result_null(ctx);
    const QChar timeSeparator = core::formatSettings().timeSeparator;
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank > 0 && timeSeparator != QLatin1Char(':'))
        text = text.left(blank) + text.mid(blank).replace(timeSeparator, QLatin1Char(':'));
    try {
        resultText(ctx, core::toIsoText(core::parseDateTimeText(text)));
    } catch (const core::ConvertError&) {
        sqlite3_result_error(ctx, "ORA-01861: literal does not match format string", -1);
    }
}

bool exec(sqlite3* h, const char* sql, QString* error = nullptr) {
    char* err = nullptr;
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(err ? err : sqlite3_errmsg(h));
        sqlite3_free(err);
        return false;
    }
    return true;
}

QString loginName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
    if (user.isEmpty()) user = QStringLiteral("KAVEL");
    return user.toUpper();
}

}  // namespace

const QStringList& schemaNames() {
    static const QStringList names = {QStringLiteral("kavel"), QStringLiteral("kavel_fin"),
                                      QStringLiteral("kavel_ger"), QStringLiteral("kavel_fis"),
                                      QStringLiteral("kavel_mat")};
    return names;
}

QString mainFileOf(const QString& folderOrFile) {
    if (folderOrFile.endsWith(QLatin1String(".db")) || folderOrFile == QLatin1String(":memory:"))
        return folderOrFile;
    return QDir(folderOrFile).filePath(QStringLiteral("main.db"));
}

QSqlDatabase openFolder(const QString& connectionName, const QString& folder) {
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    c.setDatabaseName(mainFileOf(folder));
    if (!c.open()) {
        const QString text = c.lastError().text();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw core::DatabaseError(text);
    }
    prepareConnection(c);
    return c;
}

void prepareConnection(QSqlDatabase& connection) {
    sqlite3* h = nativeHandle(connection);
    if (!h) throw core::DatabaseError(QStringLiteral("Not a SQLite connection"));
    // The session table exists once the connection was prepared; a reopened handle has none.
    if (sqlite3_table_column_metadata(h, "temp", "dm_session", "id", nullptr, nullptr, nullptr, nullptr,
                                      nullptr) == SQLITE_OK)
        return;

    const char* mainFile = sqlite3_db_filename(h, "main");
    if (mainFile && *mainFile) {
        const QDir folder = QFileInfo(QString::fromUtf8(mainFile)).absoluteDir();
        for (const QString& schema : schemaNames()) {
            if (sqlite3_db_filename(h, schema.toUtf8().constData())) continue;
            const QString file = folder.filePath(schema + QStringLiteral(".db"));
            if (!QFileInfo::exists(file)) continue;
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = QByteArray("ATTACH DATABASE ?1 AS ") + schema.toUtf8();
            if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
                const QByteArray path = file.toUtf8();
                sqlite3_bind_text(st, 1, path.constData(), path.size(), SQLITE_TRANSIENT);
                const int rc = sqlite3_step(st);
                sqlite3_finalize(st);
                if (rc != SQLITE_DONE) throw core::DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
            } else {
                throw core::DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
            }
        }
    }

    const int utf8 = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "nvl", 2, utf8, nullptr, fnNvl, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "decode", -1, utf8, nullptr, fnDecode, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "upper", 1, utf8, nullptr, fnUpper, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "lower", 1, utf8, nullptr, fnLower, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "kavel_mensagem_erro", 1, utf8, nullptr, fnMensagemErro, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(h, "dm_valor_rateado", 3, utf8, nullptr, fnValorRateado, nullptr, nullptr,
                               nullptr);
    // They read the module's settings, which may change between statements: not deterministic.
    sqlite3_create_function_v2(h, "to_number", 1, SQLITE_UTF8, nullptr, fnToNumber, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(h, "to_char", 2, SQLITE_UTF8, nullptr, fnToChar, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "to_date", 1, SQLITE_UTF8, nullptr, fnToDate, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "raise_application_error", 1, SQLITE_UTF8, nullptr, fnRaise, nullptr,
                               nullptr, nullptr);

    QString error;
    if (!exec(h, "PRAGMA case_sensitive_like = ON", &error)) throw core::DatabaseError(error);
    // What Oracle keeps in package state lives per connection, as a database session does. So does
    // the work table's lists: the statements of two users, or of a user and a scheduled run, on one
    // database folder must not read each other's cost objects.
    const QByteArray init =
        "CREATE TEMP TABLE IF NOT EXISTS clausula_in (chave NUMBER, numero NUMBER, caracter TEXT, data "
        "DATE); "
        "CREATE INDEX IF NOT EXISTS temp.clausula_in_chave ON clausula_in (chave); "
        "CREATE TEMP TABLE IF NOT EXISTS dm_session (id INTEGER PRIMARY KEY, empresa NUMBER, usuario TEXT, "
        "papel TEXT); INSERT OR IGNORE INTO temp.dm_session (id, usuario) VALUES (1, '" +
        loginName().replace(QLatin1Char('\''), QLatin1String("''")).toUtf8() + "');";
    if (!exec(h, init.constData(), &error)) throw core::DatabaseError(error);
}

void setSessionUser(QSqlDatabase& connection, const QString& user) {
    if (user.trimmed().isEmpty()) return;
    prepareConnection(connection);
    QSqlQuery q(connection);
    q.prepare(QStringLiteral("UPDATE temp.dm_session SET usuario = ? WHERE id = 1"));
    q.addBindValue(user.trimmed().toUpper());
    if (!q.exec()) throw core::DatabaseError(q.lastError().databaseText());
}

}  // namespace db::sqlite

namespace db::sqlite {
void setSessionCompany(QSqlDatabase& connection, double company) {
    prepareConnection(connection);
    QSqlQuery q(connection);
    q.prepare(QStringLiteral("UPDATE temp.dm_session SET empresa = ? WHERE id = 1"));
    q.addBindValue(company);
    if (!q.exec()) throw core::DatabaseError(q.lastError().databaseText());
}
}  // namespace db::sqlite
