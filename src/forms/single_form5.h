#pragma once

#include "forms/global_form5.h"

class QAction;
class QMenu;
class QToolButton;

namespace forms {
class EnterKeyRule;
}

// A data window with a closing command and the Enter rule: Enter moves to the next field as Tab
// does (except in grids and memos), Esc closes the window through B_Sair.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
  public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair = nullptr;  // "&Sair", the first toolbar button
    QMenu* PopupMenu3 = nullptr;    // the window's popup menu
    QAction* Sair1 = nullptr;       // "&Sair", shortcut Esc

    // Runs the creation step once: at the latest before the window is first shown. A descendant
    // whose construction needs it done calls it at the end of its constructor.
    void completeCreation();

    virtual void B_SairClick(QObject* Sender);
    void Sair1Click(QObject* Sender);

  protected:
    // Hooks that descendants override, calling the inherited one first.
    virtual void FormCreate();
    virtual void FormShow();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    forms::EnterKeyRule* keyRule_ = nullptr;
    bool created_ = false;
};
