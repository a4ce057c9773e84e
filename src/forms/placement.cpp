#include "forms/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {

namespace {
QRect availableArea(const QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
}  // namespace

void centerOnScreen(QWidget* window) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void placeNewWindow(QWidget* window) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    // A step of about a title bar: the earlier window's title stays in sight.
    const int step = 32;
    const QWidgetList shown = QApplication::topLevelWidgets();
    auto taken = [&](QPoint at) {
        for (const QWidget* w : shown)
            if (w != window && w->isVisible() && w->metaObject() == window->metaObject() &&
                !w->isMaximized() && !w->isMinimized() &&
                (w->frameGeometry().topLeft() - at).manhattanLength() < step / 2)
                return true;
        return false;
    };
    for (int i = 0; i < 32 && taken(frame.topLeft()); ++i) {
        frame.translate(step, step);
        // Past the screen's edge it starts again from the top left corner.
        if (frame.right() > area.right() || frame.bottom() > area.bottom()) frame.moveTopLeft(area.topLeft());
    }
    window->move(frame.topLeft());
}

}  // namespace forms
