// Large amounts through the report: lines and totals print the exact figures, and an amount or a
// sum that cannot be held stops the report with its message instead of printing a wrapped figure.
#include <gtest/gtest.h>

#include <QVariant>
#include <cmath>
#include <limits>
#include <string>

#include "platform/report/fill_context.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "support.h"

using namespace report;
using report_test::CollectingDevice;
using report_test::kAmount;

namespace {

// The limit itself, 1e34, is already refused, so this is the next double below it. Doubles of this
// size lie about 1.15e18 apart, which is why its printed form has 16 leading digits and then only
// zeros.
const double kLargest = std::nextafter(Money::kMaxAmount, 0.0);  // the largest amount taken in

// A statement in small: a line per amount, then the sum of the amounts and a balance set when the
// summary prints, as the statements set theirs (credit, here none, minus debit).
struct SmallStatement {
    // Declared before the report, which keeps its address, so that the rows are destroyed last.
    MemoryPipeline data{QStringList{QStringLiteral("VALOR")}};
    Report r;
    CollectingDevice dev;

    SmallStatement() {
        r.setPipeline(&data);
        r.detail().setHeight(4);
        r.detail().addDBText("linha", "VALOR", 100, 0, 30, 4).setDisplayFormat(kAmount);
        r.summary().setHeight(5);
        r.summary().addDBCalc("debito", "VALOR", 100, 0, 30, 4).setDisplayFormat(kAmount);
        auto& saldo = r.summary().add<Variable>("saldo");
        saldo.setGeometry(140, 0, 30, 4);
        saldo.setDisplayFormat(kAmount);
        // Capturing saldo by reference holds because the element belongs to the report's own
        // summary band. By the time this hook runs every row has been added to debito.
        r.summary().beforePrint = [&saldo](FillContext& fill) {
            fill.setValue(saldo, Money{} - fill.sum("debito"));
        };
    }
};

// Where two lists of printed texts part, for a readable failure; empty when they are equal.
std::string firstDifference(const QStringList& got, const QStringList& want) {
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
        if (got.value(i) != want.value(i))
            return QStringLiteral("text %1: \"%2\" printed, \"%3\" expected")
                .arg(i)
                .arg(got.value(i, QStringLiteral("<none>")), want.value(i, QStringLiteral("<none>")))
                .toStdString();
    return {};
}

struct Line {
    // A QVariant, so that a case can feed an integer field as well as a double one.
    QVariant amount;
    const char* printed;
};

struct TotalCase {
    const char* what;
    std::vector<Line> lines;
    int times;  // the lines are repeated this many times
    const char* total;
    const char* balance;
};

TEST(LargeAmounts, LinesAndTotalsPrintTheExactFigures) {
    report_test::usePortugueseSeparators();
    // A single amount must stay below 1e34, but a sum may go on to about 1.7014e34. That is why
    // 5e33 + 5e33 may reach 1e34 on the way back to zero, and why 17 times 1e33 still prints.
    // Adding in doubles would lose the cent after 1e18.
    const TotalCase cases[] = {
        {"one movement of a quadrillion",
         {{1e15, "1.000.000.000.000.000,00"}},
         1,
         "1.000.000.000.000.000,00",
         "(1.000.000.000.000.000,00)"},
        {"a quintillion and a cent",
         {{1e18, "1.000.000.000.000.000.000,00"}, {0.01, "0,01"}},
         1,
         "1.000.000.000.000.000.000,01",
         "(1.000.000.000.000.000.000,01)"},
        {"an integer amount past 2^63 ten-thousandths",
         {{qlonglong(922337203685478), "922.337.203.685.478,00"}},
         1,
         "922.337.203.685.478,00",
         "(922.337.203.685.478,00)"},
        {"cents that a double multiplied by 10000 loses",
         {{123456789012345.67, "123.456.789.012.345,67"}},
         1,
         "123.456.789.012.345,67",
         "(123.456.789.012.345,67)"},
        {"the largest amount",
         {{kLargest, "9.999.999.999.999.998.000.000.000.000.000.000,00"}},
         1,
         "9.999.999.999.999.998.000.000.000.000.000.000,00",
         "(9.999.999.999.999.998.000.000.000.000.000.000,00)"},
        {"the smallest amount",
         {{-kLargest, "(9.999.999.999.999.998.000.000.000.000.000.000,00)"}},
         1,
         "(9.999.999.999.999.998.000.000.000.000.000.000,00)",
         "9.999.999.999.999.998.000.000.000.000.000.000,00"},
        {"signs that cancel",
         {{5e33, "5.000.000.000.000.000.000.000.000.000.000.000,00"},
          {5e33, "5.000.000.000.000.000.000.000.000.000.000.000,00"},
          {-5e33, "(5.000.000.000.000.000.000.000.000.000.000.000,00)"},
          {-5e33, "(5.000.000.000.000.000.000.000.000.000.000.000,00)"},
          {0.01, "0,01"}},
         1,
         "0,01",
         "(0,01)"},
        {"many lines whose sum passes 2^63 ten-thousandths",
         {{123456789012.34, "123.456.789.012,34"}},
         20000,
         "2.469.135.780.246.800,00",
         "(2.469.135.780.246.800,00)"},
        {"a sum up to the edge of the range",
         {{1e33, "1.000.000.000.000.000.000.000.000.000.000.000,00"}},
         17,
         "17.000.000.000.000.000.000.000.000.000.000.000,00",
         "(17.000.000.000.000.000.000.000.000.000.000.000,00)"},
    };
    for (const TotalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new statement for each case, so that no rows or sums carry over.
        SmallStatement s;
        QStringList expected;
        for (int i = 0; i < c.times; ++i)
            for (const Line& l : c.lines) {
                s.data.addRow({l.amount});
                expected << QString::fromUtf8(l.printed);
            }
        // The summary prints after all the rows, total first and balance second, in the order its
        // elements were added. The case of 20000 lines therefore expects 20002 texts, spread over
        // many pages, so allTexts is compared and not one page.
        expected << QString::fromUtf8(c.total) << QString::fromUtf8(c.balance);
        s.r.run(s.dev);
        EXPECT_EQ(firstDifference(s.dev.allTexts(), expected), "");
    }
}

TEST(LargeAmounts, AnAmountOrASumBeyondTheRangeStopsTheReportWithItsMessage) {
    report_test::usePortugueseSeparators();
    struct Case {
        const char* what;
        double amount;
        int times;
        const char* message;
    };
    // The first three amounts are refused on their own, and the message shows the value. In the
    // last case each 1e33 is accepted and the eighteenth takes the sum to 1.8e34, past the edge,
    // so the message names the summed field instead.
    const Case cases[] = {
        {"the first amount not taken in", Money::kMaxAmount, 1,
         "Relatório: o valor 1e+34 ultrapassa o maior valor que o relatório comporta."},
        {"a negative one", -1e40, 1,
         "Relatório: o valor -1e+40 ultrapassa o maior valor que o relatório comporta."},
        {"infinity", std::numeric_limits<double>::infinity(), 1,
         "Relatório: o valor inf ultrapassa o maior valor que o relatório comporta."},
        {"a sum one step past the edge of the range", 1e33, 18,
         "Relatório: a soma de \"VALOR\" ultrapassa o maior valor que o relatório comporta."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallStatement s;
        for (int i = 0; i < c.times; ++i) s.data.addRow({c.amount});
        // Caught by hand because the message is compared too; an exception of another type would
        // leave the test and fail it.
        try {
            s.r.run(s.dev);
            ADD_FAILURE() << "the report was printed";
        } catch (const AmountOutOfRange& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // By the time the caller sees the exception, the device has been told of the failure and
        // the pipeline is closed.
        EXPECT_TRUE(s.dev.aborted);
        EXPECT_FALSE(s.data.isOpen());
    }
}

TEST(Money, TheEdgesOfTheRangeFormatAndGoNoFurther) {
    report_test::usePortugueseSeparators();
    const DisplayFormat f(kAmount);
    // Raw values count ten-thousandths, and these two are the ends of a signed 128-bit integer.
    // The negative end reaches one step further: with two decimals both print 57, and only the
    // four decimals below show 5728 against 5727.
    const Money max = Money::fromRaw(Money::kMaxRaw), min = Money::fromRaw(Money::kMinRaw);
    EXPECT_EQ(f.formatMoney(max), QStringLiteral("17.014.118.346.046.923.173.168.730.371.588.410,57"));
    EXPECT_EQ(f.formatMoney(min), QStringLiteral("(17.014.118.346.046.923.173.168.730.371.588.410,57)"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("0.0000")).formatMoney(min),
              QStringLiteral("-17014118346046923173168730371588410,5728"));
    EXPECT_EQ((max + min).raw, -1);

    const Money one = Money::fromRaw(1);
    Money m = max;
    // tryAdd reports overflow by its result and keeps the old value, while the operators throw.
    EXPECT_FALSE(m.tryAdd(one));
    EXPECT_EQ(m, max);  // left as it was
    EXPECT_THROW(max + one, AmountOutOfRange);
    EXPECT_THROW(min - one, AmountOutOfRange);
    // The positive counterpart of min would be one step above max, so negating it has no result.
    // Subtracting it from zero, the way balances are made, meets the same limit.
    EXPECT_THROW(-min, AmountOutOfRange);
    EXPECT_THROW(Money{} - min, AmountOutOfRange);
    // The other direction fits: the negative of max lies one step inside the lower end.
    EXPECT_EQ((-max).raw, Money::kMinRaw + 1);
}

}  // namespace
