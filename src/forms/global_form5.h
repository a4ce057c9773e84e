#pragma once

#include <QDialog>

class QFrame;
class QVBoxLayout;

// The common look of the module's data windows: a white toolbar panel across the top, a fixed
// single border, centred on the screen. No behaviour of its own.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
  public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    QFrame* Panel_ToolBar = nullptr;     // 37 pixels high across the top
    QFrame* Panel_TopToolBar = nullptr;  // white strip of 5 pixels at the top
    QWidget* ToolBar1 = nullptr;         // the command buttons, 30 pixels high
    QFrame* Panel_Separator_1 = nullptr;
    QFrame* Bevel_Panel = nullptr;  // the line under the toolbar

  protected:
    // The window's layout: the toolbar panel first; descendants add their controls after it.
    QVBoxLayout* formLayout() const { return formLayout_; }
    void showEvent(QShowEvent* event) override;

  private:
    QVBoxLayout* formLayout_ = nullptr;
    bool placed_ = false;
};
