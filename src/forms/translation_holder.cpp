#include "forms/translation_holder.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

#include "platform/ui/dialogs.h"

namespace forms {

TranslationHolder::TranslationHolder(QWidget* window, const QString& name)
    : QObject(window), window_(window) {
    setObjectName(name);
}

TranslationHolder::~TranslationHolder() = default;

int TranslationHolder::indexOf(int language) {
    return language >= 1 && language <= 3 ? language - 1 : 0;
}

void TranslationHolder::add(const QString& component, const Languages& texts) {
    table_.insert(component, texts);
    if (language_ != 0) applyTo(component, texts[indexOf(language_)]);
}

void TranslationHolder::remove(const QString& component) {
    table_.remove(component);
}

void TranslationHolder::bind() {
    if (!binding_) binding_ = std::make_unique<ui::LanguageBinding>(this);
    // Without a dispatcher the window shows the design language.
    if (language_ == 0) applyLanguage(1);
}

void TranslationHolder::applyLanguage(int language) {
    language_ = language;
    const int index = indexOf(language);
    for (auto it = table_.cbegin(); it != table_.cend(); ++it) applyTo(it.key(), it.value()[index]);
    if (carriesMessageTexts_) ui::messageTexts() = messageTextsFor(language);
}

void TranslationHolder::applyTo(const QString& component, const Texts& texts) {
    if (component.isEmpty()) {
        window_->setWindowTitle(texts.caption);
        return;
    }
    QObject* target = window_->findChild<QObject*>(component);
    if (!target) return;
    if (auto* action = qobject_cast<QAction*>(target)) {
        action->setText(texts.caption);
        if (!texts.hint.isEmpty()) action->setToolTip(texts.hint);
        return;
    }
    if (target->metaObject()->indexOfProperty("text") >= 0)
        target->setProperty("text", texts.caption);
    else if (target->metaObject()->indexOfProperty("title") >= 0)
        target->setProperty("title", texts.caption);
    if (!texts.hint.isEmpty()) target->setProperty("toolTip", texts.hint);
}

ui::MessageTexts TranslationHolder::messageTextsFor(int language) {
    ui::MessageTexts texts;  // the English wording
    if (language == 2) {
        texts.warning = QStringLiteral("Advertencia");
        texts.error = QStringLiteral("Error");
        texts.information = QStringLiteral("Información");
        texts.confirm = QStringLiteral("Confirmar");
        texts.buttons = {QStringLiteral("&Sí"),
                         QStringLiteral("&No"),
                         QStringLiteral("OK"),
                         QStringLiteral("Cancelar"),
                         QStringLiteral("&Abortar"),
                         QStringLiteral("&Reintente"),
                         QStringLiteral("&Pasar por alto"),
                         QStringLiteral("&Todo"),
                         QStringLiteral("N&o a todo"),
                         QStringLiteral("Sí &a todo"),
                         QStringLiteral("&Ayudar")};
    }
    return texts;
}

}  // namespace forms
