#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

namespace forms {

// Marks a grid whose data area keeps Enter for itself (the rich grid of the listings): the Enter
// rule leaves it alone, as it leaves a memo alone. Other item views count as data grids.
void setRichGrid(QAbstractItemView* grid, bool rich = true);
bool isRichGrid(const QWidget* widget);

// The data and report windows' keyboard convention, applied before the focused control sees the
// key (the window previews the keyboard). When the key is Enter:
// - in a data grid the current column moves one to the right, from the last back to the first,
//   and the grid then gets the key as well;
// - in a multi-line text box or a rich grid nothing happens here (a memo starts a new line);
// - anywhere else the key is consumed and the focus moves to the next control, as with Tab.
class EnterKeyRule : public QObject {
  public:
    // Watches the keys of `window` for as long as the window lives.
    explicit EnterKeyRule(QWidget* window);
    ~EnterKeyRule() override;

    // Applies the rule to Enter pressed in `control` of `window`; true when the key was consumed.
    static bool apply(QWidget* window, QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
};

// Esc pressed in an open drop-down list closes that list and nothing else: a window-wide Esc
// shortcut (closing the window) must not take it first. Installs one application-wide rule; every
// window with an Esc command calls it, and calling it again does nothing.
void keepEscapeForOpenLists();

}  // namespace forms
