// A host that knows nothing of the module but its public header, and has no QApplication: it
// creates the application object it is told to (none, a QCoreApplication or a QGuiApplication),
// loads the library, calls every export once, unloads it, and writes what each export answered:
//
//     dm_minimal_host LIBRARY none|core|gui
//
// One line per export, "NAME STATUS MESSAGE", then "mapped-after-unload 0|1". Exit status 0 when
// it got that far; the module taking the process down shows as anything else.
#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "demonstrativo/module.h"

namespace {

bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return true;
    return maps.readAll().contains(
        QFileInfo(QString::fromLocal8Bit(library)).canonicalFilePath().toLocal8Bit());
}

template <typename F>
F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dm_minimal_host LIBRARY none|core|gui\n");
        return 2;
    }
    const char* kind = argv[2];
    int appArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (std::strcmp(kind, "core") == 0)
        app = std::make_unique<QCoreApplication>(appArgc, argv);
    else if (std::strcmp(kind, "gui") == 0)
        app = std::make_unique<QGuiApplication>(appArgc, argv);
    else if (std::strcmp(kind, "none") != 0)
        return 2;

    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    // The host's event loop turns once before it calls anything.
    if (app) QCoreApplication::processEvents();
    const auto lastError = symbol<decltype(&dm_last_error)>(library, "dm_last_error");
    auto report = [lastError](const char* name, int status) {
        std::printf("%s %d %s\n", name, status, lastError());
        std::fflush(stdout);
    };
    const dm_db_handle handle{"erp", "Default"};
    report("DBSync", symbol<decltype(&DBSync)>(library, "DBSync")(nullptr, &handle, nullptr));
    report("Ex_F_RDespesas", symbol<decltype(&Ex_F_RDespesas)>(library, "Ex_F_RDespesas")(nullptr, 0));
    report("Ex_F_RDespesasEmissao",
           symbol<decltype(&Ex_F_RDespesasEmissao)>(library, "Ex_F_RDespesasEmissao")(nullptr, 1));
    report("LibExit", symbol<decltype(&LibExit)>(library, "LibExit")());
    dlclose(library);
    std::printf("mapped-after-unload %d\n", mapped(argv[1]) ? 1 : 0);
    return 0;
}
