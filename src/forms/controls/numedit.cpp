#include "forms/controls/numedit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/format_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace {

// QLineEdit keeps this many pixels between its contents rectangle and the text, on both sides.
constexpr int kHorizontalMargin = 2;

// Significant digits asked of the number formatting: all an 80-bit value holds reliably.
constexpr int kSignificantDigits = 18;

constexpr QChar kBackspace(0x08);
constexpr QChar kCtrlC(0x03);
constexpr QChar kCtrlV(0x16);
constexpr QChar kCtrlX(0x18);

QChar decimalSeparator() {
    return core::formatSettings().decimalSeparator;
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// What a key event types, as the edit's key rules see it: the control characters of backspace,
// Enter, Escape and Ctrl+letter, or the text the key produces (a composed or dead-key letter, a key
// held with Meta, a character outside the basic plane: each character goes through the rules). An
// empty text for keys that type nothing (arrows, Delete, function keys, other Ctrl keys), which go
// straight to the base edit.
QString typedText(const QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
    switch (key) {
        case Qt::Key_Backspace:
            return QString(ctrl ? QChar(0x7F) : kBackspace);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QString(QChar(0x0D));
        case Qt::Key_Escape:
            return QString(QChar(0x1B));
        default:
            break;
    }
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(key - Qt::Key_A + 1));
        return {};
    }
    const QString text = event->text();
    if (text.isEmpty()) return {};
    const QChar first = text.at(0);
    if (first.unicode() < 0x20 || first.unicode() == 0x7F) return {};
    return text;
}

// The characters of a typed text one by one, as the rules take them: a character outside the basic
// plane, which no rule accepts, stands as one replacement character.
QList<QChar> typedCharacters(const QString& text) {
    QList<QChar> characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            characters << QChar(QChar::ReplacementCharacter);
            ++i;
        } else {
            characters << c;
        }
    }
    return characters;
}

// Rounds the decimal digits of |value| to `decimals` places, half away from zero. Returns the
// integer digits and the decimal digits, and whether any kept digit is not zero.
struct RoundedDigits {
    std::string integer;
    std::string fraction;
    bool nonZero = false;
};

RoundedDigits roundDigits(long double magnitude, int decimals) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                   kSignificantDigits - 1);
    const std::string sci(buf, res.ptr);  // d.ddddde+XX
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + (e > 2 ? sci.substr(2, e - 2) : std::string());
    int intDigits = std::stoi(sci.substr(e + 1)) + 1;  // value = 0.<digits> x 10^intDigits

    const int keep = intDigits + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++intDigits;
            }
        }
    }

    RoundedDigits out;
    auto digitAt = [&](int pos) {
        return pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[pos] : '0';
    };
    for (int i = 0; i < intDigits; ++i) out.integer += digitAt(i);
    const std::size_t firstNonZero = out.integer.find_first_not_of('0');
    out.integer = firstNonZero == std::string::npos ? "0" : out.integer.substr(firstNonZero);
    for (int j = 0; j < decimals; ++j) out.fraction += digitAt(intDigits + j);
    out.nonZero = digits.find_first_not_of('0') != std::string::npos;
    return out;
}

QString formatValue(long double value, int decimals, bool thousands) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const RoundedDigits d = roundDigits(std::fabs(value), decimals);
    QString integer = QString::fromLatin1(d.integer.data(), static_cast<int>(d.integer.size()));
    if (thousands)
        for (int i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, core::formatSettings().thousandSeparator);
    QString out;
    // A value that rounds to zero shows no sign: "-0,00" would read as a different number.
    if (std::signbit(value) && d.nonZero) out += QLatin1Char('-');
    out += integer;
    if (decimals > 0) {
        out += decimalSeparator();
        out += QString::fromLatin1(d.fraction.data(), static_cast<int>(d.fraction.size()));
    }
    return out;
}

}  // namespace

