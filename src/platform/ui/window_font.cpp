#include "platform/ui/window_font.h"

#include <QWidget>

namespace ui {

QFont windowFont(bool bold) {
    QFont font;
    // Arimo and Arial have the same widths, where Liberation Sans is missing. The names are copies of
    // their own: Qt's font cache keeps them for the life of the process, beyond the module's unload,
    // and a literal's text would go with the module's code.
    font.setFamilies(
        {QString::fromLatin1("Liberation Sans"), QString::fromLatin1("Arimo"), QString::fromLatin1("Arial")});
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

void useWindowFont(QWidget* window) {
    window->setFont(windowFont());
}

}  // namespace ui
