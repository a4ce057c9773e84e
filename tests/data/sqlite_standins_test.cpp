// The functions the embedded engine registers to stand in for Oracle's conversions.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "host_fixture.h"
#include "platform/core/format_settings.h"

namespace {

// Outcome of one evaluated expression. With ok false only error has meaning and value stays empty;
// with ok true value holds the text and its SQL type, such as "12.5:real".
struct Result {
    bool ok = false;
    QString value;  // "<null>" for Null
    QString error;
};

// The expression goes into the SELECT twice, once for its value and once inside typeof, so its
// single placeholder becomes two and the argument is bound twice. An expression with no
// placeholder, or with two, would not match these binds.
Result evaluate(const HostFixture& host, const QString& expression, const QVariant& argument) {
    QSqlQuery q(host.connection());
    Result r;
    if (!q.prepare(QStringLiteral("SELECT ") + expression + QStringLiteral(", typeof(") + expression +
                   QStringLiteral(")"))) {
        r.error = q.lastError().text();
        return r;
    }
    q.addBindValue(argument);
    q.addBindValue(argument);
    // A conversion fails while the row is being computed, so exec and next are tested together,
    // and a missing row counts as a failure too.
    if (!q.exec() || !q.next()) {
        r.error = q.lastError().databaseText();
        return r;
    }
    r.ok = true;
    // The type is added because the text alone hides it: an integer 12 and a real 12 both print as
    // "12". A Null gets no type suffix.
    r.value = q.value(0).isNull() ? QStringLiteral("<null>")
                                  : q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return r;
}

// Changes the shared format settings for one scope. The whole structure is copied before the two
// fields are overwritten and put back on destruction, so a test cannot leak its separators into
// the next one, even when it leaves early.
class Separators {
  public:
    Separators(QChar decimal, QChar time) : saved_(core::formatSettings()) {
        core::formatSettings().decimalSeparator = decimal;
        core::formatSettings().timeSeparator = time;
    }
    ~Separators() { core::formatSettings() = saved_; }

  private:
    core::FormatSettings saved_;
};

struct Case {
    QChar decimal;
    const char* expression;
    QVariant argument;
    const char* expected;  // value:type, "<null>", or "error:<text it contains>"
};

// Runs one case under its own decimal separator, with the time separator fixed at a colon. The
// settings object must live until evaluate returns, since the conversions read the separators
// during the query.
void check(const HostFixture& host, const Case& k) {
    Separators settings(k.decimal, QLatin1Char(':'));
    const Result r = evaluate(host, QString::fromLatin1(k.expression), k.argument);
    const QString expected = QString::fromUtf8(k.expected);
    const std::string label = std::string(k.expression) + " of '" + k.argument.toString().toStdString() +
                              "' with separator '" + QString(k.decimal).toStdString() + "'";
    // "error:" has six characters, so mid(6) leaves the text to look for: "error:ORA-01722" passes
    // when the message contains "ORA-01722" anywhere.
    if (expected.startsWith(QLatin1String("error:"))) {
        EXPECT_FALSE(r.ok) << label << " gave " << r.value.toStdString();
        EXPECT_TRUE(r.error.contains(expected.mid(6))) << label << ": " << r.error.toStdString();
    } else {
        EXPECT_TRUE(r.ok) << label << ": " << r.error.toStdString();
        EXPECT_EQ(r.value, expected) << label;
    }
}

}  // namespace

TEST(SqliteStandIns, ToNumberReadsTheModuleDecimalSeparator) {
    HostFixture host;
    const QChar comma(QLatin1Char(',')), dot(QLatin1Char('.'));
    // Only the current separator is accepted: "12,5" is 12.5 under the comma and an error under
    // the dot. A whole result becomes an integer however it was written, so "12,0" gives 12 and
    // "1E3" gives 1000. Outer blanks are ignored, and empty text gives Null, not an error.
    const Case cases[] = {
        {comma, "to_number(?)", QStringLiteral("12"), "12:integer"},
        {comma, "to_number(?)", QStringLiteral("12,5"), "12.5:real"},
        {comma, "to_number(?)", QStringLiteral(" -3,25 "), "-3.25:real"},
        {comma, "to_number(?)", QStringLiteral("12,0"), "12:integer"},
        {comma, "to_number(?)", QStringLiteral("1E3"), "1000:integer"},
        {comma, "to_number(?)", QStringLiteral("12.5"), "error:ORA-01722"},
        {comma, "to_number(?)", QStringLiteral("doze"), "error:ORA-01722"},
        {comma, "to_number(?)", QString(""), "<null>"},
        {comma, "to_number(?)", QVariant(), "<null>"},
        {comma, "to_number(?)", 7, "7:integer"},
        {dot, "to_number(?)", QStringLiteral("12.5"), "12.5:real"},
        {dot, "to_number(?)", QStringLiteral("12,5"), "error:ORA-01722"},
    };
    for (const Case& k : cases) check(host, k);
}

