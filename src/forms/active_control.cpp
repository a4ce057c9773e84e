#include "forms/active_control.h"

#include <QPointer>
#include <QWidget>

#include "platform/ui/application.h"

namespace forms {

bool clearActiveControl(QWidget* window) {
    QPointer<QWidget> control = window->focusWidget();
    if (!control || control == window) return true;
    // The exit validation runs inside the application object's guard, which counts what escapes it.
    const quint64 failuresBefore = ui::app().escapedFailures();
    control->clearFocus();
    if (ui::app().escapedFailures() != failuresBefore) {
        if (control && control->isVisible() && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A control that kept the focus refused its value (a number out of range).
    return !(control && control->hasFocus());
}

}  // namespace forms
