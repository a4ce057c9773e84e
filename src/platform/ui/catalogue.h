#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <functional>

class QObject;

namespace ui {

// A text the module shows, as written in the design language (Portuguese), and the context that
// places it in the catalogues: text() is that text in the session's language.
struct TextId {
    const char* context;
    const char* source;
    QString text() const;
};

}  // namespace ui

// Marks a text for the catalogues (lupdate reads it as QT_TRANSLATE_NOOP: see translations/).
#define DM_TR(context, source) (::ui::TextId{context, source})

namespace ui {

// The module's texts in its languages: 1 Portuguese, the design language, whose texts are the ones
// written in the code; every other language is one catalogue file (translations/
// demonstrativo_<number>_<locale>.ts, built into the module), found by its number. Switching also
// loads Qt's own translation for the language's locale (qt6-translations-l10n), so Qt's dialogs
// (file, print, the message boxes' standard buttons) speak it too.
class Catalogue {
  public:
    // Makes a language current: its catalogue and Qt's translation are installed in the
    // application, every text shown through bindText and every onLanguageChange callback is
    // renewed. A number without a catalogue gives the design language.
    static void apply(int language);
    // The language current (1 until a switch).
    static int current();
    // The languages there are catalogues for, 1 included, in order.
    static QList<int> languages();
    // The locale of a language (pt_BR for 1); the C locale for a number without a catalogue.
    static QLocale locale(int language);
    // Removes the module's translators from the application (the module is being unloaded).
    static void release();
};

// Shows a text in a property of an object ("text", "title", "toolTip", "windowTitle", ...) in the
// current language, now and after every switch, for as long as the object lives. Binding the same
// property again replaces the text.
void bindText(QObject* target, const char* property, TextId text);
// The title of a column as the module shows it: the name the module's own statements give a column
// ("Descrição", "Código", the export's headings) in the current language; any other name as it is.
QString columnTitle(const QString& name);

// Runs a callback now and after every switch of language, for as long as the owner lives (texts
// that are not a property: the items of a list, a report's captions).
void onLanguageChange(QObject* owner, std::function<void()> callback);

}  // namespace ui
