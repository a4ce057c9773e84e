#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

namespace ui {

// A window's translation holder: applies the texts of a language to its window.
class Translatable {
  public:
    virtual ~Translatable() = default;
    virtual void applyLanguage(int language) = 0;
};

// Switches every bound translation holder between the module's languages: 1 Portuguese, 2 Spanish,
// 3 English. The number is taken as given; a holder without texts for it keeps the design language.
class LanguageDispatcher : public QObject {
    Q_OBJECT
  public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    static const QStringList& languageNames();
    // The dispatcher windows bind to (the data module's); null while there is none.
    static LanguageDispatcher* main();
    static void setMain(LanguageDispatcher* dispatcher);

    int activeLanguage() const { return active_; }
    void setActiveLanguage(int language);

    // A bound holder receives the active language now and at every switch.
    void bind(Translatable* holder);
    void unbind(Translatable* holder);

  private:
    int active_ = 1;
    std::vector<Translatable*> holders_;
};

// Binds a holder to the main dispatcher for its lifetime (no-op while there is none).
class LanguageBinding {
  public:
    explicit LanguageBinding(Translatable* holder);
    ~LanguageBinding();
    LanguageBinding(const LanguageBinding&) = delete;
    LanguageBinding& operator=(const LanguageBinding&) = delete;

  private:
    Translatable* holder_;
    LanguageDispatcher* dispatcher_;
};

}  // namespace ui
