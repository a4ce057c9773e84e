#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/error.h"

class QVariant;

namespace report {

// An amount, or a sum of amounts, that a Money cannot hold. Like a database value too large for its
// field it is a failure of the data: the report stops with it rather than print a wrong figure.
class AmountOutOfRange : public core::DatabaseError {
  public:
    using DatabaseError::DatabaseError;
};

// A currency amount in fixed point: a count of ten-thousandths, as the platform's currency type
// keeps it, but 128 bits wide, so that amounts far beyond the 64-bit range (922 trillion) and their
// sums fit. Sums of money are kept in this form so that a total equals the sum of its printed lines
// to the cent. Arithmetic is checked: a result beyond the range raises AmountOutOfRange, never wraps.
struct Money {
    using Raw = __int128;
    static constexpr int64_t kScale = 10000;
    static constexpr Raw kMaxRaw = static_cast<Raw>((static_cast<unsigned __int128>(1) << 127) - 1);
    static constexpr Raw kMinRaw = -kMaxRaw - 1;
    // Amounts converted from a number stay below this in absolute value (34 integer digits), so
    // that many of them still sum within the range.
    static constexpr double kMaxAmount = 1e34;

    Raw raw = 0;

    static constexpr Money fromRaw(Raw r) { return Money{r}; }
    // The amount a double stands for, rounded half away from zero to ten-thousandths. Large values
    // are taken as the shortest decimal that reads back as the same double, which is the amount as
    // it was written. Raises AmountOutOfRange for a value that is not finite or not below kMaxAmount.
    static Money fromDouble(double value) {
        // Below this the product value × 10000 stays under 2^53, exact to well within a
        // ten-thousandth: the common case, kept inline for the rows' sums.
        if (value < 9.0e11 && value > -9.0e11) return Money{std::llround(value * kScale)};
        return fromLargeDouble(value);
    }
    // Numbers, numeric text and Null (0) convert; anything else is 0.
    static Money fromVariant(const QVariant& value);
    // Whether fromDouble takes the value.
    static bool holds(double value) { return value < kMaxAmount && value > -kMaxAmount; }

    double toDouble() const { return static_cast<double>(raw) / kScale; }
    bool isZero() const { return raw == 0; }

    // Adds o unless the sum leaves the range; false (and this unchanged) when it would.
    bool tryAdd(Money o) {
        Raw sum;
        if (__builtin_add_overflow(raw, o.raw, &sum)) return false;
        raw = sum;
        return true;
    }

    Money& operator+=(Money o) {
        if (!tryAdd(o)) throwTotalOutOfRange();
        return *this;
    }
    Money& operator-=(Money o) {
        Raw difference;
        if (__builtin_sub_overflow(raw, o.raw, &difference)) throwTotalOutOfRange();
        raw = difference;
        return *this;
    }
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    friend Money operator-(Money a) { return Money{} -= a; }
    friend bool operator==(Money a, Money b) { return a.raw == b.raw; }
    friend bool operator!=(Money a, Money b) { return a.raw != b.raw; }
    friend bool operator<(Money a, Money b) { return a.raw < b.raw; }

    // fromDouble beyond its inline range.
    static Money fromLargeDouble(double value);
    [[noreturn]] static void throwTotalOutOfRange();
    // The sum of a field that left the range.
    [[noreturn]] static void throwSumOutOfRange(const QString& field);
};

}  // namespace report
