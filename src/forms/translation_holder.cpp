/*
 * Finds a window's components by object name and binds their text properties to catalogue entries.
 * The lookup happens inside add, so a component must exist and carry its name before that call.
 */
#include "forms/translation_holder.h"

#include <QAction>
#include <QWidget>

namespace forms {

// The window is also the QObject parent, so the holder is destroyed along with it.
TranslationHolder::TranslationHolder(QWidget* window, const QString& name)
    : QObject(window), window_(window) {
    setObjectName(name);
}

TranslationHolder::~TranslationHolder() = default;

int TranslationHolder::language() const {
    return ui::Catalogue::current();
}

void TranslationHolder::add(const QString& component, ui::TextId caption, ui::TextId hint) {
    if (component.isEmpty()) {
        ui::bindText(window_, "windowTitle", caption);
        return;
    }
    QObject* target = window_->findChild<QObject*>(component);
    // An unknown name is passed over without a message.
    if (!target) return;
    // A QMenu, for one, has a title property but no text.
    const char* property = "text";
    if (!qobject_cast<QAction*>(target) && target->metaObject()->indexOfProperty("text") < 0 &&
        target->metaObject()->indexOfProperty("title") >= 0)
        property = "title";
    ui::bindText(target, property, caption);
    if (hint.source) ui::bindText(target, "toolTip", hint);
}

}  // namespace forms
