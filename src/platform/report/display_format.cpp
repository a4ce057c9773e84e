#include "platform/report/display_format.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>
#include <cstdlib>

#include "platform/core/format_settings.h"

namespace report {

namespace {

const char* const kDayShort[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kDayLong[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                "quinta-feira", "sexta-feira",   "sábado"};
const char* const kMonthShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
const char* const kMonthLong[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

void appendPadded(QString& out, int value, int width) {
    char buf[16];
    int n = 0;
    unsigned v = static_cast<unsigned>(value < 0 ? -value : value);
    do {
        buf[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n < width) buf[n++] = '0';
    while (n > 0) out.append(QLatin1Char(buf[--n]));
}

// Digits of an unsigned integer into buf (most significant first); returns the count.
int toDigits(uint64_t v, char* buf) {
    char tmp[24];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
    return n;
}

// The same for the 128-bit counts of large amounts: one wide division splits off the low 19
// digits, the rest is 64-bit work. v is below 2^127, so the high part fits 64 bits.
int toDigits(unsigned __int128 v, char* buf) {
    if (v <= UINT64_MAX) return toDigits(static_cast<uint64_t>(v), buf);
    constexpr uint64_t kTen19 = 10000000000000000000ULL;
    const int n = toDigits(static_cast<uint64_t>(v / kTen19), buf);
    uint64_t low = static_cast<uint64_t>(v % kTen19);
    for (int i = n + 18; i >= n; --i) {
        buf[i] = static_cast<char>('0' + low % 10);
        low /= 10;
    }
    return n + 19;
}

}  // namespace

DisplayFormat::DisplayFormat(const QString& format) : text_(format) {
    compileNumber();
    compileDate();
}

void DisplayFormat::compileNumber() {
    // Split into sections at ";" outside quotes.
    QStringList parts;
    QString current;
    QChar quote;
    for (QChar c : text_) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            current.append(c);
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            current.append(c);
        } else if (c == u';') {
            parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    parts.append(current);
    for (const QString& part : parts) {
        Section s;
        bool afterPoint = false;
        bool seenDigit = false;
        QString pendingLiteral;
        for (int i = 0; i < part.size(); ++i) {
            const QChar c = part.at(i);
            if (c == u'"' || c == u'\'') {
                int j = part.indexOf(c, i + 1);
                if (j < 0) j = part.size();
                (seenDigit ? pendingLiteral : s.prefix).append(part.mid(i + 1, j - i - 1));
                i = j;
            } else if (c == u'0' || c == u'#') {
                if (seenDigit && !pendingLiteral.isEmpty()) {
                    // A literal between digit places is kept after the number.
                    s.suffix.append(pendingLiteral);
                    pendingLiteral.clear();
                }
                seenDigit = true;
                s.hasDigits = true;
                if (afterPoint) {
                    ++s.maxDec;
                    if (c == u'0') s.minDec = s.maxDec;
                } else if (c == u'0') {
                    ++s.minInt;
                }
            } else if (c == u'.') {
                if (!afterPoint) {
                    afterPoint = true;
                    seenDigit = true;
                    s.hasDigits = true;
                } else {
                    (seenDigit ? pendingLiteral : s.prefix).append(c);
                }
            } else if (c == u',') {
                if (!afterPoint) s.thousands = true;
            } else {
                (seenDigit ? pendingLiteral : s.prefix).append(c);
            }
        }
        s.suffix.append(pendingLiteral);
        if (s.maxDec > 4) fixedPointExact_ = false;
        sections_.push_back(s);
    }
}

void DisplayFormat::compileDate() {
    const QString& f = text_;
    bool lastWasHour = false;
    auto literal = [this](const QString& t) {
        if (!dateParts_.empty() && dateParts_.back().token == DateToken::Literal)
            dateParts_.back().literal.append(t);
        else
            dateParts_.push_back({DateToken::Literal, t});
    };
    auto run = [&f](int i, QChar c) {
        int n = 0;
        while (i + n < f.size() && f.at(i + n).toLower() == c) ++n;
        return n;
    };
    for (int i = 0; i < f.size();) {
        const QChar c = f.at(i);
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            int j = f.indexOf(c, i + 1);
            if (j < 0) j = f.size();
            literal(f.mid(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            dateParts_.push_back({DateToken::AmPm, {}});
            i += 5;
            lastWasHour = false;
            continue;
        }
        int n = 0;
        DateToken t = DateToken::Literal;
        bool hour = false;
        if (lc == u'd') {
            n = run(i, u'd');
            t = n == 1   ? DateToken::Day
                : n == 2 ? DateToken::Day2
                : n == 3 ? DateToken::DayShort
                         : DateToken::DayLong;
            n = std::min(n, 4);
        } else if (lc == u'm') {
            n = std::min(run(i, u'm'), 4);
            if (lastWasHour && n <= 2)
                t = n == 1 ? DateToken::Minute : DateToken::Minute2;
            else
                t = n == 1   ? DateToken::Month
                    : n == 2 ? DateToken::Month2
                    : n == 3 ? DateToken::MonthShort
                             : DateToken::MonthLong;
        } else if (lc == u'y') {
            n = run(i, u'y');
            t = n <= 2 ? DateToken::Year2 : DateToken::Year4;
        } else if (lc == u'h') {
            n = std::min(run(i, u'h'), 2);
            t = n == 1 ? DateToken::Hour : DateToken::Hour2;
            hour = true;
        } else if (lc == u'n') {
            n = std::min(run(i, u'n'), 2);
            t = n == 1 ? DateToken::Minute : DateToken::Minute2;
        } else if (lc == u's') {
            n = std::min(run(i, u's'), 2);
            t = n == 1 ? DateToken::Second : DateToken::Second2;
        } else if (lc == u'z') {
            n = run(i, u'z');
            t = n >= 3 ? DateToken::Milli3 : DateToken::Milli;
            n = n >= 3 ? 3 : 1;
        } else if (c == u'/') {
            n = 1;
            t = DateToken::DateSep;
        } else if (c == u':') {
            n = 1;
            t = DateToken::TimeSep;
        }
        if (n == 0) {
            literal(QString(c));
            i += 1;
            continue;  // a literal keeps "m after h" in force (as in "hh:mm")
        }
        if (t != DateToken::TimeSep) lastWasHour = hour;
        dateParts_.push_back({t, {}});
        i += n;
    }
}

const DisplayFormat::Section* DisplayFormat::pick(int sign, bool* minus) const {
    *minus = false;
    if (sections_.empty()) return nullptr;
    if (sign < 0) {
        if (sections_.size() >= 2 && (sections_[1].hasDigits || !sections_[1].prefix.isEmpty()))
            return &sections_[1];
        *minus = true;
        return &sections_[0];
    }
    if (sign == 0 && sections_.size() >= 3 && (sections_[2].hasDigits || !sections_[2].prefix.isEmpty()))
        return &sections_[2];
    return &sections_[0];
}

void DisplayFormat::assemble(const Section& s, bool minus, const char* intDigits, int intLen,
                             const char* fracDigits, int fracLen, QString& out) const {
    const auto& fs = core::formatSettings();
    if (minus) out.append(QLatin1Char('-'));
    out.append(s.prefix);
    if (s.hasDigits) {
        // Integer part: drop leading zeros, then pad to the required count.
        while (intLen > 0 && *intDigits == '0') {
            ++intDigits;
            --intLen;
        }
        const int pad = s.minInt > intLen ? s.minInt - intLen : 0;
        const int total = intLen + pad;
        for (int i = 0; i < total; ++i) {
            if (s.thousands && i > 0 && (total - i) % 3 == 0) out.append(fs.thousandSeparator);
            out.append(QLatin1Char(i < pad ? '0' : intDigits[i - pad]));
        }
        // Fraction: optional places (#) drop trailing zeros.
        while (fracLen > s.minDec && fracDigits[fracLen - 1] == '0') --fracLen;
        if (fracLen > 0) {
            out.append(fs.decimalSeparator);
            for (int i = 0; i < fracLen; ++i) out.append(QLatin1Char(fracDigits[i]));
        }
    }
    out.append(s.suffix);
}

void DisplayFormat::appendMoney(Money value, QString& out) const {
    if (sections_.empty() || text_.isEmpty() || !fixedPointExact_) {
        appendNumber(value.toDouble(), out);
        return;
    }
    // Round to the section's decimals in integer arithmetic (half away from zero).
    bool minus = false;
    const Section* s0 = pick(value.raw < 0 ? -1 : (value.raw > 0 ? 1 : 0), &minus);
    const int dec = std::min(s0->maxDec, 4);
    using Unsigned = unsigned __int128;
    const Unsigned magnitude = value.raw < 0 ? Unsigned(0) - Unsigned(value.raw) : Unsigned(value.raw);
    static const uint64_t pow10[] = {1, 10, 100, 1000, 10000};
    const uint64_t div = pow10[4 - dec];
    const uint64_t unit = pow10[dec];
    char ib[48], fb[8];
    int il;
    uint64_t frac;
    bool roundsToZero;
    if (magnitude <= UINT64_MAX / 2) {  // the common case, in 64-bit arithmetic
        const uint64_t a = (static_cast<uint64_t>(magnitude) + div / 2) / div;
        il = toDigits(a / unit, ib);
        frac = a % unit;
        roundsToZero = a == 0;
    } else {
        const Unsigned a = (magnitude + div / 2) / div;
        il = toDigits(a / unit, ib);
        frac = static_cast<uint64_t>(a % unit);
        roundsToZero = false;
    }
    // A value that rounds to zero takes the zero section, like a true zero.
    if (roundsToZero && value.raw != 0) s0 = pick(0, &minus);
    for (int i = dec - 1; i >= 0; --i) {
        fb[i] = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    assemble(*s0, minus, ib, il, fb, dec, out);
}

void DisplayFormat::appendNumber(double value, QString& out) const {
    const auto& fs = core::formatSettings();
    if (!std::isfinite(value)) {
        out.append(value != value ? QStringLiteral("NAN")
                   : value > 0    ? QStringLiteral("INF")
                                  : QStringLiteral("-INF"));
        return;
    }
    if (text_.isEmpty() || sections_.empty()) {
        QString t = QString::number(value, 'g', 15);
        t.replace(QLatin1Char('.'), fs.decimalSeparator);
        out.append(t);
        return;
    }
    bool minus = false;
    const Section* s = pick(value < 0 ? -1 : (value > 0 ? 1 : 0), &minus);
    const QByteArray digits = QByteArray::number(std::fabs(value), 'f', s->maxDec);
    const int point = digits.indexOf('.');
    const int il = point < 0 ? digits.size() : point;
    const char* fd = point < 0 ? "" : digits.constData() + point + 1;
    const int fl = point < 0 ? 0 : digits.size() - point - 1;
    bool zero = true;
    for (char c : digits)
        if (c >= '1' && c <= '9') zero = false;
    if (zero && value != 0) s = pick(0, &minus);
    assemble(*s, minus, digits.constData(), il, fd, fl, out);
}

void DisplayFormat::appendInteger(qint64 value, QString& out) const {
    if (text_.isEmpty() || sections_.empty()) {
        out.append(QString::number(value));
        return;
    }
    bool minus = false;
    const Section* s = pick(value < 0 ? -1 : (value > 0 ? 1 : 0), &minus);
    char ib[24];
    const uint64_t a = value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
    const int il = toDigits(a, ib);
    static const char zeros[] = "000000000000000000000000";
    assemble(*s, minus, ib, il, zeros, std::min(s->minDec, 20), out);
}

void DisplayFormat::appendDateTime(const QDateTime& value, QString& out) const {
    const auto& fs = core::formatSettings();
    if (!value.isValid()) return;
    const QDate d = value.date();
    const QTime t = value.time();
    if (text_.isEmpty()) {
        DisplayFormat(fs.shortDateFormat).appendDateTime(QDateTime(d, QTime(0, 0)), out);
        if (t != QTime(0, 0)) {
            out.append(QLatin1Char(' '));
            DisplayFormat(fs.longTimeFormat).appendDateTime(value, out);
        }
        return;
    }
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    for (const DatePart& p : dateParts_) {
        switch (p.token) {
            case DateToken::Literal:
                out.append(p.literal);
                break;
            case DateToken::Day:
                appendPadded(out, day, 1);
                break;
            case DateToken::Day2:
                appendPadded(out, day, 2);
                break;
            case DateToken::DayShort:
                out.append(QString::fromUtf8(kDayShort[d.dayOfWeek() % 7]));
                break;
            case DateToken::DayLong:
                out.append(QString::fromUtf8(kDayLong[d.dayOfWeek() % 7]));
                break;
            case DateToken::Month:
                appendPadded(out, month, 1);
                break;
            case DateToken::Month2:
                appendPadded(out, month, 2);
                break;
            case DateToken::MonthShort:
                out.append(QString::fromUtf8(kMonthShort[month - 1]));
                break;
            case DateToken::MonthLong:
                out.append(QString::fromUtf8(kMonthLong[month - 1]));
                break;
            case DateToken::Year2:
                appendPadded(out, year % 100, 2);
                break;
            case DateToken::Year4:
                appendPadded(out, year, 4);
                break;
            case DateToken::Hour:
                appendPadded(out, t.hour(), 1);
                break;
            case DateToken::Hour2:
                appendPadded(out, t.hour(), 2);
                break;
            case DateToken::Minute:
                appendPadded(out, t.minute(), 1);
                break;
            case DateToken::Minute2:
                appendPadded(out, t.minute(), 2);
                break;
            case DateToken::Second:
                appendPadded(out, t.second(), 1);
                break;
            case DateToken::Second2:
                appendPadded(out, t.second(), 2);
                break;
            case DateToken::Milli:
                appendPadded(out, t.msec(), 1);
                break;
            case DateToken::Milli3:
                appendPadded(out, t.msec(), 3);
                break;
            case DateToken::AmPm:
                out.append(t.hour() < 12 ? QLatin1String("am") : QLatin1String("pm"));
                break;
            case DateToken::DateSep:
                out.append(fs.dateSeparator);
                break;
            case DateToken::TimeSep:
                out.append(fs.timeSeparator);
                break;
        }
    }
}

void DisplayFormat::append(const QVariant& value, QString& out) const {
    if (!value.isValid() || value.isNull()) return;
    switch (value.typeId()) {
        case QMetaType::QString:
            out.append(value.toString());
            return;
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::Short:
            appendInteger(value.toLongLong(), out);
            return;
        case QMetaType::ULongLong:
            appendNumber(value.toDouble(), out);
            return;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double v = value.toDouble();
            // Amounts print as they are summed, so that the lines add up to their totals.
            if (!text_.isEmpty() && fixedPointExact_ && Money::holds(v))
                appendMoney(Money::fromDouble(v), out);
            else
                appendNumber(v, out);
            return;
        }
        case QMetaType::QDateTime:
            appendDateTime(value.toDateTime(), out);
            return;
        case QMetaType::QDate:
            appendDateTime(QDateTime(value.toDate(), QTime(0, 0)), out);
            return;
        case QMetaType::Bool:
            out.append(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
            return;
        default:
            out.append(value.toString());
    }
}

QString DisplayFormat::format(const QVariant& value) const {
    QString s;
    append(value, s);
    return s;
}

QString DisplayFormat::formatMoney(Money value) const {
    QString s;
    appendMoney(value, s);
    return s;
}

}  // namespace report
