/*
 * Converts between day-count values, Qt dates and text. Formatting goes through toQDateTime, which
 * splits a value into whole days and rounded milliseconds; the parsers check their fields and
 * build the value in dateTimeOf. The format settings are read at each call, so a change to them
 * affects later formatting and parseDateTimeText, while the ISO functions ignore them. The ISO
 * parsers report bad text by returning false and leave the output untouched, whereas
 * parseDateTimeText throws.
 */
#include "platform/core/datetime.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"

namespace core {

namespace {
// Day 0; 1 January 1900 is therefore day 2.
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// Milliseconds of the day held in the fraction, rounded to the millisecond.
qint64 msOfDay(DateTime value) {
    // Rounding down keeps the fraction positive before the epoch too: -1.25 is day -2 plus 0.75,
    // which is 18:00 on 28 December 1899.
    const double days = std::floor(value);
    // Rounding can yield a full 86400000 for a value just short of midnight; callers have to allow
    // for that.
    return std::llround((value - days) * kMsPerDay);
}
}  // namespace

DateTime toDateTime(const QDate& value) {
    return static_cast<double>(kEpoch.daysTo(value));
}

// Takes the date and time as the QDateTime shows them, with no conversion between zones.
DateTime toDateTime(const QDateTime& value) {
    const QTime t = value.time();
    return toDateTime(value.date()) + t.msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime toQDateTime(DateTime value) {
    double days = std::floor(value);
    qint64 ms = msOfDay(value);
    // A fraction of 0.999999999 rounds to a full day, which QTime cannot hold, so it becomes
    // midnight of the next day.
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        days += 1;
        ms = 0;
    }
    // A wall-clock value: held as UTC so that no time zone moves it (a midnight that a change to
    // summer time skips stays midnight) and reading it asks the system for no zone, row after row.
    return QDateTime(kEpoch.addDays(static_cast<qint64>(days)), QTime::fromMSecsSinceStartOfDay(int(ms)),
                     Qt::UTC);
}

DateTime nowDateTime() {
    return toDateTime(QDateTime::currentDateTime());
}

QDateTime documentDateTime() {
    bool ok = false;
    // An unset variable reads as empty text, which fails to convert, so the current time is used;
    // so it is for a negative number.
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok && seconds >= 0) return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return QDateTime::currentDateTime();
}

bool hasTimeOfDay(DateTime value) {
    const qint64 ms = msOfDay(value);
    // Both ends count as midnight, in step with the carry in toQDateTime.
    return ms != 0 && ms < static_cast<qint64>(kMsPerDay);
}

// Walks the format in runs of the same letter, in either case, and the run's length picks the
// padding: "dd/mm/yyyy" splits into runs of 2, 1, 2, 1 and 4, and 5 March 2024 comes out as
// 05/03/2024 when the separator is '/'. Minutes are 'n', because 'm' is the month wherever it
// stands.
QString formatDateTime(const QString& format, DateTime value) {
    const FormatSettings& fs = formatSettings();
    const QDateTime dt = toQDateTime(value);
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    const int n = format.size();
    for (int i = 0; i < n;) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quote that is never closed makes the rest of the format literal, and the index
            // then ends the loop.
            int j = i + 1;
            while (j < n && format.at(j) != c) out += format.at(j++);
            i = j + 1;
            continue;
        }
        int run = 1;
        while (i + run < n && format.at(i + run).toLower() == c.toLower()) ++run;
        const QChar lc = c.toLower();
        auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
        if (lc == QLatin1Char('d')) {
            out += run >= 2 ? two(d.day()) : QString::number(d.day());
        } else if (lc == QLatin1Char('m')) {
            out += run >= 2 ? two(d.month()) : QString::number(d.month());
        } else if (lc == QLatin1Char('y')) {
            // Three or more letters give the full year, fewer the last two digits: 2005 becomes
            // 2005 or 05.
            out += run >= 3 ? QString::number(d.year()).rightJustified(4, QLatin1Char('0'))
                            : two(d.year() % 100);
        } else if (lc == QLatin1Char('h')) {
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
        } else if (lc == QLatin1Char('n')) {
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (lc == QLatin1Char('s')) {
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
        } else if (c == QLatin1Char('/')) {
            out += QString(fs.dateSeparator).repeated(run);
        } else if (c == QLatin1Char(':')) {
            out += QString(fs.timeSeparator).repeated(run);
        } else {
            out += QString(c).repeated(run);
        }
        i += run;
    }
    return out;
}

QString dateToString(DateTime value) {
    return formatDateTime(formatSettings().shortDateFormat, value);
}

