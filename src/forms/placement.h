#pragma once

class QWidget;

namespace forms {

// Places a top-level window in the middle of its screen's available area.
void centerOnScreen(QWidget* window);

// Places a new top-level window in the middle of its screen, or, when a shown window of the same
// class already stands there, a step down and to the right of it (and of the next one there), so
// that the new window does not hide the earlier one.
void placeNewWindow(QWidget* window);

}  // namespace forms
