#pragma once

#include <QStringView>
#include <QtGlobal>

// Money as the host's database computes it: in decimal, not in binary doubles, so that a product
// that falls exactly on half a cent rounds away from zero as it does on the server (9.945 gives 9.95).
namespace core {

// An exact decimal number: coefficient × 10^-scale (a negative scale stands for trailing zeros).
struct Decimal {
    qint64 coefficient = 0;
    int scale = 0;
};

// The decimal a finite double stands for: the shortest text that reads back as the same double,
// which is what was typed or stored when that had at most 15 significant digits.
Decimal decimalOf(double value);

// A plain number text: an optional sign, digits with an optional '.', an optional exponent. More than
// 18 significant digits are rounded half away from zero. False when the text is not such a number.
bool parseDecimal(QStringView text, Decimal* out);

enum class ShareResult { Ok, DivisionByZero, Overflow };

// value × part / whole rounded half away from zero to `places` decimals, computed exactly; *units is
// the result in units of 10^-places. The allocation of an amount over a share of a title's value.
ShareResult roundedShare(Decimal value, Decimal part, Decimal whole, int places, __int128* units);

}  // namespace core
