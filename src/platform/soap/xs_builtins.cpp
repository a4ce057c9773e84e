#include "platform/soap/xs_builtins.h"

namespace soap {

namespace {
template <class T>
TRemotable* make() {
    return new T();
}
}  // namespace

const ClassInfo& TXSDecimal::staticClassInfo() {
    static const ClassInfo info(QStringLiteral("TXSDecimal"), &TRemotable::staticClassInfo(), {},
                                &make<TXSDecimal>);
    return info;
}

bool TXSDecimal::isDecimalText(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

bool TXSDecimal::XSToNative(const QString& text) {
    if (!isDecimalText(text)) return false;
    m_text = text.trimmed();
    return true;
}

const ClassInfo& TXSDateTime::staticClassInfo() {
    static const ClassInfo info(QStringLiteral("TXSDateTime"), &TRemotable::staticClassInfo(), {},
                                &make<TXSDateTime>);
    return info;
}

QString TXSDateTime::NativeToXS() const {
    if (!m_value.isValid()) return QString();
    return m_value.toString(m_value.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
}

bool TXSDateTime::XSToNative(const QString& text) {
    // xs:dateTime always has a time part; a bare date is an xs:date and is refused.
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 19 || trimmed[10] != QLatin1Char('T')) return false;
    const QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid()) return false;
    m_value = parsed;
    return true;
}

}  // namespace soap
