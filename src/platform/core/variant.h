#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

#include "platform/core/datetime.h"

namespace core {

// The tagged value of the host's platform, as passed to and returned by the shared routines.
enum class VarType {
    Empty,
    Null,
    SmallInt,  // 16-bit signed
    Integer,   // 32-bit signed
    Single,
    Double,
    Currency,  // fixed point, ten-thousandths
    Date,
    OleStr,
    Boolean,
    ShortInt,  // 8-bit signed
    Byte,      // 8-bit unsigned
    Word,      // 16-bit unsigned
    LongWord,  // 32-bit unsigned
    Int64,
    UInt64,
    String,   // single-byte string
    UString,  // Unicode string
};

class Variant {
  public:
    Variant() = default;  // Empty
    static Variant null();
    static Variant smallInt(int16_t v);
    static Variant integer(int32_t v);
    static Variant single(float v);
    static Variant dbl(double v);
    static Variant currency(double v);
    static Variant date(DateTime v);
    static Variant boolean(bool v);
    static Variant shortInt(int8_t v);
    static Variant byte(uint8_t v);
    static Variant word(uint16_t v);
    static Variant longWord(uint32_t v);
    static Variant int64(int64_t v);
    static Variant uint64(uint64_t v);
    static Variant string(const QString& v);   // single-byte string
    static Variant ustring(const QString& v);  // Unicode string
    static Variant oleStr(const QString& v);

    VarType type() const { return type_; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNullOrEmpty() const { return isNull() || isEmpty(); }
    bool isNumeric() const;
    bool isOrdinal() const;
    bool isText() const;

    double toDouble() const;
    int64_t toInt64() const;
    DateTime toDate() const;
    bool toBool() const;
    // The platform's standard conversion to text: whole numbers in digits, other numbers in general
    // format (15 significant digits, the module's decimal separator), dates as short date plus the
    // long time when not midnight, text unchanged; Null and Empty give an empty text.
    QString toString() const;

    // Converts a database value (QVariant as read from a query) to the tag a field of that kind has.
    static Variant fromQVariant(const QVariant& value);
    QVariant toQVariant() const;

    bool operator==(const Variant& other) const;

  private:
    Variant(VarType type, int64_t i, uint64_t u, double d, QString s)
        : type_(type), i_(i), u_(u), d_(d), s_(std::move(s)) {}

    VarType type_ = VarType::Empty;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    QString s_;
};

// Number <-> text with the module's settings.
QString floatToString(double value);        // general format, 15 significant digits
double stringToFloat(const QString& text);  // throws ConvertError
bool tryStringToFloat(const QString& text, double* out);
int64_t stringToInt(const QString& text);  // throws ConvertError

}  // namespace core