// Refuses user edits that would make the text wider than the box: the field does not scroll, so
// what the user typed is always what the user sees. Shrinking edits always pass, so a text that
// no longer fits after a resize can still be corrected.
class TNumEdit::FitValidator : public QValidator {
  public:
    explicit FitValidator(TNumEdit* owner) : QValidator(owner), owner_(owner) {}
    State validate(QString& input, int&) const override {
        if (input.size() <= owner_->acceptedLength_ || owner_->textFits(input)) return Acceptable;
        return Invalid;
    }

  private:
    TNumEdit* owner_;
};

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    setValidator(new FitValidator(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { acceptedLength_ = text.size(); });
    // Programmatic texts are never refused by the width rule (they are only clipped when shown);
    // only a refused user edit beeps.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (!settingText_) beep();
    });
}

TNumEdit::~TNumEdit() = default;

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment & Qt::AlignRight)
        horizontal = Qt::AlignRight;
    else if (alignment & Qt::AlignHCenter)
        horizontal = Qt::AlignHCenter;
    if (horizontal == FAlignment) return;
    FAlignment = horizontal;
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setDecimals(quint8 decimals) {
    FDecimals = decimals;
    setTextQuietly(FormatFixed(value(), FDecimals));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show) {
    if (show == FShowSeparator) return;
    FShowSeparator = show;
    update();
}

long double TNumEdit::value() const {
    return TextToValue(text());
}

void TNumEdit::setValue(long double value) {
    setTextQuietly(FormatFixed(value, FDecimals));
    if (hasFocus()) selectAll();
    update();
}

long double TNumEdit::TextToValue(const QString& text) {
    const QChar separator = decimalSeparator();
    std::string buffer = "0";
    bool hasSeparator = false;
    bool integerDigit = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            buffer += static_cast<char>(c.unicode());
            if (!hasSeparator && c != QLatin1Char('0')) integerDigit = true;
        } else if (c == separator && !hasSeparator) {
            buffer += '.';
            hasSeparator = true;
        }
    }
    long double result = 0;
    const auto [ptr, ec] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), result);
    (void)ptr;
    // Only an absurdly long text gets here: saturate rather than read it as 0.
    if (ec == std::errc::result_out_of_range) result = integerDigit ? HUGE_VALL : 0.0L;
    if (buffer != "0" && text.startsWith(QLatin1Char('-'))) result = -result;
    return result;
}

QString TNumEdit::FormatFixed(long double value, int decimals) {
    return formatValue(value, decimals, false);
}

QString TNumEdit::FormatNumber(long double value, int decimals) {
    return formatValue(value, decimals, true);
}

QString TNumEdit::unfocusedText() const {
    return FShowSeparator ? FormatNumber(value(), FDecimals) : FormatFixed(value(), FDecimals);
}

bool TNumEdit::allSelected() const {
    return selectedText().size() == text().size();
}

int TNumEdit::selStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TNumEdit::setTextQuietly(const QString& text) {
    settingText_ = true;
    setText(text);
    settingText_ = false;
}

void TNumEdit::beep() {
    ui::dialogs().beep();
}

bool TNumEdit::textFits(const QString& text) const {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    if (text.isEmpty()) return true;
    const QFontMetrics fm = fontMetrics();
    // What the text's own glyphs overhang, and a pixel for the caret. (The font's extreme bearings,
    // which QLineEdit reserves, come from glyphs a number never has and would cost two digits.)
    const int overhang = qMax(0, -fm.leftBearing(text.front())) + qMax(0, -fm.rightBearing(text.back()));
    const int used = fm.horizontalAdvance(text) + 1 + overhang;
    return used <= r.width() - 2 * kHorizontalMargin;
}

// ---- key rules ----

