#include "forms/keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>

#include "platform/ui/application.h"

namespace forms {

namespace {
const char* const kRichGridProperty = "dmRichGrid";

bool isEnter(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Ctrl+Enter and Alt+Enter are other keys for the controls (a line feed, a menu).
    return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool isMemo(const QWidget* control) {
    return qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
}

// The next column that is not hidden, wrapping from the last to the first.
void moveToNextColumn(QAbstractItemView* grid) {
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || !grid->model()) return;
    const int columns = grid->model()->columnCount(current.parent());
    if (columns <= 0) return;
    auto* table = qobject_cast<QTableView*>(grid);
    int column = current.column();
    for (int step = 0; step < columns; ++step) {
        column = (column + 1) % columns;
        if (!table || !table->isColumnHidden(column)) break;
    }
    grid->setCurrentIndex(grid->model()->index(current.row(), column, current.parent()));
}
// Takes Esc away from the shortcuts while a drop-down list (a popup window) has the keyboard: the
// key then reaches the list, which closes.
class OpenListEscape : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || static_cast<QWidget*>(watched)->window() != popup) return false;
        event->accept();
        return true;
    }
};
}  // namespace

void keepEscapeForOpenLists() {
    static QPointer<OpenListEscape> rule;
    if (rule || !qApp) return;
    rule = new OpenListEscape;
    // The module's application object owns it, not the host's: it leaves with the module.
    ui::app().own(rule);
    qApp->installEventFilter(rule);
}

void setRichGrid(QAbstractItemView* grid, bool rich) {
    grid->setProperty(kRichGridProperty, rich);
}

bool isRichGrid(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w)) return w->property(kRichGridProperty).toBool();
        if (w->isWindow()) break;
    }
    return false;
}

EnterKeyRule::EnterKeyRule(QWidget* window) : QObject(window), window_(window) {
    // A filter on the application sees each key before the focused control does.
    qApp->installEventFilter(this);
}

EnterKeyRule::~EnterKeyRule() {
    if (qApp) qApp->removeEventFilter(this);
}

bool EnterKeyRule::apply(QWidget* window, QWidget* control) {
    if (!control || control->window() != window) return false;
    if (isMemo(control) || isRichGrid(control)) return false;
    if (auto* grid = qobject_cast<QAbstractItemView*>(control)) {
        moveToNextColumn(grid);
        return false;
    }
    // As Tab: the window moves the focus to the next control in tab order.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &tab);
    return true;
}

bool EnterKeyRule::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !window_ || !watched->isWidgetType()) return false;
    auto* control = static_cast<QWidget*>(watched);
    // Only the key's first delivery, to the focused control, not its way up through the parents.
    if (control->window() != window_ || control != window_->focusWidget()) return false;
    if (!isEnter(static_cast<QKeyEvent*>(event))) return false;
    return apply(window_, control);
}

}  // namespace forms
