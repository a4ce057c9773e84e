#include "platform/ui/language.h"

#include <QPointer>

namespace ui {

namespace {
QPointer<LanguageDispatcher> g_main;
}

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher() = default;

const QStringList& LanguageDispatcher::languageNames() {
    static const QStringList names = {QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                                      QStringLiteral("English")};
    return names;
}

LanguageDispatcher* LanguageDispatcher::main() {
    return g_main.data();
}

void LanguageDispatcher::setMain(LanguageDispatcher* dispatcher) {
    g_main = dispatcher;
}

void LanguageDispatcher::setActiveLanguage(int language) {
    active_ = language;
    const std::vector<Translatable*> holders = holders_;
    for (Translatable* h : holders) h->applyLanguage(active_);
}

void LanguageDispatcher::bind(Translatable* holder) {
    holders_.push_back(holder);
    holder->applyLanguage(active_);
}

void LanguageDispatcher::unbind(Translatable* holder) {
    std::erase(holders_, holder);
}

LanguageBinding::LanguageBinding(Translatable* holder)
    : holder_(holder), dispatcher_(LanguageDispatcher::main()) {
    if (dispatcher_) dispatcher_->bind(holder_);
}

LanguageBinding::~LanguageBinding() {
    if (LanguageDispatcher::main() == dispatcher_ && dispatcher_) dispatcher_->unbind(holder_);
}

}  // namespace ui
