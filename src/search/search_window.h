#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

#include "platform/core/variant.h"
#include "platform/ui/catalogue.h"

class QAction;
class QBoxLayout;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;

namespace db {
class Query;
}
namespace ui {
class QueryModel;
}

namespace search {

// The hourglass cursor for the life of a command, restored also when it fails.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Shortcuts of popup menus as the module's windows know them: a key pressed in a control is looked
// up in the popup menu of that control, then of each control that holds it, up to the window; the
// first enabled item with that shortcut runs and takes the key. So Enter may search in one control
// and confirm in the next. The menus also open on a right click of their control.
class PopupKeys : public QObject {
    Q_OBJECT
  public:
    explicit PopupKeys(QWidget* window);
    void assign(QWidget* control, QMenu* menu);
    // Watches every control the window holds now (call again after adding controls).
    void watch();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool dispatch(QWidget* control, QKeyEvent* event);
    QWidget* window_;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QMenu>>> menus_;
};

}  // namespace search

// What the single-selection search dialogs share: the query on "Data_Base" shown in the read-only
// grid DBGrid1, the toolbar with B_OK and B_Cancela, the search bar Panel1 holding the search text,
// the window's popup menu PopupMenu1 (Pesquisar1 F3, OK1 Enter, Cancela1 Esc) and PopupMenu2 for the
// search text. Each dialog adds its own controls and decides where PopupMenu2 belongs.
class TPesquisaForm : public QDialog {
    Q_OBJECT
  public:
    db::Query* Query;
    ui::QueryModel* DataSource1;
    QWidget* ToolBar2;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QWidget* Panel1;
    QLineEdit* Word_Search;
    QTableView* DBGrid1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;

    void B_OKClick();
    void B_CancelaClick();
    void OK1Click();
    void Cancela1Click();
    virtual void DBGrid1DblClick();

  protected:
    // pesquisarCaption: the caption of the F3 item of PopupMenu1.
    TPesquisaForm(const QString& objectName, ui::TextId pesquisarCaption, QWidget* parent);

    // Adds a control to the toolbar, after the ones there.
    void addToToolBar(QWidget* control);
    // A button of the toolbar in its style, added after the ones there.
    QToolButton* newToolButton(const char* name, const char* caption);
    // A vertical divider for the toolbar.
    QWidget* newDivider();
    QBoxLayout* searchBarLayout() const { return searchBar_; }

    search::PopupKeys* popupKeys() const { return popupKeys_; }
    // The value of a column (1-based) of the current row, Null for an empty result.
    core::Variant currentValue(int resultField) const;

    // Runs when the window is shown, inside the application's guard.
    virtual void FormShow() {}
    void showEvent(QShowEvent* event) override;
    // Centres the window on the screen before it is shown.
    void centreOnScreen();

  private:
    QBoxLayout* toolBar_;
    QBoxLayout* searchBar_;
    search::PopupKeys* popupKeys_;
};

// The search dialogs that narrow their rows by a condition on one field: the field list ComboBox1,
// the operator list ComboBox2, the case modes and the search text's popup item Localizar1 (Enter).
// Each dialog places them in its search bar and gives PopupMenu2 to the control it chooses.
class TPesquisaCampoForm : public TPesquisaForm {
    Q_OBJECT
  public:
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QAction* Localizar1;

  protected:
    // operators: the operator list in its order; localizarCaption: the caption of Localizar1.
    TPesquisaCampoForm(const QString& objectName, ui::TextId pesquisarCaption, const QStringList& operators,
                       ui::TextId localizarCaption, QWidget* parent);

    // The three case modes, one under the other.
    QBoxLayout* newCaseModes();
    // Fills the field list with the opened query's fields, in column order: each item shows the
    // column's title and holds its name (itemData), which is what the search names.
    void fillFieldList();
    // Writes the condition the search bar describes between the query's markers; the query is left
    // closed.
    void writeCondition();
    // On an opened search result: one row confirms the dialog, several put it back on its first row
    // (with the focus in the grid when toGrid); either ends the command there (a silent abort). No row
    // changes nothing.
    void confirmSingleMatch(bool toGrid = true);
    // Sorts ascending by the column whose title was clicked, replacing the previous order.
    void sortByTitle(int column);
};
