#include "platform/ui/language.h"

#include <QPointer>

#include "platform/ui/catalogue.h"

namespace ui {

namespace {
QPointer<LanguageDispatcher> g_main;
}

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher() {
    // The module's texts leave the application with the dispatcher they followed.
    if (g_main.data() == this) Catalogue::release();
}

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
    if (dispatcher) Catalogue::apply(dispatcher->active_);
}

void LanguageDispatcher::setActiveLanguage(int language) {
    active_ = language;
    if (g_main.data() == this) Catalogue::apply(active_);
}

}  // namespace ui