void TNumEdit::FilterKey(QChar& key) {
    const QChar separator = decimalSeparator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) key = separator;

    bool pass = isAsciiDigit(key) || key == QLatin1Char('-') || key == QLatin1Char(',') ||
                key == QLatin1Char('.') || key == separator || key == kBackspace || key == kCtrlC ||
                key == kCtrlV || key == kCtrlX;
    // Nothing may be typed in front of the minus sign.
    if (pass && key != QLatin1Char('-') && value() < 0 && cursorPosition() == 0 && !hasSelectedText())
        pass = false;
    if (pass && key == separator && FDecimals == 0) pass = false;
    if (!pass) {
        beep();
        key = QChar();
    }
}

void TNumEdit::ToggleSign(QChar& key) {
    // With everything selected the "-" replaces the text and starts a new negative number.
    if (allSelected()) return;
    const int pos = selStart();
    const QString old = text();
    const long double v = value();
    if (v > 0)
        setTextQuietly(QLatin1Char('-') + old);
    else if (v < 0)
        setTextQuietly(old.mid(1));
    setCursorPosition(qMax(0, pos + int(text().size() - old.size())));
    key = QChar();
}

void TNumEdit::HandleDecimalSeparator(QChar& key) {
    if (allSelected()) return;  // the separator replaces the text
    const QString t = text();
    const int existing = t.indexOf(decimalSeparator());
    if (existing >= 0) {
        setCursorPosition(existing + 1);
        key = QChar();
        return;
    }
    const int pos = selStart();
    if (t.size() - pos > FDecimals) {
        setTextQuietly(t.left(pos + FDecimals));
        setCursorPosition(pos);
    }
}

void TNumEdit::LimitDecimals(QChar& key) {
    // Copy, cut and paste insert no typed digit: they must never push a decimal out.
    if (key == kBackspace || key == kCtrlC || key == kCtrlV || key == kCtrlX) return;
    if (hasSelectedText()) return;
    const QString t = text();
    const int separator = t.indexOf(decimalSeparator());
    if (separator < 0) return;
    const int pos = cursorPosition();
    if (pos <= separator) return;
    if (t.size() - separator - 1 < FDecimals) return;
    if (pos < t.size()) {
        setTextQuietly(t.left(t.size() - 1));
        setCursorPosition(pos);
    } else {
        beep();
        key = QChar();
    }
}

void TNumEdit::passToBase(QChar key, QKeyEvent* event) {
    if (event && QString(key) == typedText(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A key-press handler replaced the character, or it is one of several: perform what that
    // character does.
    if (key == kBackspace)
        backspace();
    else if (key == kCtrlC)
        copy();
    else if (key == kCtrlV)
        paste();
    else if (key == kCtrlX)
        cut();
    else if (key.unicode() >= 0x20)
        insert(QString(key));
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    QPointer<TNumEdit> self(this);
    event->accept();
    if (onKeyDown) {
        int key = event->key();
        ui::app().guard(this, [&] { onKeyDown(key, event->modifiers()); });
        if (!self || key == 0) return;
    }
    const QString typed = typedText(event);
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QList<QChar> characters = typedCharacters(typed);
    // A key that types one character goes to the base edit itself once the rules let it pass.
    QKeyEvent* single = characters.size() == 1 ? event : nullptr;
    for (const QChar c : characters) {
        typeCharacter(c, single);
        if (!self) return;
    }
}

void TNumEdit::typeCharacter(QChar typed, QKeyEvent* event) {
    QPointer<TNumEdit> self(this);
    QChar key = typed;  // the working key, handed from rule to rule
    if (onKeyPress) {
        ui::app().guard(this, [&] { onKeyPress(this, key); });
        if (!self) return;
    }
    if (isReadOnly()) {
        // Only copying can do anything here; the rules below would edit the text.
        if (!key.isNull()) passToBase(key, event);
        return;
    }
    if (!key.isNull()) FilterKey(key);
    if (key == QLatin1Char('-')) ToggleSign(key);
    if (!key.isNull() && key == decimalSeparator()) HandleDecimalSeparator(key);
    if (!key.isNull()) LimitDecimals(key);
    if (!key.isNull()) passToBase(key, event);
}

void TNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        // Text still being composed (a dead key's accent) is shown as the input method asks.
        QLineEdit::inputMethodEvent(event);
        return;
    }
    event->accept();
    QPointer<TNumEdit> self(this);
    // The composition shown so far goes; what the input method commits is typed as keys are,
    // character by character under the same rules (a replacement of the text around the caret is
    // not taken: only the rules edit a number).
    QInputMethodEvent clear;
    QLineEdit::inputMethodEvent(&clear);
    for (const QChar c : typedCharacters(commit)) {
        typeCharacter(c, nullptr);
        if (!self) return;
    }
    if (!event->preeditString().isEmpty()) {
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preedit);
    }
}

