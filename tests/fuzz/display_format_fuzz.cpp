// Display formats as a report layout writes them ("#,0.00;(#,0.00)", "dd/mm/yyyy hh:nn"), applied to
// numbers, amounts, whole numbers and dates taken from the rest of the input.
#include <QDateTime>
#include <QVariant>
#include <cstring>

#include "fuzz_support.h"
#include "platform/report/display_format.h"

namespace {

template <typename T>
T take(const QByteArray& bytes, qsizetype at) {
    T value{};
    if (bytes.size() >= at + qsizetype(sizeof(T))) std::memcpy(&value, bytes.constData() + at, sizeof(T));
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Split input = fuzz::split(data, size);
    const report::DisplayFormat format(QString::fromUtf8(input.head));
    const double number = take<double>(input.rest, 0);
    const qint64 whole = take<qint64>(input.rest, 8);
    const qint64 milliseconds = take<qint64>(input.rest, 16);

    QString out;
    format.appendNumber(number, out);
    format.appendInteger(whole, out);
    format.append(QVariant(number), out);
    format.append(QVariant(QString::fromUtf8(input.rest)), out);
    if (report::Money::holds(number)) format.appendMoney(report::Money::fromDouble(number), out);
    format.appendMoney(report::Money::fromRaw(report::Money::Raw(whole) * report::Money::kScale), out);
    format.appendDateTime(QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC), out);
    format.append(QVariant(QDate::fromJulianDay(whole % 5373484)), out);
    return 0;
}
