#include "platform/ui/window_font.h"

#include <QWidget>

namespace ui {

QFont windowFont(bool bold) {
    QFont font;
    // Arimo and Arial have the same widths, where Liberation Sans is missing.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

void useWindowFont(QWidget* window) {
    window->setFont(windowFont());
}

}  // namespace ui
