#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QToolButton;
class QFrame;
class TNumEdit;

namespace report {
class Report;
class Viewer;
}  // namespace report

// The preview window: shows a report prepared for the screen page by page, with page navigation,
// a page-number box, a zoom list and printing. The report is generated into the viewer the first
// time the page-number box gets the focus after the window was shown (it is the first control
// that takes the focus, so this happens on showing).
class TF_Preview : public QDialog {
    Q_OBJECT
  public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report to the viewer and shows the window modally; returns when it is closed.
    // The caller has set the report's output device to "Screen".
    int Execute(report::Report& Report);

    bool executed() const { return Executed; }

    report::Viewer* ppViewer1;
    QFrame* Panel1;
    QLabel* L_Status;
    QFrame* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QGroupBox* GroupBox1;  // "Paginação"
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    TNumEdit* NumEdit1;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QGroupBox* GroupBox2;  // "Zoom"
    QComboBox* ComboBox1;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

    // Event handlers, by the window's names.
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int& key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void ComboBox1Change();
    void B_ImprimeClick();
    void Irparapgina1Click();
    void Zoom1Click();
    void B_SairClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void gotoBoxPage();
    int bottom() const;
    bool Executed = false;
};

// The preview window while one is open (the module-wide variable of its unit).
extern TF_Preview* F_Preview;
