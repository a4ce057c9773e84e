#pragma once

#include <QString>
#include <vector>

#include "platform/report/money.h"

class QVariant;
class QDateTime;

namespace report {

// A display format as the report layouts write them: numbers like "#,0.00;(#,0.00)" (sections for
// positive, negative and zero values; 0 and # digit places, "." the decimal point, "," grouping,
// quoted or other characters literal) and dates like "dd/mm/yyyy hh:nn" (d, m, yy, yyyy, h, n, s,
// z, am/pm; "/" and ":" stand for the module's separators). The separators come from the module's
// formatting settings at the moment a value is formatted. An empty format writes values plainly.
class DisplayFormat {
  public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString& format);

    const QString& text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }

    // Append the formatted value to out (the page model's text pool, so no temporary string).
    void append(const QVariant& value, QString& out) const;
    void appendMoney(Money value, QString& out) const;
    void appendNumber(double value, QString& out) const;
    void appendInteger(qint64 value, QString& out) const;
    void appendDateTime(const QDateTime& value, QString& out) const;

    QString format(const QVariant& value) const;
    QString formatMoney(Money value) const;

  private:
    struct Section {
        QString prefix;
        QString suffix;
        int minInt = 0;
        int minDec = 0;
        int maxDec = 0;
        bool thousands = false;
        bool hasDigits = false;
    };
    enum class DateToken : unsigned char {
        Literal,
        Day,
        Day2,
        DayShort,
        DayLong,
        Month,
        Month2,
        MonthShort,
        MonthLong,
        Year2,
        Year4,
        Hour,
        Hour2,
        Minute,
        Minute2,
        Second,
        Second2,
        Milli,
        Milli3,
        AmPm,
        DateSep,
        TimeSep,
    };
    struct DatePart {
        DateToken token;
        QString literal;
    };

    void compileNumber();
    void compileDate();
    // Writes digits (integer part, fraction part, both without sign) through a section.
    void assemble(const Section& s, bool minus, const char* intDigits, int intLen, const char* fracDigits,
                  int fracLen, QString& out) const;
    const Section* pick(int sign, bool* minus) const;

    QString text_;
    std::vector<Section> sections_;
    bool fixedPointExact_ = true;  // no section asks for more decimals than the currency type has
    std::vector<DatePart> dateParts_;
};

}  // namespace report
