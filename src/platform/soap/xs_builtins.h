#pragma once

#include <QDateTime>
#include <QString>

#include "platform/soap/remotable.h"

namespace soap {

// An xs:decimal, kept as its exact text so that no digit is lost to binary floating point.
class TXSDecimal : public TRemotable {
  public:
    TXSDecimal() = default;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The value as xs:decimal text; "0" in a new instance.
    QString NativeToXS() const { return m_text; }
    // Takes an xs:decimal text (optional sign, digits, optional decimal point and digits, blanks
    // around allowed). Returns false and keeps the previous value when the text is not a decimal.
    bool XSToNative(const QString& text);
    static bool isDecimalText(QStringView text);

  private:
    QString m_text = QStringLiteral("0");
};

// An xs:dateTime, with the offset from UTC when the text gave one.
class TXSDateTime : public TRemotable {
  public:
    TXSDateTime() = default;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    QDateTime AsDateTime() const { return m_value; }
    void SetAsDateTime(const QDateTime& value) { m_value = value; }

    // ISO 8601 text (yyyy-MM-ddTHH:mm:ss[.zzz][Z|+hh:mm]); empty while no value was set.
    QString NativeToXS() const;
    // Returns false and keeps the previous value when the text is not an xs:dateTime.
    bool XSToNative(const QString& text);

  private:
    QDateTime m_value;
};

}  // namespace soap
