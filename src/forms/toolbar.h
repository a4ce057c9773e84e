#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QToolButton;
class QWidget;

namespace forms {

// The toolbar command buttons of the module's windows share one style: flat, 65 x 26 pixels,
// caption in the windows' font, bold and navy, with a hint.
constexpr int kCommandButtonWidth = 65;
constexpr int kCommandButtonHeight = 26;

// A command button named `name` added at the end of the toolbar's row (before its closing stretch).
QToolButton* addCommandButton(QWidget* toolBar, const QString& name, const QString& caption,
                              const QString& hint);
// A divider between groups of command buttons.
QFrame* addDivider(QWidget* toolBar, const QString& name);
// A white toolbar row holding command buttons, left to right.
QWidget* createToolBar(QWidget* parent, const QString& name, int height);

}  // namespace forms
