#include "platform/db/sqlite_engine.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/core/decimal.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/variant.h"
#include "platform/db/stored_value.h"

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
    // Texts compare as their UTF-8 bytes: no conversion on a path that runs for every row.
    const unsigned char* x = sqlite3_value_text(a);
    const unsigned char* y = sqlite3_value_text(b);
    const int size = sqlite3_value_bytes(a);
    return x && y && size == sqlite3_value_bytes(b) && std::memcmp(x, y, size_t(size)) == 0;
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

// dm_soma(valor, coluna): the sum of an amount column as the report sums the rows it reads: each
// value in ten-thousandths (rounded half away from zero, as the report's money keeps it), added in
// 128 bits, so that a sum equals the detailed statement's total to the cent, which neither SQLite's
// SUM (binary doubles) nor its TOTAL is. A value the reading of the rows refuses stops the sum with the
// same words: a text that is no number (ORA-01722), an infinite amount. Null adds nothing; no value
// at all gives Null, as SUM does.
struct SumState {
    __int128 units;
    bool any;
};

constexpr double kMaxSummedAmount = 1e34;  // the report's largest amount

bool tenThousandthsOf(double value, __int128* units) {
    if (value < 9.0e11 && value > -9.0e11) {
        *units = std::llround(value * 10000);
        return true;
    }
    if (!(value < kMaxSummedAmount && value > -kMaxSummedAmount)) return false;
    const core::Decimal d = core::decimalOf(value);
    __int128 u = d.coefficient;
    int shift = 4 - d.scale;
    for (; shift > 0; --shift) u *= 10;  // below 10^38: 17 digits and at most 34 integer places
    if (shift < 0) {
        __int128 divisor = 1;
        for (; shift < 0; ++shift) divisor *= 10;
        const __int128 rest = u % divisor;
        u /= divisor;
        if (rest * 2 >= divisor)
            ++u;
        else if (rest * 2 <= -divisor)
            --u;
    }
    *units = u;
    return true;
}

void resultMessage(sqlite3_context* ctx, const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// SQLite's aggregate memory is aligned to 8 bytes, a 128-bit sum needs 16: the state is copied in
// and out (SQLite zeroes it when it first hands it out).
SumState loadSum(const void* raw) {
    SumState state;
    std::memcpy(static_cast<void*>(&state), raw, sizeof state);
    return state;
}

void fnSomaStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    void* raw = sqlite3_aggregate_context(ctx, sizeof(SumState));
    if (!raw) return sqlite3_result_error_nomem(ctx);
    SumState sum = loadSum(raw);
    sqlite3_value* v = argv[0];
    __int128 units = 0;
    double number = 0;
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER:
            units = static_cast<__int128>(sqlite3_value_int64(v)) * 10000;
            break;
        case SQLITE_FLOAT:
            number = sqlite3_value_double(v);
            if (!std::isfinite(number) || !tenThousandthsOf(number, &units))
                return resultMessage(ctx, core::amountOutOfRangeText(number));
            break;
        default: {
            const QString text = textOf(v);
            bool ok = false;
            number = text.trimmed().toDouble(&ok);
            if (!ok) return resultMessage(ctx, notANumber(text, textOf(argv[1])));
            if (!std::isfinite(number) || !tenThousandthsOf(number, &units))
                return resultMessage(ctx, core::amountOutOfRangeText(number));
        }
    }
    if (__builtin_add_overflow(sum.units, units, &sum.units))
        return sqlite3_result_error(ctx, "ORA-01426: numeric overflow", -1);
    sum.any = true;
    std::memcpy(raw, static_cast<const void*>(&sum), sizeof sum);
}

// The sum as the double nearest to it: what a column of decimals reads as.
void fnSomaFinal(sqlite3_context* ctx) {
    const void* raw = sqlite3_aggregate_context(ctx, 0);
    if (!raw) return sqlite3_result_null(ctx);
    const SumState sum = loadSum(raw);
    if (!sum.any) return sqlite3_result_null(ctx);
    const bool negative = sum.units < 0;
    unsigned __int128 magnitude =
        negative ? -static_cast<unsigned __int128>(sum.units) : static_cast<unsigned __int128>(sum.units);
    char digits[48];
    int n = 0;
    do {
        digits[n++] = char('0' + int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0 || n < 5);
    std::string text = negative ? "-" : "";
    for (int i = n - 1; i >= 0; --i) {
        text += digits[i];
        if (i == 4) text += '.';
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    sqlite3_result_double(ctx, value);
}

// dm_verifica_data(valor, coluna, linha): nothing for a date in one of the stored forms (or NULL);
// for any other value, the host's failure to read it as a date, naming the column and the row.
void fnVerificaData(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* value = argv[0];
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (type == SQLITE_TEXT) {
        const std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                    std::size_t(sqlite3_value_bytes(value)));
        if (isStoredDate(text)) return sqlite3_result_null(ctx);
    }
    const QString where = textOf(argv[1]) + QStringLiteral(", rowid ") + textOf(argv[2]);
    QString message;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        message = notADate(sqlite3_value_double(value), where);
    else if (type == SQLITE_TEXT)
        message = notADate(textOf(value), where);
    else
        message = notADate(QStringLiteral("(blob)"), where);
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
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

// The module's decimal separator in UTF-8, as the conversions below write and read it. They run for
// every row of an export: no conversion to QString on their way.
const std::string& decimalSeparatorUtf8() {
    static QChar cached;
    static std::string utf8;
    const QChar now = core::formatSettings().decimalSeparator;
    if (utf8.empty() || now != cached) {
        cached = now;
        utf8 = QString(now).toUtf8().toStdString();
    }
    return utf8;
}

std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view utf8Of(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string_view(reinterpret_cast<const char*>(t), size_t(sqlite3_value_bytes(v)))
             : std::string_view();
}

// A number written with the module's decimal separator: digits, a sign, the separator, an exponent.
bool readNumber(std::string_view text, double* out) {
    text = trimmed(text);
    if (text.empty()) return false;
    const std::string& separator = decimalSeparatorUtf8();
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, separator.size(), separator) == 0) {
            plain += '.';
            i += separator.size();
            continue;
        }
        const char c = text[i++];
        if (c == '.' && separator != ".") return false;
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
        plain += c;
    }
    const char* begin = plain.data();
    const char* end = begin + plain.size();
    if (*begin == '+' && end - begin > 1 && begin[1] != '-' && begin[1] != '+') ++begin;
    const auto read = std::from_chars(begin, end, *out);
    return read.ec == std::errc() && read.ptr == end;
}

