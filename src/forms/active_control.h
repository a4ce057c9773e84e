#pragma once

class QWidget;

namespace forms {

// Clears the window's active control: takes the focus off the control being edited so that its
// exit validation runs now, before a command uses its value. Returns false when that validation
// failed (the failure has been handled by the application object: shown, or dropped when silent)
// or when the control refused to be left and kept the focus; the focus is then on the control, so
// the user can correct it. True when nothing had the focus.
bool clearActiveControl(QWidget* window);

}  // namespace forms
