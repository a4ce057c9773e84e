#include "platform/core/variant.h"

#include <QDateTime>
#include <cmath>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"

namespace core {

Variant Variant::null() {
    return Variant(VarType::Null, 0, 0, 0, {});
}
Variant Variant::smallInt(int16_t v) {
    return Variant(VarType::SmallInt, v, 0, 0, {});
}
Variant Variant::integer(int32_t v) {
    return Variant(VarType::Integer, v, 0, 0, {});
}
Variant Variant::single(float v) {
    return Variant(VarType::Single, 0, 0, v, {});
}
Variant Variant::dbl(double v) {
    return Variant(VarType::Double, 0, 0, v, {});
}
Variant Variant::currency(double v) {
    // Currency keeps four decimals in 64 bits, as the platform's fixed-point type does; a value
    // beyond that is refused as the platform refuses it, not wrapped.
    const double tenThousandths = v * 10000.0;
    if (!(std::fabs(tenThousandths) < 9223372036854775808.0))
        throw ConvertError(
            QStringLiteral("Overflow while converting variant of type (Double) into type (Currency)"));
    return Variant(VarType::Currency, std::llround(tenThousandths), 0, 0, {});
}
Variant Variant::date(DateTime v) {
    return Variant(VarType::Date, 0, 0, v, {});
}
Variant Variant::boolean(bool v) {
    return Variant(VarType::Boolean, v ? 1 : 0, 0, 0, {});
}
Variant Variant::shortInt(int8_t v) {
    return Variant(VarType::ShortInt, v, 0, 0, {});
}
Variant Variant::byte(uint8_t v) {
    return Variant(VarType::Byte, 0, v, 0, {});
}
Variant Variant::word(uint16_t v) {
    return Variant(VarType::Word, 0, v, 0, {});
}
Variant Variant::longWord(uint32_t v) {
    return Variant(VarType::LongWord, 0, v, 0, {});
}
Variant Variant::int64(int64_t v) {
    return Variant(VarType::Int64, v, 0, 0, {});
}
Variant Variant::uint64(uint64_t v) {
    return Variant(VarType::UInt64, 0, v, 0, {});
}
Variant Variant::string(const QString& v) {
    return Variant(VarType::String, 0, 0, 0, v);
}
Variant Variant::ustring(const QString& v) {
    return Variant(VarType::UString, 0, 0, 0, v);
}
Variant Variant::oleStr(const QString& v) {
    return Variant(VarType::OleStr, 0, 0, 0, v);
}

bool Variant::isOrdinal() const {
    switch (type_) {
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::ShortInt:
        case VarType::Byte:
        case VarType::Word:
        case VarType::LongWord:
        case VarType::Int64:
        case VarType::UInt64:
        case VarType::Boolean:
            return true;
        default:
            return false;
    }
}

bool Variant::isNumeric() const {
    return (isOrdinal() && type_ != VarType::Boolean) || type_ == VarType::Single ||
           type_ == VarType::Double || type_ == VarType::Currency;
}

bool Variant::isText() const {
    return type_ == VarType::String || type_ == VarType::UString || type_ == VarType::OleStr;
}

double Variant::toDouble() const {
    switch (type_) {
        case VarType::Single:
        case VarType::Double:
        case VarType::Date:
            return d_;
        case VarType::Currency:
            return static_cast<double>(i_) / 10000.0;
        case VarType::Byte:
        case VarType::Word:
        case VarType::LongWord:
        case VarType::UInt64:
            return static_cast<double>(u_);
        case VarType::String:
        case VarType::UString:
        case VarType::OleStr:
            return stringToFloat(s_);
        case VarType::Empty:
            return 0;
        case VarType::Null:
            throw ConvertError(QStringLiteral("Could not convert variant of type (Null) into type (Double)"));
        default:
            return static_cast<double>(i_);
    }
}

int64_t Variant::toInt64() const {
    switch (type_) {
        case VarType::Single:
        case VarType::Double:
        case VarType::Date:
        case VarType::Currency:
            return std::llround(toDouble());
        case VarType::Byte:
        case VarType::Word:
        case VarType::LongWord:
        case VarType::UInt64:
            return static_cast<int64_t>(u_);
        case VarType::String:
        case VarType::UString:
        case VarType::OleStr:
            return stringToInt(s_);
        case VarType::Empty:
            return 0;
        case VarType::Null:
            throw ConvertError(
                QStringLiteral("Could not convert variant of type (Null) into type (Integer)"));
        default:
            return i_;
    }
}

DateTime Variant::toDate() const {
    if (isText()) return parseDateTimeText(s_);
    return toDouble();
}

bool Variant::toBool() const {
    return toInt64() != 0;
}

QString Variant::toString() const {
    switch (type_) {
        case VarType::Empty:
        case VarType::Null:
            return {};
        case VarType::String:
        case VarType::UString:
        case VarType::OleStr:
            return s_;
        case VarType::Date:
            return dateTimeToString(d_);
        case VarType::Boolean:
            return i_ ? QStringLiteral("True") : QStringLiteral("False");
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
            return floatToString(toDouble());
        case VarType::Byte:
        case VarType::Word:
        case VarType::LongWord:
        case VarType::UInt64:
            return QString::number(u_);
        default:
            return QString::number(i_);
    }
}

Variant Variant::fromQVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return null();
    switch (value.typeId()) {
        case QMetaType::Int:
            return integer(value.toInt());
        case QMetaType::LongLong: {
            const qlonglong v = value.toLongLong();
            if (v >= INT32_MIN && v <= INT32_MAX) return integer(static_cast<int32_t>(v));
            return int64(v);
        }
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return uint64(value.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return dbl(value.toDouble());
        case QMetaType::Bool:
            return boolean(value.toBool());
        case QMetaType::QDateTime:
            return date(toDateTime(value.toDateTime()));
        case QMetaType::QDate:
            return date(toDateTime(value.toDate()));
        default:
            return ustring(value.toString());
    }
}

QVariant Variant::toQVariant() const {
    switch (type_) {
        case VarType::Empty:
        case VarType::Null:
            return {};
        case VarType::String:
        case VarType::UString:
        case VarType::OleStr:
            return s_;
        case VarType::Date:
            return toQDateTime(d_);
        case VarType::Boolean:
            return i_ != 0;
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
            return toDouble();
        case VarType::Byte:
        case VarType::Word:
        case VarType::LongWord:
        case VarType::UInt64:
            return QVariant::fromValue<qulonglong>(u_);
        default:
            return QVariant::fromValue<qlonglong>(i_);
    }
}

bool Variant::operator==(const Variant& other) const {
    if (isNullOrEmpty() || other.isNullOrEmpty()) return type_ == other.type_;
    if (isText() && other.isText()) return s_ == other.s_;
    if (isText() != other.isText()) return toString() == other.toString();
    return toDouble() == other.toDouble();
}

QString floatToString(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString text = QString::number(value, 'g', 15);
    const int e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // 1e+20 -> 1E20, 1.5e-07 -> 1.5E-7, as the platform writes exponents.
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(0, exponent.startsWith(QLatin1Char('+')) || negative ? 1 : 0);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
        text = mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    text.replace(QLatin1Char('.'), formatSettings().decimalSeparator);
    return text;
}

bool tryStringToFloat(const QString& text, double* out) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    const QChar sep = formatSettings().decimalSeparator;
    if (sep != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.'))) return false;
        t.replace(sep, QLatin1Char('.'));
    }
    for (const QChar c : t) {
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+') ||
              c == QLatin1Char('e') || c == QLatin1Char('E')))
            return false;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return false;
    *out = v;
    return true;
}

double stringToFloat(const QString& text) {
    double v = 0;
    if (!tryStringToFloat(text, &v))
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

int64_t stringToInt(const QString& text) {
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok) throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

}  // namespace core
