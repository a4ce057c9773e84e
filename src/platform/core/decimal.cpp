#include "platform/core/decimal.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace core {

namespace {

using Wide = unsigned __int128;

constexpr int kMaxDigits = 18;  // what a 64-bit coefficient always holds
constexpr Wide kWideMax = ~Wide(0);
constexpr Wide kSignedMax = kWideMax >> 1;

// The digits after the significant ones only decide the rounding; trailing zeros become scale.
void normalise(Decimal* d) {
    if (d->coefficient == 0) {
        d->scale = 0;
        return;
    }
    while (d->coefficient % 10 == 0) {
        d->coefficient /= 10;
        --d->scale;
    }
}

// The text's characters as code units (QChar or char), without surrounding blanks.
template <typename Char>
bool parseDecimalText(const Char* text, qsizetype n, Decimal* out) {
    const auto unit = [text](qsizetype k) -> char16_t {
        if constexpr (std::is_same_v<Char, QChar>)
            return text[k].unicode();
        else
            return static_cast<unsigned char>(text[k]);
    };
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (unit(i) == u'-' || unit(i) == u'+')) negative = unit(i++) == u'-';

    qint64 coefficient = 0;
    int kept = 0;          // significant digits in the coefficient
    int scale = 0;         // digits after the point that are in the coefficient, less dropped ones before it
    bool roundUp = false;  // the first dropped digit was 5 or more
    bool anyDigit = false, afterPoint = false, dropped = false;
    for (; i < n; ++i) {
        const char16_t c = unit(i);
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9') break;
        anyDigit = true;
        const int digit = c - u'0';
        if (kept == 0 && digit == 0) {  // a leading zero
            if (afterPoint) ++scale;
            continue;
        }
        if (kept < kMaxDigits) {
            coefficient = coefficient * 10 + digit;
            ++kept;
            if (afterPoint) ++scale;
        } else {
            if (!dropped) roundUp = digit >= 5;
            dropped = true;
            if (!afterPoint) --scale;
        }
    }
    if (!anyDigit) return false;
    if (i < n && (unit(i) == u'e' || unit(i) == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (unit(i) == u'-' || unit(i) == u'+')) negativeExponent = unit(i++) == u'-';
        int exponent = 0, exponentDigits = 0;
        for (; i < n && unit(i) >= u'0' && unit(i) <= u'9'; ++i, ++exponentDigits) {
            exponent = exponent * 10 + (unit(i) - u'0');
            if (exponent > 9999) return false;
        }
        if (exponentDigits == 0) return false;
        scale += negativeExponent ? exponent : -exponent;
    }
    if (i != n) return false;
    if (roundUp) ++coefficient;  // 999...9 + 1 still fits 64 bits
    out->coefficient = negative ? -coefficient : coefficient;
    out->scale = scale;
    normalise(out);
    return true;
}

}  // namespace

Decimal decimalOf(double value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    Decimal d;
    if (written.ec == std::errc() && std::isfinite(value)) parseDecimalText(buffer, written.ptr - buffer, &d);
    return d;
}

bool parseDecimal(QStringView text, Decimal* out) {
    text = text.trimmed();
    return parseDecimalText(text.data(), text.size(), out);
}

ShareResult roundedShare(Decimal value, Decimal part, Decimal whole, int places, __int128* units) {
    if (whole.coefficient == 0) return ShareResult::DivisionByZero;
    const bool negative = ((value.coefficient < 0) != (part.coefficient < 0)) != (whole.coefficient < 0);
    auto magnitude = [](qint64 c) { return c < 0 ? Wide(-(c + 1)) + 1 : Wide(c); };
    const Wide numerator = magnitude(value.coefficient) * magnitude(part.coefficient);  // < 2^126
    Wide divisor = magnitude(whole.coefficient);
    *units = 0;
    if (numerator == 0) return ShareResult::Ok;

    // value × part / whole × 10^places = numerator / divisor × 10^exponent.
    const int exponent = places + whole.scale - value.scale - part.scale;
    Wide quotient = 0, remainder = 0;
    if (exponent >= 0) {
        quotient = numerator / divisor;
        remainder = numerator % divisor;
        for (int k = 0; k < exponent; ++k) {  // one decimal digit at a time: nothing overflows
            if (quotient > (kWideMax - 9) / 10) return ShareResult::Overflow;
            remainder *= 10;  // below 10 × divisor < 2^68
            quotient = quotient * 10 + remainder / divisor;
            remainder %= divisor;
        }
    } else {
        for (int k = 0; k < -exponent; ++k) {
            if (divisor > kWideMax / 10) return ShareResult::Ok;  // the share is below half a unit: 0
            divisor *= 10;
        }
        quotient = numerator / divisor;
        remainder = numerator % divisor;
    }
    if (remainder >= divisor - remainder) ++quotient;  // half a unit or more: away from zero
    if (quotient > kSignedMax) return ShareResult::Overflow;
    *units = negative ? -__int128(quotient) : __int128(quotient);
    return ShareResult::Ok;
}

}  // namespace core
