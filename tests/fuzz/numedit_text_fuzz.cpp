// The numeric edit's text rules: what a user types (or an input method commits) goes through them
// one character at a time and leaves a number with at most the field's decimals; TextToValue and the
// formats read and write any text. Numeric text the platform converts (a filter value, a setting)
// goes through the same kind of reading.
#include <QApplication>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <cmath>

#include "forms/controls/numedit.h"
#include "fuzz_support.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/variant.h"
#include "platform/ui/dialogs.h"

namespace {

// Beeps are counted by nobody here.
class Silent : public ui::Dialogs {
  public:
    int message(const QString&, ui::MsgType, int, const QString&) override { return ui::mrOk; }
    void beep() override {}
};

TNumEdit* edit = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    static Silent silent;
    ui::setDialogs(&silent);
    edit = new TNumEdit();
    edit->resize(400, 21);
    edit->show();
    edit->setFocus();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int decimals = data[0] % 7;
    core::FormatSettings& settings = core::formatSettings();
    settings.decimalSeparator = data[1] & 1 ? QLatin1Char(',') : QLatin1Char('.');
    settings.thousandSeparator = data[1] & 1 ? QLatin1Char('.') : QLatin1Char(',');
    QString typed = fuzz::text(data + 2, size - 2);

    // Any text reads as a number; the formats write it with exactly the decimals asked.
    const long double read = TNumEdit::TextToValue(typed);
    const QString fixed = TNumEdit::FormatFixed(read, decimals);
    (void)TNumEdit::FormatNumber(read, decimals);
    if (std::isfinite(read)) {
        const qsizetype point = fixed.indexOf(settings.decimalSeparator);
        FUZZ_CHECK(decimals == 0 ? point < 0 : fixed.size() - point - 1 == decimals, typed + " -> " + fixed);
    }
    double number = 0;
    (void)core::tryStringToFloat(typed, &number);
    try {
        (void)core::stringToInt(typed);
    } catch (const core::ConvertError&) {
    }

    // Typed into an empty field, character by character: the rules leave a number. (Pasted text
    // is not filtered, so Ctrl+V is left out.)
    typed.remove(QChar(0x16));
    edit->setDecimals(static_cast<quint8>(decimals));
    edit->setValue(0);
    edit->clear();
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QCoreApplication::sendEvent(edit, &commit);
    const QString sep = QRegularExpression::escape(settings.decimalSeparator);
    const QRegularExpression number_(QStringLiteral("^-?[0-9]*(%1[0-9]{0,%2})?$").arg(sep).arg(decimals));
    FUZZ_CHECK(number_.match(edit->text()).hasMatch(), typed + " -> " + edit->text());
    return 0;
}
