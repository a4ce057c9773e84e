#pragma once

#include <QLineEdit>
#include <functional>

// A single-line edit for one number. While focused the user edits a plain number (digits, at most
// one decimal separator, an optional leading minus) under key rules that keep it a valid number with
// at most Decimals decimals; while not focused the control paints the value itself, formatted with
// Decimals decimals and, if wanted, thousands separators. Leaving the field checks the range
// [MinValue, MaxValue] unless both bounds are 0.
//
// Separators come from core::formatSettings(). Forms read and write Value, not the text.
class TNumEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TNumEdit(QWidget* parent = nullptr);
    ~TNumEdit() override;

    // Alignment: Qt::AlignLeft, Qt::AlignRight (default) or Qt::AlignHCenter; the vertical part is
    // ignored. Applies both to the edited text and to the unfocused painting.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return FAlignment; }

    // Count of decimals shown and accepted (default 2). Setting it reformats the current value.
    quint8 decimals() const { return FDecimals; }
    void setDecimals(quint8 decimals);

    // Inclusive range checked on leaving; both 0 (the default) means no range.
    long double maxValue() const { return FMaxValue; }
    void setMaxValue(long double value) { FMaxValue = value; }
    long double minValue() const { return FMinValue; }
    void setMinValue(long double value) { FMinValue = value; }

    // Thousands separators in the unfocused painting (default true).
    bool showSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);

    // The number in the text (TextToValue); setting it writes the fixed format. No range check.
    long double value() const;
    void setValue(long double value);

    // Called instead of the beep when leaving with a value out of range.
    std::function<void(TNumEdit* sender)> OnOutOfRange;
    // Raised when the focus comes into the field (not when its window is merely reactivated).
    std::function<void(TNumEdit* sender)> onEnter;
    // Raised when the field is left with a value that passes the range check; its validation may
    // throw, which goes to the module's failure handler.
    std::function<void(TNumEdit* sender)> onExit;
    // Sees every typed character first; may change it or clear it (set it to a null QChar).
    // Enter arrives as '\r', backspace as '\b', Ctrl+C/V/X as 3/22/24.
    std::function<void(TNumEdit* sender, QChar& key)> onKeyPress;
    // Sees every key before anything else (F3, Page Up, ...); setting key to 0 consumes it.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> onKeyDown;

    // Reads a number from any text: digits and the first decimal separator count, everything else
    // is skipped; a leading "-" makes it negative. Never fails.
    static long double TextToValue(const QString& text);
    // The value with exactly `decimals` decimals, rounded half away from zero; the number format
    // adds thousands separators between groups of three integer digits.
    static QString FormatFixed(long double value, int decimals);
    static QString FormatNumber(long double value, int decimals);
    // What the control paints while it does not have the focus.
    QString unfocusedText() const;

    // The key rules, in the order a typed character goes through them. Each works on the
    // character in `key` and clears it when it refuses or consumes it.
    void FilterKey(QChar& key);
    void ToggleSign(QChar& key);
    void HandleDecimalSeparator(QChar& key);
    void LimitDecimals(QChar& key);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Text an input method commits (a dead key's letter, a composed character) goes through the
    // key rules one character at a time, as typed keys do.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    class FitValidator;
    struct TextMargins {
        int horizontal;
        int vertical;
    };

    bool CheckRange();
    TextMargins ComputeTextMargins(const QRect& textRect) const;
    bool allSelected() const;
    int selStart() const;
    void setTextQuietly(const QString& text);
    // One typed character through the key press handler and the rules; event: the key that typed
    // it alone, handed to the base edit when the character passes unchanged.
    void typeCharacter(QChar typed, QKeyEvent* event);
    void passToBase(QChar key, QKeyEvent* event);
    void beep();
    bool textFits(const QString& text) const;

    Qt::Alignment FAlignment = Qt::AlignRight;
    quint8 FDecimals = 2;
    long double FMaxValue = 0;
    long double FMinValue = 0;
    bool FShowSeparator = true;

    // Focus bookkeeping: entered after the enter handling ran and until the exit handling ran, so
    // a window losing and regaining activation is neither an exit nor an enter.
    bool entered_ = false;
    bool reclaiming_ = false;
    bool selectOnPress_ = false;
    bool settingText_ = false;
    int acceptedLength_ = 0;
};
