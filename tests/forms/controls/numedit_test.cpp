/*
 * Checks a numeric edit under Portuguese separators: which keys and committed text it takes, how
 * text and numbers turn into each other, and what gaining or losing the focus does. The fixture
 * puts the edit beside a plain line edit that can take the focus, changes the global separators
 * and installs a dialogs service that counts beeps, so a refused key shows as unchanged text and
 * one more beep. The table tests set the decimals first, then focus, text and caret, then send
 * events and compare. The conversion tests need no window, since they call static functions that
 * read the same global separators.
 */
#include "forms/controls/numedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace {

QApplication& ensureApp() {
    // Only one application object may exist in a process, so one that is already there is reused.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static, like the application itself, which is never deleted.
    static int argc = 1;
    static char name[] = "test_forms_controls";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Types a key sequence with real key events. '\b' is Backspace, '\r' Enter, and the control
// characters 3, 22 and 24 are Ctrl+C, Ctrl+V and Ctrl+X.
void type(QWidget* widget, const char* keys) {
    for (const char* p = keys; *p; ++p) {
        switch (*p) {
            case '\b':
                QTest::keyClick(widget, Qt::Key_Backspace);
                break;
            case '\r':
                QTest::keyClick(widget, Qt::Key_Return);
                break;
            case '\x03':
                QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
                break;
            case '\x16':
                QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
                break;
            case '\x18':
                QTest::keyClick(widget, Qt::Key_X, Qt::ControlModifier);
                break;
            // The char overload derives key code and text from the character, which suits the
            // ASCII keys of these tables. Text beyond ASCII is sent in other ways further down.
            default:
                QTest::keyClick(widget, *p);
        }
    }
}

// Portuguese separators, a window with the numeric edit and a plain edit after it in tab order,
// and a scripted dialogs service that counts beeps.
class NumEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApp();
        // The separators are global to the process, so the old ones are saved before the change
        // and put back in TearDown.
        saved_ = core::formatSettings();
        core::formatSettings().decimalSeparator = QLatin1Char(',');
        core::formatSettings().thousandSeparator = QLatin1Char('.');

        window_ = std::make_unique<QWidget>();
        window_->resize(260, 100);
        edit_ = new TNumEdit(window_.get());
        edit_->setObjectName(QStringLiteral("NumEdit1"));
        edit_->setGeometry(10, 10, 200, 26);
        other_ = new QLineEdit(window_.get());
        other_->setGeometry(10, 50, 200, 26);
        window_->show();
        window_->activateWindow();
        // Without an active window setFocus would not give the edit real focus, and each later
        // check of the focus would fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    void TearDown() override {
        // The window goes first, while the test's separators and the scripted dialogs are still in
        // place, in case losing the focus makes the edit format or beep.
        window_.reset();
        core::formatSettings() = saved_;
    }

    // Gives the edit the focus, then puts the text and the caret (-1 selects all) in place.
    void focusWith(const QString& text, int caret) {
        // The focus has to come before the text. Entering the edit rewrites and selects its text,
        // so with two decimals a "12,5" set earlier would turn into "12,50" with the caret lost.
        edit_->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit_->hasFocus());
        edit_->setText(text);
        if (caret < 0)
            edit_->selectAll();
        else
            edit_->setCursorPosition(caret);
    }

    // Declared before the scoped object that takes its address, so that it is built first and
    // destroyed last.
    ui::ScriptedDialogs dialogs_;
    ui::ScopedDialogs scopedDialogs_{&dialogs_};
    core::FormatSettings saved_;
    std::unique_ptr<QWidget> window_;
    // Both edits belong to the window and are dangling once it is reset.
    TNumEdit* edit_ = nullptr;
    QLineEdit* other_ = nullptr;
};

// One row of the keystroke table: the state before, the keys in the notation of type(), and the
// state after. Caret positions count every character, including the separator and the minus.
struct KeyCase {
    const char* name;
    int decimals;
    const char* text;  // put in place once the field has the focus
    int caret;         // -1: all text selected
    const char* keys;
    const char* expected;
    int expectedCaret;
    int beeps;
};

