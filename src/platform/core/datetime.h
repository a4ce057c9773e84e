#pragma once

#include <QDateTime>
#include <QString>
#include <string_view>

namespace core {

// The date-time of the host's platform: days since 30 December 1899, the fraction the time of day.
using DateTime = double;

DateTime toDateTime(const QDateTime& value);
DateTime toDateTime(const QDate& value);
// The wall-clock date and time, held as a UTC QDateTime: no time zone or change to summer time
// moves it. Read it by its date() and time().
QDateTime toQDateTime(DateTime value);
DateTime nowDateTime();
// When a document says it was made: now, or the moment SOURCE_DATE_EPOCH gives (seconds since 1970,
// UTC), so that the same data can give the same document byte for byte.
QDateTime documentDateTime();
inline DateTime dateOf(DateTime value) {
    return static_cast<double>(static_cast<long long>(value));
}
bool hasTimeOfDay(DateTime value);

// Delphi-style date/time format: d dd m mm yy yyyy h hh n nn s ss, '/' and ':' are the settings'
// separators, text in double or single quotes is literal.
QString formatDateTime(const QString& format, DateTime value);
// The platform's standard conversion: short date, plus a blank and the long time unless midnight.
QString dateTimeToString(DateTime value);
QString dateToString(DateTime value);

// ISO text as the SQLite stand-in stores dates: "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
QString toIsoText(DateTime value);
bool parseIsoText(const QString& text, DateTime* out);
// The same from the bytes of a stored text, without blanks around it.
bool parseIsoUtf8(std::string_view text, DateTime* out);
// Parses a dd/mm/yyyy [hh:nn[:ss]] text (the short date format); throws ConvertError.
DateTime parseDateTimeText(const QString& text);

}  // namespace core
