// Decimal arithmetic of money, as the host's database computes it.
#include <gtest/gtest.h>

#include <QString>

#include "platform/core/decimal.h"

namespace {

QString text(const core::Decimal& d) {
    return QStringLiteral("%1e%2").arg(d.coefficient).arg(-d.scale);
}

core::Decimal parsed(const char* s) {
    core::Decimal d;
    EXPECT_TRUE(core::parseDecimal(QString::fromLatin1(s), &d)) << s;
    return d;
}

}  // namespace

TEST(Decimal, ReadsTextsAndDoublesAsTheDecimalsTheyStandFor) {
    const std::pair<const char*, const char*> texts[] = {
        {"855.70", "8557e-1"},
        {"-0.0050", "-5e-3"},
        {" 12 ", "12e0"},
        {"1e+18", "1e18"},
        {"2.5E-3", "25e-4"},
        {"0", "0e0"},
        {"+.5", "5e-1"},
        {"1200", "12e2"},
        {"123456789012345678901", "123456789012345679e3"},
        {"0.1234567890123456789", "123456789012345679e-18"},
    };
    for (const auto& [in, out] : texts) EXPECT_EQ(text(parsed(in)), QString::fromLatin1(out)) << in;
    for (const char* bad : {"", "-", ".", "1.2.3", "12a", "1e", "e5", "1e99999", "1,5"}) {
        core::Decimal d;
        EXPECT_FALSE(core::parseDecimal(QString::fromLatin1(bad), &d)) << bad;
    }
    // A double is the shortest decimal that reads back as it: what was stored, not its binary value.
    EXPECT_EQ(text(core::decimalOf(33.15)), QStringLiteral("3315e-2"));
    EXPECT_EQ(text(core::decimalOf(2.675)), QStringLiteral("2675e-3"));
    EXPECT_EQ(text(core::decimalOf(123456789012.3456)), QStringLiteral("1234567890123456e-4"));
    EXPECT_EQ(text(core::decimalOf(1e18)), QStringLiteral("1e18"));
    EXPECT_EQ(text(core::decimalOf(-0.1)), QStringLiteral("-1e-1"));
}

TEST(Decimal, RoundedShareIsExactAndRoundsHalfAwayFromZero) {
    struct Case {
        const char *value, *part, *whole;
        int places;
        long long expected;  // in units of 10^-places
    };
    const Case cases[] = {
        {"33.15", "256.71", "855.70", 2, 995},
        {"-33.15", "256.71", "855.70", 2, -995},
        {"33.15", "-256.71", "855.70", 2, -995},
        {"0.045", "1", "3", 2, 2},
        {"0.044", "1", "3", 2, 1},
        {"0.0149", "1", "1", 2, 1},
        {"0.005", "1", "1", 2, 1},
        {"0.0049999", "1", "1", 2, 0},
        {"999999999999.9999", "1", "2", 2, 50000000000000},  // 499999999999.99995
        {"1000000000000.05", "600000000000", "2000000000000", 2, 30000000000002},
        {"1e18", "1", "1", 0, 1000000000000000000LL},
        {"1e-30", "1", "1", 2, 0},
        {"5", "1e-20", "1", 2, 0},  // far below half a cent: 0
        {"7", "0", "5", 2, 0},
        {"12.345", "1", "1", 0, 12},
        {"12.5", "1", "1", 0, 13},
    };
    for (const Case& k : cases) {
        __int128 units = -1;
        ASSERT_EQ(core::roundedShare(parsed(k.value), parsed(k.part), parsed(k.whole), k.places, &units),
                  core::ShareResult::Ok)
            << k.value;
        EXPECT_EQ(static_cast<long long>(units), k.expected)
            << k.value << " * " << k.part << " / " << k.whole;
    }
    __int128 units = 0;
    EXPECT_EQ(core::roundedShare(parsed("10"), parsed("5"), parsed("0"), 2, &units),
              core::ShareResult::DivisionByZero);
    EXPECT_EQ(core::roundedShare(parsed("1e300"), parsed("1"), parsed("1e-300"), 2, &units),
              core::ShareResult::Overflow);
    EXPECT_EQ(core::roundedShare(parsed("9e18"), parsed("9e18"), parsed("1"), 2, &units),
              core::ShareResult::Overflow);
    ASSERT_EQ(core::roundedShare(parsed("9e18"), parsed("9e18"), parsed("1"), 0, &units),
              core::ShareResult::Ok);
    EXPECT_TRUE(units == __int128(81) * 1000000000000000000 * 1000000000000000000);
}
