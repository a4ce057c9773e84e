/*
 * Builds toolbar rows for windows. createToolBar lays out a row that at first holds nothing but a
 * closing stretch; addCommandButton and addDivider slip their widgets in just before it, so items
 * keep the order of the calls and stay packed to the left. The toolbar passed to them must come
 * from createToolBar, because the layout's type and the stretch are taken for granted.
 */
#include "forms/toolbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

#include "platform/ui/window_font.h"

namespace forms {

namespace {
// Buttons go before the stretch that closes the row.
void insertInRow(QWidget* toolBar, QWidget* item) {
    auto* row = static_cast<QHBoxLayout*>(toolBar->layout());
    // The stretch counts as an item: an empty row has count 1 and inserts at 0, a row with two
    // buttons has count 3 and inserts at 2.
    row->insertWidget(row->count() - 1, item, 0, Qt::AlignVCenter);
}
}  // namespace

QWidget* createToolBar(QWidget* parent, const QString& name, int height) {
    auto* toolBar = new QWidget(parent);
    toolBar->setObjectName(name);
    toolBar->setFixedHeight(height);
    // A plain child widget does not paint its palette's background by itself; without this the
    // white set below would not show.
    toolBar->setAutoFillBackground(true);
    QPalette palette = toolBar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    toolBar->setPalette(palette);
    auto* row = new QHBoxLayout(toolBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    return toolBar;
}

QToolButton* addCommandButton(QWidget* toolBar, const QString& name, const QString& caption,
                              const QString& hint) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(kCommandButtonWidth, kCommandButtonHeight);
    // Toolbar commands are clicked, not tabbed to: the Enter rule walks the window's fields only.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(ui::windowFont(true));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    button->setPalette(palette);
    insertInRow(toolBar, button);
    return button;
}

QFrame* addDivider(QWidget* toolBar, const QString& name) {
    auto* divider = new QFrame(toolBar);
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedSize(8, kCommandButtonHeight);
    insertInRow(toolBar, divider);
    return divider;
}

}  // namespace forms