QString dateTimeToString(DateTime value) {
    QString text = dateToString(value);
    if (hasTimeOfDay(value))
        text += QLatin1Char(' ') + formatDateTime(formatSettings().longTimeFormat, value);
    return text;
}

QString toIsoText(DateTime value) {
    const QDateTime dt = toQDateTime(value);
    // The date is taken from dt, so a value that rounds up to midnight is written as the next day
    // without a time.
    if (!hasTimeOfDay(value)) return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// The value of `count` digits at `at`, or -1 when any of them is no digit.
template <typename Char>
int digitsAt(std::basic_string_view<Char> text, std::size_t at, int count) {
    // Tested before any character is read, so callers may ask for positions beyond the end of a
    // short text.
    if (at + count > text.size()) return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const Char c = text[at + i];
        if (c < Char('0') || c > Char('9')) return -1;
        value = value * 10 + (c - Char('0'));
    }
    return value;
}

DateTime dateTimeOf(const QDate& date, int hour, int minute, int second) {
    // 06:00 is 21600 seconds, or 21600000 ms, and adds 0.25. The product stays below 86400000 for
    // a valid time, well inside an int.
    return toDateTime(date) + ((hour * 60 + minute) * 60 + second) * 1000 / kMsPerDay;
}

// "YYYY-MM-DD", then optionally ' ' or 'T' and "HH:MM", ":SS", ".fraction" (the fraction is not kept).
// Read without a regular expression: every date of a statement's rows comes through here.
template <typename Char>
bool parseIso(std::basic_string_view<Char> s, DateTime* out) {
    const int year = digitsAt(s, 0, 4), month = digitsAt(s, 5, 2), day = digitsAt(s, 8, 2);
    // The digit tests must come first: a day found at position 8 proves ten characters, which
    // makes s[4] and s[7] safe to read.
    if (year < 0 || month < 0 || day < 0 || s[4] != Char('-') || s[7] != Char('-')) return false;
    const QDate date(year, month, day);
    // Refuses days the calendar lacks, such as 30 February.
    if (!date.isValid()) return false;
    int hour = 0, minute = 0, second = 0;
    if (s.size() > 10) {
        hour = digitsAt(s, 11, 2);
        minute = digitsAt(s, 14, 2);
        // Likewise, s[13] is read once the minute's digits have proved sixteen characters.
        if ((s[10] != Char(' ') && s[10] != Char('T')) || hour < 0 || minute < 0 || s[13] != Char(':'))
            return false;
        // Marks where the accepted part ends: 16 after the minutes, 19 after the seconds, further
        // with a fraction.
        std::size_t end = 16;
        if (s.size() > 16) {
            second = digitsAt(s, 17, 2);
            if (s[16] != Char(':') || second < 0) return false;
            end = 19;
            if (s.size() > 19) {
                // A point must be followed by at least one digit.
                if (s[19] != Char('.') || s.size() == 20) return false;
                for (end = 20; end < s.size(); ++end)
                    if (s[end] < Char('0') || s[end] > Char('9')) return false;
            }
        }
        if (end != s.size() || hour > 23 || minute > 59 || second > 59) return false;
    }
    *out = dateTimeOf(date, hour, minute, second);
    return true;
}

}  // namespace

bool parseIsoText(const QString& text, DateTime* out) {
    // Views the caller's characters without copying them; blanks around the text are dropped here,
    // as parseIso accepts none.
    const QStringView s = QStringView(text).trimmed();
    return parseIso(std::u16string_view(s.utf16(), static_cast<std::size_t>(s.size())), out);
}

bool parseIsoUtf8(std::string_view text, DateTime* out) {
    return parseIso(text, out);
}

DateTime parseDateTimeText(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2,4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    QString normalized = text.trimmed();
    const FormatSettings& fs = formatSettings();
    // With '.' as the separator, "05.03.2024" and "05/03/2024" both match.
    normalized.replace(fs.dateSeparator, QLatin1Char('/'));
    const auto m = re.match(normalized);
    if (m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Two-digit years pivot at 50: 49 is 2049, 50 is 1950.
        if (m.capturedLength(3) <= 2) year += year < 50 ? 2000 : 1900;
        const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
        QTime t(0, 0);
        if (m.capturedLength(4) > 0)
            t = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                      m.capturedLength(6) ? m.captured(6).toInt() : 0);
        // An impossible date or time, such as 31/02/2024 or 25:00, falls through to the same
        // exception as text of the wrong shape.
        if (d.isValid() && t.isValid()) return dateTimeOf(d, t.hour(), t.minute(), t.second());
    }
    throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
}

}  // namespace core
