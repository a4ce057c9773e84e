#pragma once

#include <QFont>

class QWidget;

namespace ui {

// The font the module's windows are drawn in. Their sizes and positions are the designed pixel
// values, laid out for an 8-point "MS Sans Serif" at 96 dots per inch (11 pixels); Qt's default
// Linux font is wider and clips captions and the code fields. Liberation Sans (fonts-liberation2)
// stands in: its widths are within a few per cent of the design's font, its bold is a real bold
// face, and it scales. The size is in pixels, as the geometry is, so neither depends on the
// screen's dots per inch.
QFont windowFont(bool bold = false);

// Gives a top-level window the module's font (its controls inherit it).
void useWindowFont(QWidget* window);

}  // namespace ui