// ---- focus and mouse ----

void TNumEdit::focusInEvent(QFocusEvent* event) {
    if (entered_ || reclaiming_) {
        // The window got its activation back, or the range check took the focus back.
        QLineEdit::focusInEvent(event);
        if (reclaiming_) selectAll();
        return;
    }
    QPointer<TNumEdit> self(this);
    setTextQuietly(FormatFixed(value(), FDecimals));
    QLineEdit::focusInEvent(event);
    entered_ = true;
    if (onEnter) {
        ui::app().guard(this, [&] { onEnter(this); });
        if (!self) return;
    }
    selectAll();
    selectOnPress_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    selectOnPress_ = false;
    const Qt::FocusReason reason = event->reason();
    // Losing the window's activation or opening a popup is not leaving the field.
    if (!entered_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (!isVisible() || !isEnabled() || !window()->isVisible()) {
        // The field is going away or cannot take the focus back: no validation to run.
        entered_ = false;
        update();
        return;
    }
    if (!CheckRange()) return;
    entered_ = false;
    update();
    if (onExit) ui::app().guard(this, [&] { onExit(this); });
}

bool TNumEdit::CheckRange() {
    if (FMaxValue == 0 && FMinValue == 0) return true;
    const long double v = value();
    if (FMinValue <= v && v <= FMaxValue) return true;
    QPointer<TNumEdit> self(this);
    if (OnOutOfRange)
        ui::app().guard(this, [&] { OnOutOfRange(this); });
    else
        beep();
    if (!self) return false;
    selectAll();
    reclaiming_ = true;
    setFocus(Qt::OtherFocusReason);
    reclaiming_ = false;
    return false;
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    // Qt gives the focus before it delivers the press, so "not focused" means "this press
    // brought the focus".
    const bool focusing = selectOnPress_;
    selectOnPress_ = false;
    QLineEdit::mousePressEvent(event);
    if (focusing && event->button() == Qt::LeftButton) selectAll();
}

// ---- painting ----

TNumEdit::TextMargins TNumEdit::ComputeTextMargins(const QRect& textRect) const {
    // Horizontally the margin QLineEdit keeps; vertically the text is centred as QLineEdit does,
    // so the number does not jump when the field gains or loses the focus.
    const int vertical = qMax(0, (textRect.height() - fontMetrics().height() + 1) / 2);
    return {kHorizontalMargin, vertical};
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &painter, this);

    const QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    const TextMargins margins = ComputeTextMargins(r);
    const QString shown = unfocusedText();
    const QFontMetrics fm = fontMetrics();
    const int width = fm.horizontalAdvance(shown);
    const int right = r.left() + r.width();  // exclusive
    int left = r.left() + margins.horizontal;
    if (FAlignment == Qt::AlignRight)
        left = right - width - margins.horizontal - 1;
    else if (FAlignment == Qt::AlignHCenter)
        left = (r.left() + right - width) / 2;

    painter.setClipRect(r);
    painter.setFont(font());
    // The widget's palette is already in the disabled group for a disabled control.
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPoint(left, r.top() + margins.vertical + fm.ascent()), shown);
}
