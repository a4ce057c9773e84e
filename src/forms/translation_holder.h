#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <memory>

#include "platform/ui/language.h"

namespace ui {
struct MessageTexts;
}

class QWidget;

namespace forms {

// A window's translation holder: the captions and hints of its components in the module's three
// languages (1 Portuguese, the design language; 2 Spanish; 3 English), applied whenever the
// language dispatcher switches. A language without texts here gets the design language's.
// It may also carry the captions of the standard message boxes.
class TranslationHolder : public QObject, public ui::Translatable {
    Q_OBJECT
  public:
    struct Texts {
        QString caption;
        QString hint;  // empty: the component has no hint
    };
    using Languages = std::array<Texts, 3>;

    explicit TranslationHolder(QWidget* window, const QString& name);
    ~TranslationHolder() override;

    // The texts of a component, by its object name; an empty name stands for the window's caption.
    // Replaces what was there and, once bound, applies the active language's texts at once.
    void add(const QString& component, const Languages& texts);
    void remove(const QString& component);
    // Sets the message-box captions of ui::messageTexts() with each switch: Spanish for language
    // 2, the English wording otherwise.
    void setCarriesMessageTexts(bool carries) { carriesMessageTexts_ = carries; }

    // Binds to the main language dispatcher (receives its active language now).
    void bind();
    // The language last applied (0 before any).
    int language() const { return language_; }

    void applyLanguage(int language) override;

    // The standard message-box captions in a language.
    static ui::MessageTexts messageTextsFor(int language);

  private:
    void applyTo(const QString& component, const Texts& texts);
    static int indexOf(int language);

    QWidget* window_;
    QHash<QString, Languages> table_;
    bool carriesMessageTexts_ = false;
    int language_ = 0;
    std::unique_ptr<ui::LanguageBinding> binding_;
};

}  // namespace forms
