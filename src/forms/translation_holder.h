#pragma once

#include <QObject>
#include <QString>

#include "platform/ui/catalogue.h"

class QWidget;

namespace forms {

// A window's translation holder: binds the captions and hints of the window's components to the
// module's catalogues (ui::Catalogue), so that they follow every switch of language.
class TranslationHolder : public QObject {
    Q_OBJECT
  public:
    explicit TranslationHolder(QWidget* window, const QString& name);
    ~TranslationHolder() override;

    // The caption (and, when given, the hint) of a component, by its object name; an empty name
    // stands for the window's caption. Replaces what was bound there.
    void add(const QString& component, ui::TextId caption, ui::TextId hint = {nullptr, nullptr});
    // The language last applied.
    int language() const;

  private:
    QWidget* window_;
};

}  // namespace forms