TEST_F(NumEditTest, KeystrokeRules) {
    // In "1,25" a 7 typed at caret 2 would give 1,725; the last digit is pushed out and 1,72
    // remains with the caret at 3. At caret 4 there is no digit behind the caret to push out, so
    // the key beeps. A comma at caret 1 of "12345" makes 1,2345, which is cut to 1,23. A minus
    // acts on the whole number wherever the caret stands, and the caret moves by one to stay at
    // its digit.
    const KeyCase cases[] = {
        {"decimals 0 refuses comma and dot", 0, "12", 2, ",.", "12", 2, 2},
        {"digit inside a full decimal part pushes the last one out", 2, "1,25", 2, "7", "1,72", 3, 0},
        {"digit after a full decimal part beeps", 2, "1,25", 4, "7", "1,25", 4, 1},
        {"backspace after the 2 of 1,25", 2, "1,25", 3, "\b", "1,5", 2, 0},
        {"backspace at the end of a full decimal part", 2, "1,25", 4, "\b", "1,2", 3, 0},
        {"minus changes the sign and keeps the caret at its digit", 0, "150", 1, "-", "-150", 2, 0},
        {"minus twice gives the number back", 0, "150", 1, "--", "150", 1, 0},
        {"minus on zero changes nothing", 0, "0", 1, "-", "0", 1, 0},
        {"minus into an empty text is inserted", 2, "", 0, "-", "-", 1, 0},
        {"digit in front of the minus beeps", 0, "-5", 0, "3", "-5", 0, 1},
        {"minus in front of the minus removes it", 0, "-5", 0, "-", "5", 0, 0},
        {"minus over a full selection starts a negative number", 2, "123", -1, "-4", "-4", 2, 0},
        {"dot is typed as the decimal separator", 2, "12", 2, ".5", "12,5", 4, 0},
        {"second separator jumps after the first", 2, "1,25", 0, ",", "1,25", 2, 0},
        {"separator cuts the digits beyond the decimals", 2, "12345", 1, ",", "1,23", 2, 0},
        {"separator over a full selection replaces it", 2, "99", -1, ",5", ",5", 2, 0},
        {"typing past the decimals beeps", 2, "", 0, "1,257", "1,25", 4, 1},
        {"letters, blank and Enter are refused", 2, "12", 2, "a \r", "12", 2, 3},
        {"copy inside a full decimal part keeps the text", 2, "1,25", 2, "\x03", "1,25", 2, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Changing the decimals reformats the text, so this has to precede focusWith or it would
        // overwrite the case's text and caret.
        edit_->setDecimals(static_cast<quint8>(c.decimals));
        focusWith(QString::fromUtf8(c.text), c.caret);
        // Cleared after the preparation, so that only beeps caused by the keys are counted.
        dialogs_.beeps = 0;
        type(edit_, c.keys);
        EXPECT_EQ(edit_->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(edit_->cursorPosition(), c.expectedCaret);
        EXPECT_EQ(dialogs_.beeps, c.beeps);
    }
}

// Text that does not come as one plain key goes through the same rules, one character at a time:
// what an input method commits (a dead key's letter on the ABNT2 or Spanish layouts, a composed
// word), a key held with Meta, a key that types a character outside the basic plane.
TEST_F(NumEditTest, TextFromInputMethodsAndOtherKeysGoesThroughTheRules) {
    // The input is a function because the cases send different kinds of event, not just keys.
    struct Case {
        const char* name;
        int decimals;
        const char* text;
        int caret;
        std::function<void(TNumEdit*)> input;
        const char* expected;
        int beeps;
    };
    // Builds an event with no preedit text and only a commit string, as an input method sends when
    // a word is finished. sendEvent delivers it before returning, so the event can live on the
    // stack.
    auto commit = [](const char* utf8) {
        return [utf8](TNumEdit* e) {
            QInputMethodEvent event(QString(), {});
            event.setCommitString(QString::fromUtf8(utf8));
            QApplication::sendEvent(e, &event);
        };
    };
    // A dead key comes in two steps: the accent as preedit text, then the finished letter as a
    // commit. The case expects one beep, so the accent alone must not count as refused input.
    auto deadKey = [](const char* accent, const char* letter) {
        return [accent, letter](TNumEdit* e) {
            QInputMethodEvent preedit(QString::fromUtf8(accent), {});
            QApplication::sendEvent(e, &preedit);
            QInputMethodEvent done(QString(), {});
            done.setCommitString(QString::fromUtf8(letter));
            QApplication::sendEvent(e, &done);
        };
    };
    // sendKeyEvent lets the test choose the key's text freely, which keyClick does not, and that
    // is what makes text with Meta or an unknown key possible.
    auto keyWithText = [](Qt::Key key, Qt::KeyboardModifiers modifiers, const char* utf8) {
        return [=](TNumEdit* e) {
            QTest::sendKeyEvent(QTest::Click, e, key, QString::fromUtf8(utf8), modifiers);
        };
    };
    // Each committed character is judged alone: "abc" beeps three times, and ",5" with no decimals
    // loses the comma with one beep but keeps the 5, giving 125. The character outside the basic
    // plane takes two QChar units in a QString and must still beep only once.
    const Case cases[] = {
        {"a dead key's letter in front of the minus is refused", 0, "-5", 0, deadKey("´", "á"), "-5", 1},
        {"letters committed after digits are refused one by one", 0, "12", 2, commit("abc"), "12", 3},
        {"committed digits are typed", 0, "12", 2, commit("34"), "1234", 0},
        {"a committed separator is refused with no decimals", 0, "12", 2, commit(",5"), "125", 1},
        {"a committed minus changes the sign", 0, "15", 1, commit("-"), "-15", 0},
        {"a committed digit inside a full decimal part pushes the last out", 2, "1,25", 2, commit("7"),
         "1,72", 0},
        {"a letter held with Meta is refused", 0, "12", 2, keyWithText(Qt::Key_A, Qt::MetaModifier, "a"),
         "12", 1},
        {"a digit held with Meta is typed", 0, "12", 2, keyWithText(Qt::Key_3, Qt::MetaModifier, "3"), "123",
         0},
        {"a letter held with Meta in front of the minus is refused", 0, "-5", 0,
         keyWithText(Qt::Key_Atilde, Qt::MetaModifier, "ã"), "-5", 1},
        {"a character outside the basic plane is refused", 0, "12", 2,
         keyWithText(Qt::Key_unknown, Qt::NoModifier, "\xF0\x9D\x9F\x8E"), "12", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit_->setDecimals(static_cast<quint8>(c.decimals));
        focusWith(QString::fromUtf8(c.text), c.caret);
        dialogs_.beeps = 0;
        c.input(edit_);
        EXPECT_EQ(edit_->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(dialogs_.beeps, c.beeps);
    }
}

// A paste goes around the key rules, so the second comma stays in the text without a beep. Reading
// the value is then what has to cope: 1,2,3 counts the first comma as the separator, ignores the
// second and gives 1.23.
TEST_F(NumEditTest, PastedTextIsNotFilteredButReadsAsANumber) {
    edit_->setDecimals(2);
    QApplication::clipboard()->setText(QStringLiteral("1,2,3"));
    focusWith(QString(), 0);
    type(edit_, "\x16");
    EXPECT_EQ(edit_->text(), QStringLiteral("1,2,3"));
    EXPECT_EQ(edit_->value(), 1.23L);
    EXPECT_EQ(dialogs_.beeps, 0);
}

TEST(NumEditText, TextToValue) {
    ensureApp();
    const core::FormatSettings saved = core::formatSettings();
    core::formatSettings().decimalSeparator = QLatin1Char(',');
    core::formatSettings().thousandSeparator = QLatin1Char('.');
    // A minus counts only as the very first character: "1-2" reads as 12 and " -5" as 5 because of
    // the blank, while "--5" is still -5. The dot is the thousand separator here and is skipped,
    // so "1.5" is 15 and not one and a half. Text without digits reads as 0.
    const struct {
        const char* text;
        long double value;
    } cases[] = {
        {"1,2,3", 1.23L}, {"1-2", 12.0L},         {"-", 0.0L},    {"", 0.0L},    {",5", 0.5L},
        {"-,5", -0.5L},   {"-1.234,5", -1234.5L}, {"abc", 0.0L},  {" -5", 5.0L}, {"--5", -5.0L},
        {"007", 7.0L},    {"12,50", 12.5L},       {"1.5", 15.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TNumEdit::TextToValue(QString::fromUtf8(c.text)), c.value);
    }
    // A value that overflows the 80-bit range saturates instead of reading as 0.
    EXPECT_GT(TNumEdit::TextToValue(QString(6000, QLatin1Char('9'))), 1e4000L);
    // There is no fixture here to restore the separators. The checks above are EXPECTs, which
    // carry on after a failure, so this line is still reached.
    core::formatSettings() = saved;
}

TEST(NumEditText, FixedAndNumberFormat) {
    ensureApp();
    const core::FormatSettings saved = core::formatSettings();
    core::formatSettings().decimalSeparator = QLatin1Char(',');
    core::formatSettings().thousandSeparator = QLatin1Char('.');
    // The fixed form has no thousand separators, the number form groups by three. Rounding can
    // carry through every digit, as 999.995 becomes 1000,00, and a result of zero loses its sign.
    // The value with 18 digits needs more precision than a double has, so it would come out
    // changed if the formatting went through one.
    const struct {
        long double value;
        int decimals;
        const char* fixed;
        const char* number;
    } cases[] = {
        {12345.0L, 0, "12345", "12.345"},
        {0.0L, 2, "0,00", "0,00"},
        {12.5L, 2, "12,50", "12,50"},
        {12.5L, 0, "13", "13"},  // half away from zero, not to even
        {-12.5L, 0, "-13", "-13"},
        {1.005L, 2, "1,01", "1,01"},
        {999.995L, 2, "1000,00", "1.000,00"},
        {-1234567.891L, 2, "-1234567,89", "-1.234.567,89"},
        {-0.001L, 2, "0,00", "0,00"},  // no "-0,00"
        {0.6L, 0, "1", "1"},
        {0.04L, 0, "0", "0"},
        {100.0L, 0, "100", "100"},
        {123456789012345678.0L, 0, "123456789012345678", "123.456.789.012.345.678"},
        {0.125L, 3, "0,125", "0,125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixed);
        EXPECT_EQ(TNumEdit::FormatFixed(c.value, c.decimals), QString::fromUtf8(c.fixed));
        EXPECT_EQ(TNumEdit::FormatNumber(c.value, c.decimals), QString::fromUtf8(c.number));
    }
    core::formatSettings() = saved;
}

TEST_F(NumEditTest, UnfocusedShowsTheFormattedValueAndFocusShowsThePlainNumber) {
    int entered = 0;
    // Set after SetUp has shown the window, so focus changes made while showing it are not in the
    // count.
    edit_->onEnter = [&](TNumEdit* sender) {
        EXPECT_EQ(sender, edit_);
        ++entered;
    };
    edit_->setDecimals(0);
    edit_->setValue(12345);
    other_->setFocus(Qt::TabFocusReason);
    // unfocusedText is what the edit paints without the focus; text() is a separate string, as the
    // check after leaving with "12,5" shows.
    EXPECT_EQ(edit_->unfocusedText(), QStringLiteral("12.345"));
    edit_->setShowSeparator(false);
    EXPECT_EQ(edit_->unfocusedText(), QStringLiteral("12345"));
    edit_->setShowSeparator(true);

    // Goes back by a real Shift+Tab instead of setFocus, so the edit is entered as a user would
    // enter it by keyboard. The number then stands without its dot and fully selected, ready to be
    // typed over.
    QTest::keyClick(other_, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(edit_->hasFocus());
    EXPECT_EQ(edit_->text(), QStringLiteral("12345"));
    EXPECT_EQ(edit_->selectedText(), QStringLiteral("12345"));
    EXPECT_EQ(entered, 1);

    // With two decimals the text the user left is painted, and shown again, in the fixed format.
    edit_->setDecimals(2);
    edit_->setText(QStringLiteral("12,5"));
    QTest::keyClick(edit_, Qt::Key_Tab);
    ASSERT_TRUE(other_->hasFocus());
    EXPECT_EQ(edit_->text(), QStringLiteral("12,5"));  // not reformatted on leaving
    EXPECT_EQ(edit_->unfocusedText(), QStringLiteral("12,50"));
    // Entering is what rewrites the text: the 12,5 left behind becomes 12,50 in the edit itself.
    QTest::keyClick(other_, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(edit_->text(), QStringLiteral("12,50"));
    EXPECT_EQ(entered, 2);
}

TEST_F(NumEditTest, WindowActivationIsNeitherAnEnterNorAnExit) {
    // Moves the focus away first, so that focusWith below causes a genuine entry and the count
    // starts from a known 1.
    other_->setFocus(Qt::TabFocusReason);
    int entered = 0, exited = 0;
    edit_->onEnter = [&](TNumEdit*) { ++entered; };
    edit_->onExit = [&](TNumEdit*) { ++exited; };
    edit_->setMaxValue(100);
    edit_->setDecimals(0);
    focusWith(QStringLiteral("500"), 3);  // out of range, but the user has not left the field
    ASSERT_EQ(entered, 1);

    // Activating another window takes the keyboard focus from the edit at the Qt level. Were that
    // treated as leaving, 500 would fail the limit of 100 and beep.
    QWidget second;
    second.show();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));

    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(dialogs_.beeps, 0);
    // A second entry would also have rewritten and selected the text, so the edit must tell a
    // returning window from a returning user.
    EXPECT_EQ(edit_->text(), QStringLiteral("500"));
}

TEST_F(NumEditTest, LeavingChecksTheRange) {
    // The limits are inclusive: 100 and 0 pass for a range of 0 to 100. With both limits 0 there
    // is no range at all, so -5 and 99999999 pass as well.
    const struct {
        long double max, min;
        const char* text;
        bool passes;
    } cases[] = {
        {100, 0, "101", false}, {100, 0, "-1", false}, {100, 0, "100", true},
        {100, 0, "0", true},    {0, 0, "-5", true},    {0, 0, "99999999", true},
    };
    for (bool withHandler : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (withHandler ? " with OnOutOfRange" : " with the beep"));
            int exited = 0;
            std::vector<TNumEdit*> outOfRange;
            edit_->onExit = [&](TNumEdit*) { ++exited; };
            // The same edit serves every case, so a handler from an earlier round has to be
            // removed before the round that expects the beep.
            edit_->OnOutOfRange = nullptr;
            if (withHandler) edit_->OnOutOfRange = [&](TNumEdit* sender) { outOfRange.push_back(sender); };
            edit_->setDecimals(0);
            edit_->setMaxValue(c.max);
            edit_->setMinValue(c.min);
            focusWith(QString::fromUtf8(c.text), 1);
            dialogs_.beeps = 0;

            QTest::keyClick(edit_, Qt::Key_Tab);

            if (c.passes) {
                EXPECT_TRUE(other_->hasFocus());
                EXPECT_EQ(exited, 1);
                EXPECT_EQ(dialogs_.beeps, 0);
                EXPECT_TRUE(outOfRange.empty());
            } else {
                // A refused exit leaves the user in the field with the whole text selected, and
                // onExit does not run, so code in onExit can count on a value within the range.
                EXPECT_TRUE(edit_->hasFocus());
                EXPECT_EQ(edit_->selectedText(), QString::fromUtf8(c.text));
                EXPECT_EQ(exited, 0);
                // A handler replaces the beep instead of adding to it: exactly one of the two
                // reports the failure.
                EXPECT_EQ(dialogs_.beeps, withHandler ? 0 : 1);
                EXPECT_EQ(outOfRange, withHandler ? std::vector<TNumEdit*>{edit_} : std::vector<TNumEdit*>{});
                // The field was never left: correcting the value and leaving raises the exit once.
                edit_->setText(QStringLiteral("50"));
                QTest::keyClick(edit_, Qt::Key_Tab);
                EXPECT_TRUE(other_->hasFocus());
                EXPECT_EQ(exited, 1);
            }
        }
    }
}

// Report commands clear the window's focus so that the field's validation runs before them; they
// tell a failed validation by the focus being back in the field.
TEST_F(NumEditTest, ClearingTheFocusRunsTheRangeCheck) {
    int exited = 0;
    edit_->onExit = [&](TNumEdit*) { ++exited; };
    edit_->setDecimals(0);
    edit_->setMaxValue(100);
    focusWith(QStringLiteral("101"), 3);
    // No other widget receives the focus here, unlike with Tab. No event loop runs before the next
    // line, so a failed check must have taken the focus back by the time clearFocus returns.
    edit_->clearFocus();
    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(dialogs_.beeps, 1);

    // With 99 the check passes, the focus really goes, and onExit runs for the first time.
    edit_->setText(QStringLiteral("99"));
    edit_->clearFocus();
    EXPECT_FALSE(edit_->hasFocus());
    EXPECT_EQ(exited, 1);
}

TEST_F(NumEditTest, AFailingExitValidationGoesToTheFailureHandler) {
    std::vector<QString> failures;
    // The handler receives the edit as sender, so a report can tell which field failed.
    ui::app().setOnException([&](QObject* sender, const core::Exception& e) {
        EXPECT_EQ(sender, edit_);
        failures.push_back(e.message());
    });
    edit_->onExit = [](TNumEdit*) { throw core::Exception(QStringLiteral("Grupo Financeiro inválido !")); };
    focusWith(QStringLiteral("7"), 1);
    // Qt does not support exceptions passing through its event delivery, so the edit has to catch
    // what onExit throws and hand it on. The key click itself must return normally.
    EXPECT_NO_THROW(QTest::keyClick(edit_, Qt::Key_Tab));
    // The handler holds references to locals of this test and is installed on the shared
    // application object, so it is removed before they go out of scope.
    ui::app().clearOnException();
    EXPECT_EQ(failures, std::vector<QString>{QStringLiteral("Grupo Financeiro inválido !")});
}

TEST_F(NumEditTest, MousePressSelectsAllOnlyWhenItBringsTheFocus) {
    edit_->setDecimals(0);
    edit_->setValue(12345);
    other_->setFocus(Qt::TabFocusReason);
    const QPoint inside(20, edit_->height() / 2);

    // A line edit normally puts the caret where it is pressed. The click that brings the focus
    // must leave everything selected instead, so that typing replaces the number.
    QTest::mouseClick(edit_, Qt::LeftButton, {}, inside);
    ASSERT_TRUE(edit_->hasFocus());
    EXPECT_EQ(edit_->selectedText(), QStringLiteral("12345"));

    // The edit already has the focus, so this click works as usual: it places the caret and drops
    // the selection.
    QTest::mouseClick(edit_, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_FALSE(edit_->hasSelectedText());
}

TEST_F(NumEditTest, KeyHooksSeeTheKeyFirst) {
    std::vector<int> keysDown;
    // The key is passed by reference, and setting it to 0 stops it there: the 9 neither reaches
    // the text nor causes a beep.
    edit_->onKeyDown = [&](int& key, Qt::KeyboardModifiers) {
        keysDown.push_back(key);
        if (key == Qt::Key_F3 || key == Qt::Key_9) key = 0;  // consumed
    };
    // This hook sees the character after onKeyDown and can replace it. A null character means it
    // is dealt with, which is why Enter does not beep here as it does in the keystroke table.
    edit_->onKeyPress = [&](TNumEdit*, QChar& key) {
        if (key == QLatin1Char('a')) key = QLatin1Char('5');  // changed
        if (key == QLatin1Char('\r')) key = QChar();          // handled here, as the page box does
    };
    edit_->setDecimals(0);
    focusWith(QStringLiteral("1"), 1);
    // Starting from "1", the 9 is consumed, the a arrives as 5 and Enter is swallowed, which
    // leaves 15.
    type(edit_, "9a\r");
    QTest::keyClick(edit_, Qt::Key_F3);
    EXPECT_EQ(edit_->text(), QStringLiteral("15"));
    EXPECT_EQ(dialogs_.beeps, 0);
    // onKeyDown sees each key under its original code, including F3, which types no character, and
    // the a that later becomes a 5.
    EXPECT_EQ(keysDown, (std::vector<int>{Qt::Key_9, Qt::Key_A, Qt::Key_Return, Qt::Key_F3}));
}

TEST_F(NumEditTest, TextCannotGrowBeyondTheBox) {
    edit_->setDecimals(0);
    // How many digits fit in 50 pixels depends on the font, so the test only demands that some but
    // not all of the 20 stay, and that each refused digit beeps once.
    edit_->resize(50, 26);
    focusWith(QString(), 0);
    type(edit_, "11111111111111111111");
    const int kept = edit_->text().size();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 20);
    EXPECT_EQ(dialogs_.beeps, 20 - kept);

    // A paste that does not fit is refused whole rather than cut into a different number.
    QApplication::clipboard()->setText(QStringLiteral("98765432109876543210"));
    edit_->setText(QStringLiteral("1"));
    edit_->setCursorPosition(1);
    // The refused paste must beep once as a whole and not once for each of its 20 characters.
    dialogs_.beeps = 0;
    type(edit_, "\x16");
    EXPECT_EQ(edit_->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogs_.beeps, 1);

    // Shrinking always works, and a value set by code is never cut.
    edit_->setValue(123456789012345.0L);
    EXPECT_EQ(edit_->text(), QStringLiteral("123456789012345"));
    // Puts the caret behind the last of the 15 digits, so that Backspace removes the final 5.
    edit_->setCursorPosition(15);
    type(edit_, "\b");
    EXPECT_EQ(edit_->text(), QStringLiteral("12345678901234"));
}

TEST_F(NumEditTest, ChangingDecimalsReformatsTheValue) {
    focusWith(QStringLiteral("12,5"), 4);
    // The focused text is reformatted at once and selected: 12,5 gains zeros up to three decimals.
    edit_->setDecimals(3);
    EXPECT_EQ(edit_->text(), QStringLiteral("12,500"));
    EXPECT_EQ(edit_->selectedText(), QStringLiteral("12,500"));
    // Fewer decimals round instead of cutting: 12,500 becomes 13, half away from zero.
    edit_->setDecimals(0);
    EXPECT_EQ(edit_->text(), QStringLiteral("13"));
}

}  // namespace
