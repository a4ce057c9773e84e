#include "host/module.h"

#include <dlfcn.h>

#include <QApplication>
#include <QPointer>
#include <vector>

#include "contracts/contracts.h"
#include "data/datamodule_library.h"
#include "errors/error_dialog.h"
#include "platform/core/format_settings.h"
#include "platform/ui/application.h"
#include "search/pesquisa_global.h"
#include "search/pesquisa_global2.h"
#include "search/pesquisa_global5.h"
#include "search/pesquisa_global5_report.h"

namespace {
bool g_initialized = false;
QStringList g_released;

// Every module-wide object, in its order of creation.
std::vector<QPointer<QObject>>& created() {
    static std::vector<QPointer<QObject>> objects;
    return objects;
}

template <typename T>
T* create(T*& variable, const char* name) {
    // What LibExit leaves alive (the multi-selection dialog) stays the one instance.
    if (variable) return variable;
    variable = new T();
    variable->setObjectName(QLatin1String(name));
    ui::app().own(variable);
    created().emplace_back(variable);
    return variable;
}

// Whether the object's class is one of the module's own: its meta-object lies in the module's code.
bool definedInModule(const QObject* object) {
    Dl_info module{}, type{};
    return dladdr(reinterpret_cast<const void*>(&definedInModule), &module) &&
           dladdr(object->metaObject(), &type) && module.dli_fbase == type.dli_fbase;
}

// Copies the reference, empties the variable, destroys the object.
template <typename T>
void release(T*& variable) {
    T* object = variable;
    variable = nullptr;
    if (!object) return;
    g_released << object->objectName();
    ui::app().release(object);
}
}  // namespace

namespace host {

void InitializeModule() {
    if (g_initialized) return;
    g_initialized = true;
    // The web-service contracts register first, as the units' initialisation does.
    contracts::registerContractUnits();
    // The toolkit needs no deferred initialisation of its own here.
    create(F_PesquisaGlobal, "F_PesquisaGlobal");
    create(F_PesquisaGlobal2, "F_PesquisaGlobal2");
    create(F_PesquisaGlobal5, "F_PesquisaGlobal5");
    create(F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report");
    create(F_Erro, "F_Erro");
    create(DataModule_Library, "DataModule_Library");
    core::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    core::formatSettings().dateSeparator = QLatin1Char('/');
}

bool ModuleInitialized() {
    return g_initialized;
}

void LibExit() {
    g_released.clear();
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_Erro);
    release(DataModule_Library);
    // The toolkit needs no deferred finalisation of its own here.
    // A host that loads the module again after unloading it (the library may stay mapped) gets a
    // new load sequence at its first call.
    g_initialized = false;
}

void UnloadModule() {
    // Without the host's application its windows are gone with it, and nothing is left that could
    // be released safely.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // A host may unload without LibExit; what LibExit releases goes first, in its order.
    LibExit();
    // The multi-selection dialog, the statement windows left open and the hidden window go with
    // the application object.
    F_PesquisaGlobal5Report = nullptr;
    ui::Application::destroyInstance();
    created().clear();
    // Any other window of the module's classes (a preview waiting for its deferred deletion, which
    // the host's event loop would otherwise deliver to code that is gone) goes now, with what it
    // holds; deleting it takes its pending events with it.
    std::vector<QPointer<QWidget>> left;
    for (QWidget* widget : QApplication::allWidgets())
        if (!widget->parentWidget() && definedInModule(widget)) left.emplace_back(widget);
    for (const QPointer<QWidget>& widget : left) delete widget.data();
}

QStringList ModuleObjectsAlive() {
    QStringList names;
    for (const auto& o : created())
        if (o) names << o->objectName();
    return names;
}

QStringList ModuleObjectsReleased() {
    return g_released;
}

}  // namespace host
