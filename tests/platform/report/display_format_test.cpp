#include <gtest/gtest.h>

#include <QDateTime>
#include <QVariant>

#include "platform/core/format_settings.h"
#include "platform/report/display_format.h"
#include "platform/report/money.h"
#include "support.h"

using report::DisplayFormat;
using report::Money;

namespace {

struct NumberCase {
    const char* format;
    double value;
    const char* expected;
};

class DisplayFormatNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DisplayFormatNumbers, FormatsWithModuleSeparators) {
    report_test::usePortugueseSeparators();
    const NumberCase& c = GetParam();
    const DisplayFormat f(QString::fromUtf8(c.format));
    EXPECT_EQ(f.format(QVariant(c.value)), QString::fromUtf8(c.expected)) << c.format << " " << c.value;
    // The fixed-point path gives the same text as the double path.
    EXPECT_EQ(f.formatMoney(Money::fromDouble(c.value)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisplayFormatNumbers,
    ::testing::Values(NumberCase{"#,0.00;(#,0.00)", 1234.5, "1.234,50"},
                      NumberCase{"#,0.00;(#,0.00)", -1234.5, "(1.234,50)"},
                      NumberCase{"#,0.00;(#,0.00)", 0.0, "0,00"},
                      NumberCase{"#,0.00;(#,0.00)", -0.004, "0,00"},  // rounds to zero: no parentheses
                      NumberCase{"#,0.00;(#,0.00)", 0.005, "0,01"},   // half away from zero
                      NumberCase{"#,0.00;(#,0.00)", -0.005, "(0,01)"},
                      NumberCase{"#,0.00;(#,0.00)", 1234567890.12, "1.234.567.890,12"},
                      NumberCase{"#,0.00;(#,0.00)", 999.999, "1.000,00"},
                      NumberCase{"#,0.00;(#,0.00)", 1e15, "1.000.000.000.000.000,00"},  // past 64 bits
                      NumberCase{"#,0.00;(#,0.00)", -1e18, "(1.000.000.000.000.000.000,00)"},
                      // The amount as written, not the double's binary value times 10000.
                      NumberCase{"#,0.00;(#,0.00)", 123456789012345.67, "123.456.789.012.345,67"},
                      NumberCase{"0.00", -12.3, "-12,30"},  // one section: a minus sign
                      NumberCase{"#,##0", 1234567.0, "1.234.567"},
                      NumberCase{"#.##", 0.5, ",5"},  // no integer digit required
                      NumberCase{"0.0#", 2.0, "2,0"}, NumberCase{"0.0#", 2.345, "2,35"},
                      NumberCase{"000", 7.0, "007"}, NumberCase{"R$ #,0.00", 10.0, "R$ 10,00"},
                      NumberCase{"0.000000", 1.5, "1,500000"},  // more decimals than the currency type has
                      NumberCase{"#,0.00;-#,0.00;\"zero\"", 0.0, "zero"}));

TEST(DisplayFormat, DatesUseTheModuleSeparatorsAndMinutesAfterHours) {
    report_test::usePortugueseSeparators();
    const QDateTime t(QDate(2024, 3, 5), QTime(7, 4, 9));
    EXPECT_EQ(DisplayFormat(QStringLiteral("dd/mm/yyyy")).format(t), QStringLiteral("05/03/2024"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn")).format(t),
              QStringLiteral("05/03/2024 07:04"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("d/m/yy h:mm:ss")).format(t), QStringLiteral("5/3/24 7:04:09"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("mmmm 'de' yyyy")).format(t), QStringLiteral("março de 2024"));
    EXPECT_EQ(DisplayFormat().format(QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
              QStringLiteral("05/03/2024"));
    core::formatSettings().dateSeparator = QLatin1Char('-');
    EXPECT_EQ(DisplayFormat(QStringLiteral("dd/mm/yyyy")).format(t), QStringLiteral("05-03-2024"));
    report_test::usePortugueseSeparators();
}

TEST(DisplayFormat, PlainValuesWithoutFormat) {
    report_test::usePortugueseSeparators();
    const DisplayFormat none;
    EXPECT_EQ(none.format(QVariant()), QString());
    EXPECT_EQ(none.format(QVariant(QStringLiteral("texto"))), QStringLiteral("texto"));
    EXPECT_EQ(none.format(QVariant(qlonglong(42))), QStringLiteral("42"));
    EXPECT_EQ(none.format(QVariant(2.5)), QStringLiteral("2,5"));
}

TEST(Money, SumsStayExactWhereDoublesDrift) {
    report_test::usePortugueseSeparators();
    // 0.1 added ten million times drifts in binary floating point; the fixed-point sum does not.
    Money m;
    double d = 0;
    for (int i = 0; i < 10000000; ++i) {
        m += Money::fromDouble(0.1);
        d += 0.1;
    }
    EXPECT_EQ(m.raw, 1000000LL * Money::kScale);
    EXPECT_NE(d, 1000000.0);
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("1.234,56"))).raw, 12345600);
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(3))).raw, 30000);
    EXPECT_EQ(Money::fromVariant(QVariant()).raw, 0);
}

}  // namespace
