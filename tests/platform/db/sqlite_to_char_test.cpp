// The embedded engine's to_char(number, format), read back by its to_number as the spreadsheet
// export does.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/core/format_settings.h"
#include "platform/db/sqlite_engine.h"
#include "support/qt_app.h"

namespace {

class ToChar : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        connection = db::sqlite::openFolder(QStringLiteral("to_char_test"), QStringLiteral(":memory:"));
    }
    void TearDown() override {
        core::formatSettings() = saved;
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("to_char_test"));
    }

    // The expression's value as text ("<null>" for Null), or "error:" and the engine's message.
    QString evaluate(const QString& expression, const QVariant& value, const QString& format) {
        QSqlQuery q(connection);
        if (!q.prepare(QStringLiteral("SELECT ") + expression)) return QStringLiteral("error:prepare");
        q.addBindValue(value);
        q.addBindValue(format);
        if (!q.exec() || !q.next()) return QStringLiteral("error:") + q.lastError().databaseText();
        return q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString();
    }

    core::FormatSettings saved = core::formatSettings();
    QSqlDatabase connection;
};

TEST_F(ToChar, RoundsHalfAwayFromZeroOnTheDecimalAndWritesTheModuleSeparator) {
    struct Case {
        char separator;
        QVariant value;
        const char* format;
        const char* expected;
    };
    const char* const big = "###########";  // the format's ten places and the sign's
    const Case cases[] = {
        {',', 5, "FM9999990D90", "5,00"},
        {'.', 5, "FM9999990D90", "5.00"},
        {',', 0.05, "FM9999990D90", "0,05"},
        {',', 1234567.891, "FM9999990D90", "1234567,89"},
        {',', 0.125, "FM9999990D90", "0,13"},
        {',', 1.005, "FM9999990D90", "1,01"},  // the double is 1.00499..., the decimal 1.005
        {',', 2.675, "FM9999990D90", "2,68"},
        {',', 0.004, "FM9999990D90", "0,00"},
        {',', -2.5, "FM9999990D90", "-2,50"},
        {',', -0.001, "FM9999990D90", "0,00"},
        {',', 9999999.994, "FM9999990D90", "9999999,99"},
        {',', 9999999.995, "FM9999990D90", big},  // eight digits once rounded
        {',', 10000000, "FM9999990D90", big},
        {',', QStringLiteral("12,345"), "FM9999990D90", "12,35"},  // text is read as to_number reads it
        {',', QVariant(), "FM9999990D90", "<null>"},
        {',', 0.5, "FM9999D99", ",5"},  // no 0 place: no leading zero; 9 places drop trailing zeros
        {',', 2, "FM990D99", "2,"},
        {',', 5, "9990D90", "    5,00"},  // without FM: padded to the width and the sign's place
        {',', 42, "FM990", "42"},
        {',', 5, "FM99X9", "error:ORA-01481: invalid number format model"},
        {',', QStringLiteral("cinco"), "FM990D90", "error:ORA-01722: invalid number"},
    };
    for (const Case& k : cases) {
        core::formatSettings().decimalSeparator = QLatin1Char(k.separator);
        EXPECT_EQ(evaluate(QStringLiteral("to_char(?, ?)"), k.value, QString::fromLatin1(k.format)),
                  QString::fromLatin1(k.expected))
            << k.value.toString().toStdString() << " as " << k.format << " with '" << k.separator << "'";
    }
}

TEST_F(ToChar, ReadBackByToNumberAValueTooLongForTheFormatFailsAsOnTheServer) {
    const QString expression = QStringLiteral("to_number(trim(to_char(?, ?)))");
    for (const char separator : {',', '.'}) {
        core::formatSettings().decimalSeparator = QLatin1Char(separator);
        EXPECT_EQ(evaluate(expression, 1234.567, QStringLiteral("FM9999990D90")), QStringLiteral("1234.57"));
        EXPECT_EQ(evaluate(expression, 60, QStringLiteral("FM9999990D90")), QStringLiteral("60"));
        EXPECT_EQ(evaluate(expression, 10000000, QStringLiteral("FM9999990D90")),
                  QStringLiteral("error:ORA-01722: invalid number"));
    }
}

}  // namespace
