#include "platform/core/datetime.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"

namespace core {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// Milliseconds of the day held in the fraction, rounded to the millisecond.
qint64 msOfDay(DateTime value) {
    const double days = std::floor(value);
    return std::llround((value - days) * kMsPerDay);
}
}  // namespace

DateTime toDateTime(const QDate& value) {
    return static_cast<double>(kEpoch.daysTo(value));
}

DateTime toDateTime(const QDateTime& value) {
    const QTime t = value.time();
    return toDateTime(value.date()) + t.msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime toQDateTime(DateTime value) {
    double days = std::floor(value);
    qint64 ms = msOfDay(value);
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        days += 1;
        ms = 0;
    }
    return QDateTime(kEpoch.addDays(static_cast<qint64>(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

DateTime nowDateTime() {
    return toDateTime(QDateTime::currentDateTime());
}

bool hasTimeOfDay(DateTime value) {
    const qint64 ms = msOfDay(value);
    return ms != 0 && ms < static_cast<qint64>(kMsPerDay);
}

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
    if (!hasTimeOfDay(value)) return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool parseIsoText(const QString& text, DateTime* out) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d+))?)?)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid()) return false;
    QTime t(0, 0);
    if (m.capturedLength(4) > 0) {
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                  m.capturedLength(6) ? m.captured(6).toInt() : 0);
        if (!t.isValid()) return false;
    }
    *out = toDateTime(QDateTime(d, t));
    return true;
}

DateTime parseDateTimeText(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2,4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    QString normalized = text.trimmed();
    const FormatSettings& fs = formatSettings();
    normalized.replace(fs.dateSeparator, QLatin1Char('/'));
    const auto m = re.match(normalized);
    if (m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.capturedLength(3) <= 2) year += year < 50 ? 2000 : 1900;
        const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
        QTime t(0, 0);
        if (m.capturedLength(4) > 0)
            t = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                      m.capturedLength(6) ? m.captured(6).toInt() : 0);
        if (d.isValid() && t.isValid()) return toDateTime(QDateTime(d, t));
    }
    throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
}

}  // namespace core
