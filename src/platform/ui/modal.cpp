#include "platform/ui/modal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>

#include "platform/core/error.h"
#include "platform/core/test_hold.h"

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

int DesktopModalRunner::runModeless(QDialog& dialog) {
    dialog.setWindowModality(Qt::NonModal);
    dialog.setResult(0);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    const QPointer<QDialog> window(&dialog);
    dialog.show();
    core::holdForTest("modeless");  // a test acts here: the window shown, its loop about to turn
    if (window && window->isVisible()) loop.exec();
    return window ? window->result() : 0;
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
