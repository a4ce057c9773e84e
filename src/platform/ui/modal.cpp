#include "platform/ui/modal.h"

#include <QCoreApplication>
#include <QDialog>

#include "platform/core/error.h"

namespace ui {

namespace {
ModalRunner* g_runner = nullptr;
}

ModalRunner& modalRunner() {
    static DesktopModalRunner desktop;
    return g_runner ? *g_runner : desktop;
}

void setModalRunner(ModalRunner* runner) {
    g_runner = runner;
}

int DesktopModalRunner::run(QDialog& dialog) {
    return dialog.exec();
}

int ScriptedModalRunner::run(QDialog& dialog) {
    shown.push_back(dialog.objectName());
    dialog.setResult(0);
    dialog.show();
    QCoreApplication::processEvents();
    const int result = script ? script(dialog) : dialog.result();
    if (dialog.isVisible()) dialog.hide();
    return result;
}

int RefusingModalRunner::run(QDialog& dialog) {
    throw core::Exception(
        QStringLiteral("The window \"%1\" needs a person to answer it").arg(dialog.windowTitle()));
}

ScopedModalRunner::ScopedModalRunner(ModalRunner* runner) : previous_(g_runner) {
    g_runner = runner;
}

ScopedModalRunner::~ScopedModalRunner() {
    g_runner = previous_;
}

}  // namespace ui