// Oracle's TO_NUMBER without a format: the text read with the session's national settings, which
// here are the module's (its decimal separator). An empty text is Null, as in Oracle.
void fnToNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (isNumber(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    const std::string_view text = utf8Of(argv[0]);
    if (trimmed(text).empty()) return sqlite3_result_null(ctx);
    double v = 0;
    if (!readNumber(text, &v)) return sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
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
    else if (!readNumber(utf8Of(argv[0]), &value))
        return sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
    // No number of the host's is infinite: such a stored value is refused as the module refuses it.
    if (!std::isfinite(value)) {
        const QByteArray message = core::amountOutOfRangeText(value).toUtf8();
        return sqlite3_result_error(ctx, message.constData(), int(message.size()));
    }

    std::string_view format = utf8Of(argv[1]);
    const bool fillMode = format.size() >= 2 && (format[0] == 'F' || format[0] == 'f') &&
                          (format[1] == 'M' || format[1] == 'm');
    if (fillMode) format.remove_prefix(2);
    const size_t d = format.find_first_of("Dd");
    const std::string_view integerPlaces = format.substr(0, d);
    const std::string_view decimalPlaces =
        d == std::string_view::npos ? std::string_view() : format.substr(d + 1);
    auto digitPlaces = [](std::string_view places) {
        return places.find_first_not_of("09") == std::string_view::npos;
    };
    if (format.empty() || !digitPlaces(integerPlaces) || !digitPlaces(decimalPlaces))
        return sqlite3_result_error(ctx, "ORA-01481: invalid number format model", -1);

    const size_t decimals = decimalPlaces.size();
    const size_t width =
        integerPlaces.size() + (d == std::string_view::npos ? 0 : 1 + decimals) + 1;  // + sign
    const std::string overflow(width, '#');

    // The shortest text that reads back as the value is the decimal it stands for.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string_view text(buffer, size_t(written.ptr - buffer));
    const size_t point = text.find('.');
    const std::string_view wholeText = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    std::string digits(wholeText);
    digits += fraction.substr(0, decimals);
    digits.append(decimals - std::min(decimals, fraction.size()), '0');
    if (fraction.size() > decimals && fraction[decimals] >= '5') {
        size_t i = digits.size();
        for (; i > 0 && digits[i - 1] == '9'; --i) digits[i - 1] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string decimalDigits = digits.substr(digits.size() - decimals);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));

    if (whole.size() > integerPlaces.size())
        return sqlite3_result_text(ctx, overflow.data(), int(width), SQLITE_TRANSIENT);
    const size_t firstZero = integerPlaces.find('0');
    if (firstZero != std::string_view::npos && whole.size() < integerPlaces.size() - firstZero)
        whole.insert(0, integerPlaces.size() - firstZero - whole.size(), '0');
    if (fillMode)  // trailing zeros in 9 places go
        for (size_t i = decimals;
             i > 0 && decimalPlaces[i - 1] == '9' && !decimalDigits.empty() && decimalDigits.back() == '0';
             --i)
            decimalDigits.pop_back();

    const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    std::string result = (negative ? "-" : "") + whole;
    if (d != std::string_view::npos) result += decimalSeparatorUtf8() + decimalDigits;
    if (!fillMode) {
        const size_t shown = size_t(QString::fromStdString(result).size());
        if (shown < width) result.insert(0, width - shown, ' ');
    }
    sqlite3_result_text(ctx, result.data(), int(result.size()), SQLITE_TRANSIENT);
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
    sqlite3_create_function_v2(h, "dm_soma", 2, utf8, nullptr, nullptr, fnSomaStep, fnSomaFinal, nullptr);
    sqlite3_create_function_v2(h, "dm_verifica_data", 3, utf8, nullptr, fnVerificaData, nullptr, nullptr,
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
