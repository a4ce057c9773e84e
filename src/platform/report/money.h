#pragma once

#include <cstdint>

class QVariant;

namespace report {

// A currency amount in fixed point: a 64-bit count of ten-thousandths. Sums of money are kept in
// this form so that a total equals the sum of its printed lines to the cent.
struct Money {
    static constexpr int64_t kScale = 10000;
    int64_t raw = 0;

    static constexpr Money fromRaw(int64_t r) { return Money{r}; }
    static Money fromDouble(double value);
    // Numbers, numeric text and Null (0) convert; anything else is 0.
    static Money fromVariant(const QVariant& value);

    double toDouble() const { return static_cast<double>(raw) / kScale; }
    bool isZero() const { return raw == 0; }

    Money& operator+=(Money o) {
        raw += o.raw;
        return *this;
    }
    Money& operator-=(Money o) {
        raw -= o.raw;
        return *this;
    }
    friend Money operator+(Money a, Money b) { return Money{a.raw + b.raw}; }
    friend Money operator-(Money a, Money b) { return Money{a.raw - b.raw}; }
    friend Money operator-(Money a) { return Money{-a.raw}; }
    friend bool operator==(Money a, Money b) { return a.raw == b.raw; }
    friend bool operator!=(Money a, Money b) { return a.raw != b.raw; }
    friend bool operator<(Money a, Money b) { return a.raw < b.raw; }
};

}  // namespace report
