#pragma once

#include <QObject>
#include <QStringList>

namespace ui {

// The module's language: 1 Portuguese, 2 Spanish, 3 English (more where a catalogue file adds one).
// Setting the active language of the main dispatcher (the data module's) switches every text the
// module shows, in the windows that are open and in those opened later (see ui::Catalogue). The
// number is taken as given; one without a catalogue shows the design language.
class LanguageDispatcher : public QObject {
    Q_OBJECT
  public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    static const QStringList& languageNames();
    // The dispatcher the module follows (the data module's); null while there is none.
    static LanguageDispatcher* main();
    static void setMain(LanguageDispatcher* dispatcher);

    int activeLanguage() const { return active_; }
    void setActiveLanguage(int language);

  private:
    int active_ = 1;
};

}  // namespace ui
