#include "support/qt_app.h"

#include <QApplication>
#include <QTemporaryDir>

QApplication& qtApp() {
    // A test program's own helpers may have made it already; a second one would be a second
    // application object, never released.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "demonstrativo-tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