TEST(SqliteStandIns, ToDateReadsTheShortDateFormatAndGivesIsoText) {
    HostFixture host;
    const QChar comma(QLatin1Char(','));
    // The day comes first, so 05/03 is 5 March. A day the month lacks is refused, not carried into
    // the next month. ISO text is refused as well, so feeding a result of to_date back into it
    // fails under this format.
    const Case cases[] = {
        {comma, "to_date(?)", QStringLiteral("05/03/2024"), "2024-03-05:text"},
        {comma, "to_date(?)", QStringLiteral("05/03/2024 14:30:00"), "2024-03-05 14:30:00:text"},
        {comma, "to_date(?)", QStringLiteral("31/12/2024 23:59:59"), "2024-12-31 23:59:59:text"},
        {comma, "to_date(?)", QStringLiteral("31/02/2024"), "error:ORA-01861"},
        {comma, "to_date(?)", QStringLiteral("2024-03-05"), "error:ORA-01861"},
        {comma, "to_date(?)", QString(""), "<null>"},
        {comma, "to_date(?)", QVariant(), "<null>"},
    };
    for (const Case& k : cases) check(host, k);

    // check would force the colon back, so this case calls evaluate directly. The dot applies to
    // reading only; the ISO result keeps its colons.
    Separators dotTime(comma, QLatin1Char('.'));
    const Result r = evaluate(host, QStringLiteral("to_date(?)"), QStringLiteral("05/03/2024 14.30.00"));
    EXPECT_EQ(r.value, QStringLiteral("2024-03-05 14:30:00:text")) << r.error.toStdString();
}

// Oracle keeps no empty text: in NVL and DECODE an empty text is NULL, whichever side it is on.
TEST(SqliteStandIns, NvlAndDecodeTakeAnEmptyTextForNull) {
    HostFixture host;
    const QChar comma(QLatin1Char(','));
    // A single blank is not empty and zero is not Null, so nvl returns both unchanged. In decode a
    // Null matches a Null search value, unlike SQL's equals sign, and an empty text chosen as the
    // result, or as the default, also comes out as Null.
    const Case cases[] = {
        {comma, "nvl(?, 'SEM EMPENHO!')", QString(""), "SEM EMPENHO!:text"},
        {comma, "nvl(?, 'SEM EMPENHO!')", QVariant(), "SEM EMPENHO!:text"},
        {comma, "nvl(?, 'SEM EMPENHO!')", QStringLiteral(" "), " :text"},
        {comma, "nvl(?, 'SEM EMPENHO!')", QStringLiteral("DESPESAS"), "DESPESAS:text"},
        {comma, "nvl('', ?)", QString(""), "<null>"},
        {comma, "nvl(?, 0)", 0, "0:integer"},
        {comma, "decode(?, NULL, 'nulo', 'outro')", QString(""), "nulo:text"},
        {comma, "decode(?, '', 'nulo', 'outro')", QVariant(), "nulo:text"},
        {comma, "decode(?, 'D', 1, 0)", QString(""), "0:integer"},
        {comma, "decode(?, 'D', '', 'x')", QStringLiteral("D"), "<null>"},
        {comma, "decode('x', 'D', 1, ?)", QString(""), "<null>"},
    };
    for (const Case& k : cases) check(host, k);
}

// The share of an amount over a payable title's cost allocation, rounded to the cent in decimal.
TEST(SqliteStandIns, ValorRateadoComputesInDecimalAndFailsAsTheHostDatabaseDoes) {
    HostFixture host;
    const QChar comma(QLatin1Char(','));
    // Each share is rounded alone, so shares need not add up: 30 % and 70 % of 33.15 give 9.95 and
    // 23.21, together 33.16. As binary doubles 2.675 and 1.005 lie just below the half cent and
    // would round down, hence the decimal arithmetic. The result is real even when whole. A zero
    // total with a Null part returns the amount, but with a part of 5 it is a division by zero.
    const Case cases[] = {
        // amount ? over 256.71 of 855.70 (30 %): 33.15 gives 9.945, half a cent away from zero
        {comma, "dm_valor_rateado(?, 256.71, 855.70)", 33.15, "9.95:real"},
        {comma, "dm_valor_rateado(?, 598.99, 855.70)", 33.15, "23.21:real"},
        {comma, "dm_valor_rateado(?, 60, 100)", 100.01, "60.01:real"},
        {comma, "dm_valor_rateado(?, 40, 100)", 100.01, "40:real"},
        {comma, "dm_valor_rateado(?, 1, 3)", 0.045, "0.02:real"},  // 0.015 exactly
        {comma, "dm_valor_rateado(?, 1, 3)", 0.04, "0.01:real"},   // 0.01333...
        {comma, "dm_valor_rateado(?, 600000000000, 2000000000000)", 1000000000000.05, "300000000000.02:real"},
        {comma, "dm_valor_rateado(?, 1, 1)", QStringLiteral("2.675"), "2.68:real"},
        {comma, "dm_valor_rateado(?, NULL, 0)", 2.675, "2.68:real"},  // no allocation: the whole amount
        {comma, "dm_valor_rateado(?, '', 0)", 1.005, "1.01:real"},
        {comma, "dm_valor_rateado(?, 5, NULL)", 10, "<null>"},
        {comma, "dm_valor_rateado(?, 5, 10)", QVariant(), "<null>"},
        {comma, "dm_valor_rateado(?, 5, 0)", 10, "error:ORA-01476: divisor is equal to zero"},
        {comma, "dm_valor_rateado(?, 5, 10)", QStringLiteral("dez"), "error:ORA-01722"},
        {comma, "dm_valor_rateado(?, 5, 1e-300)", 1e300, "error:ORA-01426"},
    };
    for (const Case& k : cases) check(host, k);
}
