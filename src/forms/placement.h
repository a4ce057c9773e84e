#pragma once

class QWidget;

namespace forms {

// Places a top-level window in the middle of its screen's available area.
void centerOnScreen(QWidget* window);

}  // namespace forms
