#pragma once

#include <QDialog>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "platform/report/viewer.h"

class QCheckBox;
class QComboBox;
class QDockWidget;
class QLineEdit;
class QMainWindow;
class QProgressBar;
class QTreeView;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QToolButton;
class QFrame;
class QHBoxLayout;
class QModelIndex;
class TNumEdit;

namespace report {
class OutlineModel;
class Report;
class Viewer;
}  // namespace report

// The preview window: shows a report prepared for the screen page by page, with page navigation,
// a page-number box, a zoom list and printing. The report is generated into the viewer the first
// time the page-number box gets the focus after the window was shown (it is the first control
// that takes the focus, so this happens on showing).
//
// Beyond paging and zoom, a reader's tools: a find bar (Ctrl+F; Enter or F3 the next match, Shift+F3
// the previous one, over every page; case and accents ignored unless asked), the outline of the
// report's groups with their totals in a dockable panel that fills as the pages are generated (a
// click opens the group's page), a progress bar with a Cancel while the query runs and the pages
// are generated, and the export of the report as PDF, spreadsheet or CSV. Where a window gives a
// drill-down, a double click on a group's total line asks it for the line's movements.
class TF_Preview : public QDialog {
    Q_OBJECT
  public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report to the viewer and shows the window, not modal: the host and the other
    // windows (other previews too) stay usable. Returns when it is closed.
    int Execute(report::Report& Report);
    // Makes the pages the open previews (but `except`) have yet to generate, so that their queries
    // end before another one starts on the connection.
    static void finishGenerations(const TF_Preview* except = nullptr);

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

    // The reader's tools.
    QToolButton* B_Exportar;  // its menu: PDF, spreadsheet, CSV
    QMenu* MenuExportar;
    QAction* ExportarPDF1;
    QAction* ExportarPlanilha1;
    QAction* ExportarCSV1;
    QToolButton* B_Localizar;
    QToolButton* B_Estrutura;
    QToolButton* B_Resumo;        // the summary pages on or off, where the report offers them
    QAction* Localizar1;          // Ctrl+F
    QAction* LocalizarProximo1;   // F3
    QAction* LocalizarAnterior1;  // Shift+F3
    QAction* Estrutura1;          // Ctrl+E
    QAction* Detalhar1;           // Ctrl+D: the drill-down of the outline's current line
    QWidget* PanelProgresso;
    QLabel* L_Progresso;
    QProgressBar* ProgressBar1;
    QToolButton* B_Cancelar;
    QMainWindow* AreaRelatorio;  // the viewer, with the outline docked beside it
    QDockWidget* DockEstrutura;
    QTreeView* TreeEstrutura;
    report::OutlineModel* ModeloEstrutura;
    QFrame* PanelLocalizar;
    QLineEdit* EditLocalizar;
    QToolButton* B_LocalizarAnterior;
    QToolButton* B_LocalizarProximo;
    QCheckBox* ckMaiusculas;
    QCheckBox* ckAcentos;
    QLabel* L_Localizar;
    QToolButton* B_FecharLocalizar;

    // A double click on a group's total line, or Ctrl+D on a line of the outline: the values of the
    // line's group and of the groups around it, outermost first (their break fields as text), and
    // their titles. Unset, neither does anything.
    std::function<void(const QStringList& keys, const QStringList& titles)> onDrillDown;
    // The name the save dialogs of the export propose, without its suffix (made fit for a file
    // name); unset, the report's title.
    QString NomeArquivo;
    QString proposedFileName() const;

    // Offers the toggle of the report's summary pages, showing them or not as given: a click tells
    // toggled the new state and generates the report again. Unset, the toggle is hidden.
    void offerSummary(bool shown, std::function<void(bool shown)> toggled);
    void B_ResumoClick();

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
    void Localizar1Click();
    void LocalizarProximo1Click();
    void LocalizarAnterior1Click();
    void Estrutura1Click();
    void B_CancelarClick();
    void ExportarPDF1Click();
    void ExportarPlanilha1Click();
    void ExportarCSV1Click();
    void TreeEstruturaClick(const QModelIndex& index);
    void ppViewer1DblClick(int pageNo, QPointF mm);
    void Detalhar1Click();

    // Finds the text of the find bar from the current match, as Enter, F3 and Shift+F3 do. A long
    // search goes on from the event loop, its progress in the find bar; Esc stops it.
    void findText(bool backward);
    // Esc: stops the search that runs, else cancels the generation (its pages stay), else closes.
    void EscapeKey();
    // Asks for a file through a save dialog (the module's own, shown through the modal runner);
    // empty when cancelled or when the user does not want an existing file replaced.
    QString askFileName(const QString& filter, const QString& suffix);

  protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void closeEvent(QCloseEvent* event) override;

  private:
    enum class Export { Pdf, Sheet, Csv };
    void gotoBoxPage();
    int bottom() const;
    void buildReaderTools(QHBoxLayout* bar);
    void ppViewer1Waiting();
    void ppViewer1Progress();
    void showProgress(bool busy, const QString& text);
    void exportAs(Export format);
    void closeFindBar();
    void showFindResult(report::Viewer::FindResult result);
    void drillDown(int entry);
    void fitOutlineColumns();
    bool Executed = false;
    bool findBackward_ = false;
    QString findingText_;
    bool waiting_ = false;
    bool exporting_ = false;
    bool exportCancelled_ = false;
    QPointer<TF_Preview> previous_;  // the preview this one opened over
    std::function<void(bool)> summaryToggled_;
};

// The preview window while one is open (the module-wide variable of its unit).
extern TF_Preview* F_Preview;
