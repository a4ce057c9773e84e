/*
 * Shows one report in a window with paging, zoom, find, an outline, printing and export. Execute
 * hands the report to the viewer and opens the window; the first show puts the focus in NumEdit1,
 * and that focus starts the generation. From then on the viewer calls back into the window, which
 * refreshes the page box, status, progress and outline. Executed, waiting_ and exporting_ are
 * shared by the handlers: the first stops a second start, the other two hold back work that would
 * disturb a running query or export.
 */
#include "forms/f_preview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

#include "forms/controls/numedit.h"
#include "forms/keyboard.h"
#include "forms/placement.h"
#include "forms/print_form5.h"
#include "platform/core/error.h"
#include "platform/core/test_hold.h"
#include "platform/report/csv_writer.h"
#include "platform/report/outline_model.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/sheet_export.h"
#include "platform/report/viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_font.h"

// Null until the first preview is built. The constructor puts the new window here after keeping
// the former pointer in previous_, so with two previews open this is the one built last.
TF_Preview* F_Preview = nullptr;

namespace {

// Makes the buttons of the toolbar, the find bar and the progress panel alike. Because a click
// leaves the focus where it was, pressing one of them does not run NumEdit1's exit handler, and
// the box goes on taking the scrolling keys.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint,
                        QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setFocusPolicy(Qt::NoFocus);  // like the toolbar's speed buttons, they never take the focus
    b->setAutoRaise(true);
    return b;
}

// The zoom list's items, in order, and the percentage each sets (0: a zoom mode).
struct ZoomItem {
    ui::TextId text;
    int percent;
};
// ComboBox1 is filled from this table in order, and ComboBox1Change uses the list index directly
// as an index here: index 5 is "50%" and sets 50. Indexes 0 and 1 are tested by number there, so a
// new item must not go before them, and one added after them needs a percentage other than 0.
const ZoomItem kZoomItems[] = {{DM_TR("TF_Preview", "Largura da Página"), 0},
                               {DM_TR("TF_Preview", "Página Inteira"), 0},
                               {DM_TR("TF_Preview", "Tamanho Normal"), 100},
                               {DM_TR("TF_Preview", "10%"), 10},
                               {DM_TR("TF_Preview", "25%"), 25},
                               {DM_TR("TF_Preview", "50%"), 50},
                               {DM_TR("TF_Preview", "75%"), 75},
                               {DM_TR("TF_Preview", "100%"), 100},
                               {DM_TR("TF_Preview", "150%"), 150}};

// While the query runs or pages are made at once, the windows take no input but the Cancel button
// and Esc (which cancels too): nothing else may start work on the connection the query holds, nor
// close the window under it. Drawing, timers and the rest go on.
class BusyGate : public QObject {
  public:
    // The gate works from construction to destruction, so it belongs on the stack around the event
    // processing it guards. onCancel can run more than once in that time, for instance when Esc is
    // pressed twice, and must bear it.
    BusyGate(QWidget* window, QWidget* cancel, std::function<void()> onCancel)
        : window_(window), cancel_(cancel), onCancel_(std::move(onCancel)) {
        // A filter on the application object sees an event before its receiver does, whatever
        // window that receiver is in. That is how the other open windows are held back too, not
        // just window_.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~BusyGate() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                return watched != cancel_;
            case QEvent::KeyPress:
                // Esc arrives here when no shortcut claims it. The key is swallowed either way, so
                // the box that has the focus does not receive what is typed during the wait.
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) onCancel_();
                return true;
            case QEvent::Shortcut:
                // Esc is also the shortcut of Sair1, and then Qt sends a shortcut event in place
                // of the key press. Without this case Esc would be swallowed here and cancel
                // nothing.
                if (static_cast<QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape)) onCancel_();
                return true;
            case QEvent::Close:
                // A close reaches the window's platform window first, then the window.
                if (watched == window_ || watched == window_->windowHandle()) onCancel_();
                // The close is refused for other windows as well, but a close of those cancels
                // nothing. Both steps are needed: ignore() tells the sender that the window stays,
                // and the true return keeps the receiver from handling the event.
                event->ignore();
                return true;
            // The override is swallowed without being accepted. Qt then goes on to look for a
            // matching shortcut, so Esc still reaches one of the two cases above.
            case QEvent::ShortcutOverride:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            // Paint, timer, resize and other events pass, which keeps the window drawn and the
            // progress panel up to date during the wait.
            default:
                return false;
        }
    }

  private:
    QWidget* window_;
    QWidget* cancel_;
    std::function<void()> onCancel_;
};

// Sets a flag for the life of a scope.
struct Raised {
    // A reference to the caller's flag, which must outlive this object. The destructor lowers the
    // flag outright and does not restore an earlier value, so a nested use on the same flag would
    // lower it too soon; the users here test the flag before raising it.
    bool& flag;
    explicit Raised(bool& f) : flag(f) { flag = true; }
    ~Raised() { flag = false; }
};

// Looked up under the TF_Print_Form5 context, unlike the window's other texts, so a translation
// entered under TF_Preview would not be found for it.
const ui::TextId kExportado = DM_TR("TF_Print_Form5", "Relatório exportado com sucesso");

}  // namespace

// Builds the widgets first, then binds their texts, then connects the signals, and registers the
// window in F_Preview last. The order matters: the text table and the connections use pointers
// that the first part and buildReaderTools fill in. No report is attached here; that is left to
// Execute.
TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    resize(979, 692);
    ui::useWindowFont(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameShape(QFrame::StyledPanel);  // the bottom edge
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    B_Sair = toolButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                        QStyle::SP_DialogCloseButton);
    B_Imprime = toolButton(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"),
                           QStringLiteral("Imprimir o relatório"), QStyle::SP_FileIcon);
    for (QToolButton* b : {B_Sair, B_Imprime}) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedHeight(50);
        b->setMinimumWidth(50);
        bar->addWidget(b);
    }
    auto* divider = new QFrame(ToolBar1);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    bar->addWidget(divider);

    GroupBox1 = new QGroupBox(QStringLiteral("Paginação"), ToolBar1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* pages = new QHBoxLayout(GroupBox1);
    pages->setContentsMargins(4, 0, 4, 2);
    SpeedButton3 = toolButton(GroupBox1, "SpeedButton3", QString(), QStringLiteral("Primeira página"),
                              QStyle::SP_MediaSkipBackward);
    SpeedButton4 = toolButton(GroupBox1, "SpeedButton4", QString(), QStringLiteral("Página anterior"),
                              QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(GroupBox1);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // Page numbers have no decimals, so this comes before the first setValue, which then writes
    // "1". The range bounds stay at 0, which for this control means no range check, so leaving the
    // box with a number that is no page raises no beep; gotoBoxPage gets the number as typed.
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    SpeedButton5 = toolButton(GroupBox1, "SpeedButton5", QString(), QStringLiteral("Próxima página"),
                              QStyle::SP_MediaSeekForward);
    SpeedButton6 = toolButton(GroupBox1, "SpeedButton6", QString(), QStringLiteral("Última página"),
                              QStyle::SP_MediaSkipForward);
    pages->addWidget(SpeedButton3);
    pages->addWidget(SpeedButton4);
    pages->addWidget(NumEdit1);
    pages->addWidget(SpeedButton5);
    pages->addWidget(SpeedButton6);
    bar->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral("Zoom"), ToolBar1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* zoom = new QHBoxLayout(GroupBox2);
    zoom->setContentsMargins(4, 0, 4, 2);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Zoom"));
    ComboBox1->setEditable(false);
    for (const ZoomItem& z : kZoomItems) ComboBox1->addItem(z.text.text());
    // The items are renamed in place rather than cleared and added again. The current index
    // therefore stays, ComboBox1Change is not called, and the zoom in use survives a change of
    // language.
    ui::onLanguageChange(ComboBox1, [this] {
        for (int i = 0; i < ComboBox1->count(); ++i) ComboBox1->setItemText(i, kZoomItems[i].text.text());
    });
    zoom->addWidget(ComboBox1);
    bar->addWidget(GroupBox2);
    // Must run before the popup menu, the text table and the connections below, which use the
    // export menu, the reader buttons and the Cancel button created in it.
    buildReaderTools(bar);
    layout->addWidget(ToolBar1);

    // The viewer fills the window; the outline docks beside it (or floats).
    AreaRelatorio = new QMainWindow(this);
    AreaRelatorio->setWindowFlags(Qt::Widget);  // a part of this window, not one of its own
    AreaRelatorio->setObjectName(QStringLiteral("AreaRelatorio"));
    ppViewer1 = new report::Viewer(AreaRelatorio);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setFocusPolicy(Qt::ClickFocus);
    ppViewer1->setZoomSetting(report::Viewer::ZoomSetting::PageWidth);
    AreaRelatorio->setCentralWidget(ppViewer1);
    DockEstrutura = new QDockWidget(AreaRelatorio);
    DockEstrutura->setObjectName(QStringLiteral("DockEstrutura"));
    DockEstrutura->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                               QDockWidget::DockWidgetFloatable);
    TreeEstrutura = new QTreeView(DockEstrutura);
    TreeEstrutura->setObjectName(QStringLiteral("TreeEstrutura"));
    TreeEstrutura->setUniformRowHeights(true);
    TreeEstrutura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeEstrutura->setAlternatingRowColors(true);
    ModeloEstrutura = new report::OutlineModel(TreeEstrutura);
    TreeEstrutura->setModel(ModeloEstrutura);
    TreeEstrutura->header()->setStretchLastSection(false);
    DockEstrutura->setWidget(TreeEstrutura);
    AreaRelatorio->addDockWidget(Qt::LeftDockWidgetArea, DockEstrutura);
    // Hidden until Execute knows whether the report's groups give an outline.
    DockEstrutura->hide();
    layout->addWidget(AreaRelatorio, 1);

    // The find bar, shown by Ctrl+F.
    PanelLocalizar = new QFrame(this);
    PanelLocalizar->setObjectName(QStringLiteral("PanelLocalizar"));
    PanelLocalizar->setFrameShape(QFrame::StyledPanel);
    auto* find = new QHBoxLayout(PanelLocalizar);
    find->setContentsMargins(4, 2, 4, 2);
    auto* findLabel = new QLabel(PanelLocalizar);
    EditLocalizar = new QLineEdit(PanelLocalizar);
    EditLocalizar->setObjectName(QStringLiteral("EditLocalizar"));
    EditLocalizar->setClearButtonEnabled(true);
    EditLocalizar->setMinimumWidth(220);
    findLabel->setBuddy(EditLocalizar);
    B_LocalizarAnterior =
        toolButton(PanelLocalizar, "B_LocalizarAnterior", QString(), QString(), QStyle::SP_ArrowUp);
    B_LocalizarProximo =
        toolButton(PanelLocalizar, "B_LocalizarProximo", QString(), QString(), QStyle::SP_ArrowDown);
    ckMaiusculas = new QCheckBox(PanelLocalizar);
    ckMaiusculas->setObjectName(QStringLiteral("ckMaiusculas"));
    ckAcentos = new QCheckBox(PanelLocalizar);
    ckAcentos->setObjectName(QStringLiteral("ckAcentos"));
    L_Localizar = new QLabel(PanelLocalizar);
    L_Localizar->setObjectName(QStringLiteral("L_Localizar"));
    L_Localizar->setTextFormat(Qt::PlainText);
    B_FecharLocalizar =
        toolButton(PanelLocalizar, "B_FecharLocalizar", QString(), QString(), QStyle::SP_TitleBarCloseButton);
    for (QWidget* w : std::initializer_list<QWidget*>{findLabel, EditLocalizar, B_LocalizarAnterior,
                                                      B_LocalizarProximo, ckMaiusculas, ckAcentos})
        find->addWidget(w);
    find->addWidget(L_Localizar, 1);
    find->addWidget(B_FecharLocalizar);
    PanelLocalizar->hide();
    layout->addWidget(PanelLocalizar);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setTextFormat(Qt::PlainText);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    status->addWidget(L_Status);
    layout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Makes one menu item whose shortcut also works while the menu is closed. The object name and
    // the shortcut are fixed here; the caption is bound again from the text table below.
    auto action = [this](const char* name, const QString& text, const QKeySequence& key) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);  // the shortcuts work while the window is active
        return a;
    };
    Imprime1 = action("Imprime1", QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Irparapgina1 =
        action("Irparapgina1", QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = action("Zoom1", QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Localizar1 = action("Localizar1", QStringLiteral("Localizar ..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    LocalizarProximo1 =
        action("LocalizarProximo1", QStringLiteral("Localizar próximo"), QKeySequence(Qt::Key_F3));
    LocalizarAnterior1 = action("LocalizarAnterior1", QStringLiteral("Localizar anterior"),
                                QKeySequence(Qt::SHIFT | Qt::Key_F3));
    Estrutura1 =
        action("Estrutura1", QStringLiteral("Estrutura do relatório"), QKeySequence(Qt::CTRL | Qt::Key_E));
    Detalhar1 = action("Detalhar1", QStringLiteral("Detalhar a linha da estrutura"),
                       QKeySequence(Qt::CTRL | Qt::Key_D));
    Detalhar1->setEnabled(false);  // where the window gives a drill-down
    // The same menu object also drops down from B_Exportar, so enabling or disabling one of its
    // actions in Execute shows in both places.
    PopupMenu1->addMenu(MenuExportar);
    PopupMenu1->addSeparator();
    Sair1 = action("Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    forms::keepEscapeForOpenLists();  // Esc in the open zoom list closes only the list

    // The window's texts in the session's language.
    const std::pair<QObject*, std::pair<const char*, ui::TextId>> texts[] = {
        {this, {"windowTitle", DM_TR("TF_Preview", "Visualização")}},
        {B_Sair, {"text", DM_TR("TF_Preview", "&Sair")}},
        {B_Sair, {"toolTip", DM_TR("TF_Preview", "Fechar a janela")}},
        {B_Imprime, {"text", DM_TR("TF_Preview", "&Imprime")}},
        {B_Imprime, {"toolTip", DM_TR("TF_Preview", "Imprimir o relatório")}},
        {GroupBox1, {"title", DM_TR("TF_Preview", "Paginação")}},
        {SpeedButton3, {"toolTip", DM_TR("TF_Preview", "Primeira página")}},
        {SpeedButton4, {"toolTip", DM_TR("TF_Preview", "Página anterior")}},
        {NumEdit1, {"toolTip", DM_TR("TF_Preview", "Ir para a página ...")}},
        {SpeedButton5, {"toolTip", DM_TR("TF_Preview", "Próxima página")}},
        {SpeedButton6, {"toolTip", DM_TR("TF_Preview", "Última página")}},
        {GroupBox2, {"title", DM_TR("TF_Preview", "Zoom")}},
        {ComboBox1, {"toolTip", DM_TR("TF_Preview", "Zoom")}},
        {Imprime1, {"text", DM_TR("TF_Preview", "Imprime")}},
        {Irparapgina1, {"text", DM_TR("TF_Preview", "Ir para página ...")}},
        {Zoom1, {"text", DM_TR("TF_Preview", "Zoom")}},
        {Sair1, {"text", DM_TR("TF_Preview", "Sair")}},
        {B_Exportar, {"text", DM_TR("TF_Preview", "E&xporta")}},
        {B_Exportar, {"toolTip", DM_TR("TF_Preview", "Exportar o relatório para um arquivo")}},
        {MenuExportar, {"title", DM_TR("TF_Preview", "Exportar")}},
        {ExportarPDF1, {"text", DM_TR("TF_Preview", "PDF ...")}},
        {ExportarPlanilha1, {"text", DM_TR("TF_Preview", "Planilha (xlsx) ...")}},
        {ExportarCSV1, {"text", DM_TR("TF_Preview", "CSV ...")}},
        {B_Localizar, {"text", DM_TR("TF_Preview", "&Localiza")}},
        {B_Localizar, {"toolTip", DM_TR("TF_Preview", "Localizar um texto no relatório (Ctrl+F)")}},
        {B_Estrutura, {"text", DM_TR("TF_Preview", "Es&trutura")}},
        {B_Estrutura,
         {"toolTip", DM_TR("TF_Preview", "Mostrar os grupos, contas e objetos de custo (Ctrl+E)")}},
        {B_Resumo, {"text", DM_TR("TF_Preview", "&Resumo")}},
        {B_Resumo,
         {"toolTip", DM_TR("TF_Preview", "Mostrar o resumo por mês e o gráfico antes do relatório")}},
        {Localizar1, {"text", DM_TR("TF_Preview", "Localizar ...")}},
        {LocalizarProximo1, {"text", DM_TR("TF_Preview", "Localizar próximo")}},
        {LocalizarAnterior1, {"text", DM_TR("TF_Preview", "Localizar anterior")}},
        {Estrutura1, {"text", DM_TR("TF_Preview", "Estrutura do relatório")}},
        {Detalhar1, {"text", DM_TR("TF_Preview", "Detalhar a linha da estrutura")}},
        {DockEstrutura, {"windowTitle", DM_TR("TF_Preview", "Estrutura do relatório")}},
        {B_Cancelar, {"text", DM_TR("TF_Preview", "&Cancelar")}},
        {B_Cancelar,
         {"toolTip", DM_TR("TF_Preview", "Interromper a consulta e a geração das páginas (Esc)")}},
        {findLabel, {"text", DM_TR("TF_Preview", "&Localizar:")}},
        {B_LocalizarAnterior, {"toolTip", DM_TR("TF_Preview", "Ocorrência anterior (Shift+F3)")}},
        {B_LocalizarProximo, {"toolTip", DM_TR("TF_Preview", "Próxima ocorrência (Enter, F3)")}},
        {ckMaiusculas, {"text", DM_TR("TF_Preview", "Diferenciar maiúsculas")}},
        {ckAcentos, {"text", DM_TR("TF_Preview", "Diferenciar acentos")}},
        {B_FecharLocalizar, {"toolTip", DM_TR("TF_Preview", "Fechar a pesquisa (Esc)")}},
    };
    // Each row names an object, the Qt property to set and its text; an object with a caption and
    // a hint has two rows. Widgets created without a caption, such as findLabel and the two check
    // boxes, get theirs from this loop, so a new one needs a row as well.
    for (const auto& [target, text] : texts) ui::bindText(target, text.first, text.second);
    ui::onLanguageChange(TreeEstrutura, [this] {
        ModeloEstrutura->setTitles(DM_TR("TF_Preview", "Grupo / Conta / Objeto de custo").text(),
                                   DM_TR("TF_Preview", "Pág.").text());
        ModeloEstrutura->setTotalTitles({DM_TR("TF_Preview", "Débito").text(),
                                         DM_TR("TF_Preview", "Crédito").text(),
                                         DM_TR("TF_Preview", "Saldo").text()});
    });
    fitOutlineColumns();

    // Turns a member function into a slot that runs inside ui::app().guard. Handlers such as
    // exportAs may throw, and Qt does not support an exception travelling out of a slot through
    // its signal code, so new handlers should be connected this way too.
    auto guarded = [this](void (TF_Preview::*handler)()) {
        return [this, handler] { ui::app().guard(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(B_Sair, &QToolButton::clicked, this, guarded(&TF_Preview::B_SairClick));
    connect(Sair1, &QAction::triggered, this, guarded(&TF_Preview::EscapeKey));
    connect(B_Imprime, &QToolButton::clicked, this, guarded(&TF_Preview::B_ImprimeClick));
    connect(Imprime1, &QAction::triggered, this, guarded(&TF_Preview::B_ImprimeClick));
    connect(Irparapgina1, &QAction::triggered, this, guarded(&TF_Preview::Irparapgina1Click));
    connect(Zoom1, &QAction::triggered, this, guarded(&TF_Preview::Zoom1Click));
    connect(SpeedButton3, &QToolButton::clicked, this, guarded(&TF_Preview::SpeedButton3Click));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded(&TF_Preview::SpeedButton4Click));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded(&TF_Preview::SpeedButton5Click));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded(&TF_Preview::SpeedButton6Click));
    // Connected after the list was filled. Adding the first item moves the current index from -1
    // to 0, which would otherwise call ComboBox1Change and move the focus while the window is
    // still being built.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, guarded(&TF_Preview::ComboBox1Change));
    connect(Localizar1, &QAction::triggered, this, guarded(&TF_Preview::Localizar1Click));
    connect(B_Localizar, &QToolButton::clicked, this, guarded(&TF_Preview::Localizar1Click));
    connect(LocalizarProximo1, &QAction::triggered, this, guarded(&TF_Preview::LocalizarProximo1Click));
    connect(B_LocalizarProximo, &QToolButton::clicked, this, guarded(&TF_Preview::LocalizarProximo1Click));
    connect(LocalizarAnterior1, &QAction::triggered, this, guarded(&TF_Preview::LocalizarAnterior1Click));
    connect(B_LocalizarAnterior, &QToolButton::clicked, this, guarded(&TF_Preview::LocalizarAnterior1Click));
    connect(B_FecharLocalizar, &QToolButton::clicked, this, [this] { closeFindBar(); });
    // textEdited reports the user's typing and not a setText from code, so only a real edit drops
    // the running search, the marked match and the result text.
    connect(EditLocalizar, &QLineEdit::textEdited, this, [this] {
        // A new text is looked for from the page in view.
        ppViewer1->stopFind();
        ppViewer1->clearFind();
        L_Localizar->clear();
    });
    for (QCheckBox* box : {ckMaiusculas, ckAcentos})
        connect(box, &QCheckBox::toggled, this, [this] {
            ppViewer1->stopFind();
            ppViewer1->clearFind();
        });
    connect(Estrutura1, &QAction::triggered, this, guarded(&TF_Preview::Estrutura1Click));
    connect(Detalhar1, &QAction::triggered, this, guarded(&TF_Preview::Detalhar1Click));
    connect(B_Estrutura, &QToolButton::clicked, this, guarded(&TF_Preview::Estrutura1Click));
    connect(B_Resumo, &QToolButton::clicked, this, guarded(&TF_Preview::B_ResumoClick));
    // visibilityChanged also reports false when the dock is merely out of sight, for example with
    // its window minimised. The isHidden test keeps the button pressed then, and releases it when
    // the dock itself was closed, be it by the button or by the dock's own close box.
    connect(DockEstrutura, &QDockWidget::visibilityChanged, this,
            [this](bool visible) { B_Estrutura->setChecked(visible || !DockEstrutura->isHidden()); });
    connect(B_Cancelar, &QToolButton::clicked, this, guarded(&TF_Preview::B_CancelarClick));
    connect(ExportarPDF1, &QAction::triggered, this, guarded(&TF_Preview::ExportarPDF1Click));
    connect(ExportarPlanilha1, &QAction::triggered, this, guarded(&TF_Preview::ExportarPlanilha1Click));
    connect(ExportarCSV1, &QAction::triggered, this, guarded(&TF_Preview::ExportarCSV1Click));
    connect(TreeEstrutura, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        ui::app().guard(this, [this, index] { TreeEstruturaClick(index); });
    });
    connect(TreeEstrutura, &QTreeView::activated, this, [this](const QModelIndex& index) {
        ui::app().guard(this, [this, index] { TreeEstruturaClick(index); });
    });
    // Closed while other previews stay open (its loop may end only after theirs), it lets go of its
    // query at once: a generation that runs is cancelled.
    connect(this, &QDialog::finished, this, [this] {
        ppViewer1->stopFind();
        if (ppViewer1->isGenerating()) ppViewer1->cancelGeneration();
    });
    EditLocalizar->installEventFilter(this);
    // These two handlers call the guard themselves, which is why they are assigned without one,
    // unlike the key handler below.
    NumEdit1->onEnter = [this](TNumEdit*) { NumEdit1Enter(); };
    NumEdit1->onExit = [this](TNumEdit*) { NumEdit1Exit(); };
    NumEdit1->onKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        // The key is captured by reference and the guard runs the handler before it returns. When
        // NumEdit1KeyDown sets it to 0, the edit control sees that at once and drops the key.
        ui::app().guard(this, [&] { NumEdit1KeyDown(key, shift); });
    };
    NumEdit1->installEventFilter(this);
    ppViewer1->onPageChange = [this] { ppViewer1PageChange(); };
    ppViewer1->onStatusChange = [this] { ppViewer1StatusChange(); };
    ppViewer1->onWaiting = [this] { ppViewer1Waiting(); };
    ppViewer1->onProgress = [this] { ppViewer1Progress(); };
    ppViewer1->onPageDoubleClick = [this](int pageNo, QPointF mm) {
        ui::app().guard(this, [&] { ppViewer1DblClick(pageNo, mm); });
    };
    ppViewer1->onFindProgress = [this] { showFindResult(report::Viewer::FindResult::Searching); };
    ppViewer1->onFindDone = [this](report::Viewer::FindResult result) { showFindResult(result); };
    // The former window must be kept before F_Preview is overwritten, as the destructor puts it
    // back.
    previous_ = F_Preview;
    F_Preview = this;
}

TF_Preview::~TF_Preview() {
    // The callbacks capture this window, while the viewer is a child widget that Qt deletes later,
    // in the base class destructor. They are cleared before the report is detached, so that
    // neither step can call into a half-destroyed window.
    ppViewer1->onPageChange = nullptr;
    ppViewer1->onStatusChange = nullptr;
    ppViewer1->onWaiting = nullptr;
    ppViewer1->onProgress = nullptr;
    ppViewer1->onPageDoubleClick = nullptr;
    ppViewer1->onFindProgress = nullptr;
    ppViewer1->onFindDone = nullptr;
    ppViewer1->setReport(nullptr);
    if (F_Preview == this) F_Preview = previous_;
}

// Creates the export menu, the four reader buttons and the progress panel, and appends them to the
// toolbar layout it is given. It relies on ToolBar1 existing already, and the constructor relies
// on it for MenuExportar and B_Cancelar.
void TF_Preview::buildReaderTools(QHBoxLayout* bar) {
    MenuExportar = new QMenu(this);
    MenuExportar->setObjectName(QStringLiteral("MenuExportar"));
    auto item = [this](const char* name, const QString& text) {
        QAction* a = MenuExportar->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    ExportarPDF1 = item("ExportarPDF1", QStringLiteral("PDF ..."));
    ExportarPlanilha1 = item("ExportarPlanilha1", QStringLiteral("Planilha (xlsx) ..."));
    ExportarCSV1 = item("ExportarCSV1", QStringLiteral("CSV ..."));
    B_Exportar =
        toolButton(ToolBar1, "B_Exportar", QStringLiteral("E&xporta"),
                   QStringLiteral("Exportar o relatório para um arquivo"), QStyle::SP_DialogSaveButton);
    B_Exportar->setMenu(MenuExportar);
    // The menu opens with its first item chosen, so that Enter takes it.
    connect(MenuExportar, &QMenu::aboutToShow, this, [this] {
        // Entries can be disabled by Execute, so the first enabled one is looked for instead of
        // taking the first in the list.
        for (QAction* a : MenuExportar->actions())
            if (a->isEnabled() && !a->isSeparator()) {
                MenuExportar->setActiveAction(a);
                break;
            }
    });
    B_Exportar->setPopupMode(QToolButton::InstantPopup);
    B_Localizar = toolButton(ToolBar1, "B_Localizar", QStringLiteral("&Localiza"),
                             QStringLiteral("Localizar um texto no relatório (Ctrl+F)"),
                             QStyle::SP_FileDialogContentsView);
    B_Estrutura = toolButton(ToolBar1, "B_Estrutura", QStringLiteral("Es&trutura"),
                             QStringLiteral("Mostrar os grupos, contas e objetos de custo (Ctrl+E)"),
                             QStyle::SP_FileDialogListView);
    B_Estrutura->setCheckable(true);
    B_Resumo = toolButton(ToolBar1, "B_Resumo", QStringLiteral("&Resumo"),
                          QStringLiteral("Mostrar o resumo por mês e o gráfico antes do relatório"),
                          QStyle::SP_FileDialogInfoView);
    B_Resumo->setCheckable(true);
    // Shown by offerSummary when the caller supplies a function for it; for other reports the
    // button stays out of the toolbar.
    B_Resumo->setVisible(false);
    for (QToolButton* b : {B_Exportar, B_Localizar, B_Estrutura, B_Resumo}) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedHeight(50);
        b->setMinimumWidth(56);
        bar->addWidget(b);
    }
    bar->addStretch(1);

    // Progress and Cancel, while the query runs and the pages are generated.
    PanelProgresso = new QWidget(ToolBar1);
    PanelProgresso->setObjectName(QStringLiteral("PanelProgresso"));
    auto* progress = new QHBoxLayout(PanelProgresso);
    progress->setContentsMargins(4, 0, 4, 0);
    auto* column = new QVBoxLayout();
    L_Progresso = new QLabel(PanelProgresso);
    L_Progresso->setObjectName(QStringLiteral("L_Progresso"));
    L_Progresso->setTextFormat(Qt::PlainText);
    ProgressBar1 = new QProgressBar(PanelProgresso);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // With minimum and maximum both 0 Qt draws a moving busy indicator instead of a share of the
    // whole.
    ProgressBar1->setRange(0, 0);  // how many rows there are is known only at the end
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(200);
    column->addWidget(L_Progresso);
    column->addWidget(ProgressBar1);
    progress->addLayout(column);
    B_Cancelar = toolButton(PanelProgresso, "B_Cancelar", QStringLiteral("&Cancelar"),
                            QStringLiteral("Interromper a consulta e a geração das páginas (Esc)"),
                            QStyle::SP_BrowserStop);
    B_Cancelar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Cancelar->setFixedHeight(50);
    B_Cancelar->setMinimumWidth(56);
    progress->addWidget(B_Cancelar);
    PanelProgresso->hide();
    bar->addWidget(PanelProgresso);
}

// Measures sample texts in the tree's own font, so the widths follow the font and the translated
// page title. With a page column of 45 pixels, amounts of 120 and five columns, the sum is 200 +
// 45 + 3 * 120 = 605, to which the scroll bar, both frame edges and 4 spare pixels are added. The
// constructor calls it, and Execute calls it again once the window has been placed.
void TF_Preview::fitOutlineColumns() {
    // Every figure whole: the amounts fit a total of billions with its sign, the page a number of
    // five digits; the titles take 200 pixels and are elided past them. The panel opens as wide as
    // its columns.
    const QFontMetrics metrics(TreeEstrutura->font());
    const int padding =
        2 * TreeEstrutura->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, TreeEstrutura) + 12;
    const int amount = metrics.horizontalAdvance(QStringLiteral("(9.999.999.999,99)")) + padding;
    const int page = std::max(metrics.horizontalAdvance(QStringLiteral("99999")),
                              metrics.horizontalAdvance(DM_TR("TF_Preview", "Pág.").text())) +
                     padding;
    TreeEstrutura->setColumnWidth(0, 200);
    TreeEstrutura->setColumnWidth(1, page);
    int width = 200 + page;
    // Columns from 2 on hold amounts; the count is asked of the model, so a further total column
    // widens the panel without a change here.
    for (int c = 2; c < ModeloEstrutura->columnCount(); ++c) {
        TreeEstrutura->setColumnWidth(c, amount);
        width += amount;
    }
    width += TreeEstrutura->verticalScrollBar()->sizeHint().width() + 2 * TreeEstrutura->frameWidth() + 4;
    AreaRelatorio->resizeDocks({DockEstrutura}, {width}, Qt::Horizontal);
}

// Runs the preview for one report and returns when the window has closed. Report stays the
// caller's and must live until then; it is detached before returning. onDrillDown and offerSummary
// have to be set beforehand. The generation does not start in this method but through the chain
// showEvent, FormShow, NumEdit1Enter.
int TF_Preview::Execute(report::Report& Report) {
    ppViewer1->setReport(&Report);
    // The tools the report allows: its outline when its groups make one, the spreadsheet when it
    // has a sheet layout, the CSV when it reads rows.
    bool outlined = false;
    // One group with outline fields is enough to offer the outline. A report without groups leaves
    // this false, and the dock, its menu entry and its button are turned off together.
    for (const auto& g : Report.groups()) outlined = outlined || !g->outlineFields().isEmpty();
    Estrutura1->setEnabled(outlined);
    B_Estrutura->setEnabled(outlined);
    DockEstrutura->setVisible(outlined);
    ModeloEstrutura->clear();
    ExportarPlanilha1->setEnabled(!Report.sheetLayout().isEmpty());
    ExportarCSV1->setEnabled(Report.pipeline() != nullptr);
    // Read once here, so a drill-down function assigned after Execute has begun does not enable
    // the menu entry.
    Detalhar1->setEnabled(outlined && static_cast<bool>(onDrillDown));
    // The model gets functions instead of the outline itself: it asks the viewer for the current
    // outline whenever it needs it, and the generation number lets it tell one run of the report
    // from another.
    ModeloEstrutura->setSource([this] { return &ppViewer1->outline(); },
                               [this] { return ppViewer1->generationNumber(); });
    // One query at a time on the connection: what the other previews still generate is made now.
    finishGenerations(this);
    // The first preview fills the screen; a later one opens beside it, so that both show.
    bool another = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        another = another || (w != this && qobject_cast<TF_Preview*>(w) && w->isVisible());
    // Placed before being maximised, so that this position is what the window goes back to when
    // the user restores it.
    forms::placeNewWindow(this);  // where it stands when restored
    if (!another) setWindowState(windowState() | Qt::WindowMaximized);
    fitOutlineColumns();
    // A window of its own: the host and the other windows stay usable while it is open.
    const int result = ui::modalRunner().runModeless(*this);
    // The source functions read the viewer, so they are dropped before the report is taken from
    // it.
    ModeloEstrutura->setSource(nullptr, nullptr);
    ppViewer1->setReport(nullptr);
    return result;
}

// Looks through the application's top-level windows for previews that are still generating and
// runs each to its end. The window passed as except is skipped; with null none is. Execute passes
// the new window, which has not yet started its own query.
void TF_Preview::finishGenerations(const TF_Preview* except) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* preview = qobject_cast<TF_Preview*>(w);
        if (!preview || preview == except || !preview->ppViewer1->isGenerating()) continue;
        // The search is stopped first, so that it does not go on while the remaining pages are
        // made.
        preview->ppViewer1->stopFind();
        preview->ppViewer1->finishGeneration();
    }
}

// An empty function hides the button again. setChecked does not emit clicked, so setting the
// initial state neither calls the function nor generates the report.
void TF_Preview::offerSummary(bool shown, std::function<void(bool)> toggled) {
    summaryToggled_ = std::move(toggled);
    B_Resumo->setChecked(shown);
    B_Resumo->setVisible(static_cast<bool>(summaryToggled_));
}

void TF_Preview::B_ResumoClick() {
    if (!summaryToggled_ || waiting_ || exporting_) {
        // A checkable button has already flipped when clicked arrives. Flipping it back keeps its
        // state equal to what the report on screen shows.
        B_Resumo->setChecked(!B_Resumo->isChecked());  // not while the query runs
        return;
    }
    // The owner is told first, because the generation below has to see the report with the summary
    // already switched on or off.
    summaryToggled_(B_Resumo->isChecked());
    // Marks the report as started, so that the page box getting the focus later does not run it a
    // second time.
    Executed = true;
    ppViewer1->generate();
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Letting them through would reset Executed, and the report could be run again.
    if (event->spontaneous()) return;
    ui::app().guard(this, [this] { FormShow(); });
}

// Prepares each opening of the window: a fresh Executed flag, the zoom list on its first item, and
// the focus that sets the report going.
void TF_Preview::FormShow() {
    Executed = false;
    // Without the blocker a change of index would call ComboBox1Change, which sets the zoom and
    // moves the focus on its own.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(0);  // the viewer's own zoom is already the page width
    // The page-number box is the first control that takes the focus.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Starts the report on the first focus after FormShow and does nothing on later ones. exportAs
// also calls it directly when an export is asked for before the report was started.
void TF_Preview::NumEdit1Enter() {
    if (Executed) return;
    // Marked first, so that a report that fails is not run again each time the box regains
    // the focus (the failure's message box takes the focus away and gives it back).
    Executed = true;
    ui::app().guard(this, [this] { ppViewer1->generate(); });
}

void TF_Preview::NumEdit1Exit() {
    ui::app().guard(this, [this] { gotoBoxPage(); });
}

void TF_Preview::gotoBoxPage() {
    // Before the report has run, or while it has no page yet, there is nowhere to go, and the
    // typed number stays in the box.
    if (!Executed || ppViewer1->pageCount() == 0) return;
    // The box works in long double and the viewer in whole page numbers; llround gives the nearest
    // one instead of cutting off a fraction.
    ppViewer1->gotoPage(static_cast<int>(std::llround(NumEdit1->value())));
}

// The scroll position at which the page's lower edge is in view. A range of 1400 with 900 visible
// gives 500; a page of 600 in the same window gives 0 and not -300, because it does not scroll.
int TF_Preview::bottom() const {
    return std::max(0, ppViewer1->verticalRange() - ppViewer1->visibleHeight());
}

// Lets the user read the report from the page box: the scrolling keys and Enter go to the viewer,
// while digits and the remaining keys fall through to the edit. It sees a key before the edit
// does, so Home, End and the arrows move the page and not the cursor.
void TF_Preview::NumEdit1KeyDown(int& key, Qt::KeyboardModifiers shift) {
    report::Viewer& v = *ppViewer1;
    // Masks the modifiers first, so that the keypad flag does not matter. Ctrl+End passes the
    // test; Ctrl+Shift+End does not and scrolls within the page.
    const bool ctrlAlone =
        (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (key) {
        case Qt::Key_PageUp:
            if (v.verticalPosition() == 0) {
                if (v.absolutePageNo() > 1) v.priorPage();
                // bottom() is read after the page has changed, since the new page may have another
                // height.
                v.setVerticalPosition(bottom());
            } else {
                v.setVerticalPosition(v.verticalPosition() - 10 * v.verticalStep());
            }
            break;
        case Qt::Key_PageDown:
            // When the whole page is in view, bottom() is 0 and the position is 0 as well, so a
            // single Page Down turns the page. Otherwise a press scrolls ten steps: with a step of
            // 20, from 100 to 300.
            if (v.verticalPosition() >= bottom()) {
                v.nextPage();
                v.setVerticalPosition(0);
            } else {
                v.setVerticalPosition(v.verticalPosition() + 10 * v.verticalStep());
            }
            break;
        case Qt::Key_Home:
            if (ctrlAlone)
                v.firstPage();
            else
                v.setVerticalPosition(0);
            break;
        case Qt::Key_End:
            if (ctrlAlone)
                v.lastPage();
            else
                v.setVerticalPosition(bottom());
            break;
        case Qt::Key_Up:
            v.setVerticalPosition(v.verticalPosition() - v.verticalStep());
            break;
        case Qt::Key_Down:
            v.setVerticalPosition(v.verticalPosition() + v.verticalStep());
            break;
        case Qt::Key_Left:
            v.setHorizontalPosition(v.horizontalPosition() - v.horizontalStep());
            break;
        case Qt::Key_Right:
            v.setHorizontalPosition(v.horizontalPosition() + v.horizontalStep());
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            gotoBoxPage();
            break;
        default:
            return;  // every other key goes to the box
    }
    // Tells the edit control that the key was used. The default case returns before this line, so
    // the other keys keep their code and reach the edit.
    key = 0;
}

void TF_Preview::ppViewer1PageChange() {
    // Keeps the box in step with the viewer, whichever way the page was changed. It replaces a
    // number that was typed but not yet confirmed.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange() {
    L_Status->setText(ppViewer1->status());
}

void TF_Preview::SpeedButton3Click() {
    ppViewer1->firstPage();
}
void TF_Preview::SpeedButton4Click() {
    ppViewer1->priorPage();
}
void TF_Preview::SpeedButton5Click() {
    ppViewer1->nextPage();
}
void TF_Preview::SpeedButton6Click() {
    ppViewer1->lastPage();
}

// Indexes 0 and 1 choose a mode that follows the window's size, the others a fixed percentage from
// kZoomItems. An index of -1, which Qt uses for no selection, matches no branch and leaves the
// zoom alone.
void TF_Preview::ComboBox1Change() {
    const int i = ComboBox1->currentIndex();
    if (i == 0)
        ppViewer1->setZoomSetting(report::Viewer::ZoomSetting::PageWidth);
    else if (i == 1)
        ppViewer1->setZoomSetting(report::Viewer::ZoomSetting::WholePage);
    else if (i > 1 && i < static_cast<int>(std::size(kZoomItems)))
        ppViewer1->setZoomPercentage(kZoomItems[i].percent);
    // Gives the keyboard back to the page box, where Page Up, Page Down and the arrows scroll the
    // report. Executed is set by then, so this focus does not run the report again.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick() {
    ppViewer1->print();
}
void TF_Preview::Irparapgina1Click() {
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}
void TF_Preview::Zoom1Click() {
    ComboBox1->setFocus(Qt::ShortcutFocusReason);
}
void TF_Preview::B_SairClick() {
    // Ends the dialog through QDialog, which emits finished; the handler connected in the
    // constructor then stops a running search and generation.
    reject();
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

// Installed on the page box and the find box. An edit receives a ShortcutOverride first and can
// claim the key for itself; this filter decides, before the edit sees it, whether the window's
// shortcut or the edit gets the key.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    // The menu's shortcuts win over the edit box's own (Ctrl+Z would otherwise undo in the box).
    if (watched == NumEdit1 && event->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(k->keyCombination());
        // Returning true without accepting the event keeps the edit from claiming the key, and Qt
        // then triggers the action. A new menu shortcut that the edit also knows, as it does
        // Ctrl+Z, has to be added to this list.
        for (QAction* a : {Imprime1, Irparapgina1, Zoom1, Localizar1, Estrutura1, Detalhar1})
            if (a->shortcut() == pressed) return true;
    }
    if (watched == EditLocalizar) {
        // In the find box Enter finds the next match (Shift+Enter the previous one) and Esc closes
        // the bar rather than the window; the window's Ctrl commands work there as anywhere (the box
        // would take Ctrl+E for the end of the line).
        if (event->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape) {
                // Here accepting is the point: it tells Qt not to trigger the Esc shortcut of
                // Sair1 but to send the key as a normal press, which the KeyPress branch below
                // handles.
                k->accept();
                return true;
            }
            const QKeySequence pressed(k->keyCombination());
            // Zoom1 is not in this list, so Ctrl+Z still undoes typing in the find box.
            for (QAction* a : {Imprime1, Irparapgina1, Estrutura1, Detalhar1})
                if (a->shortcut() == pressed) return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                const bool backward = k->modifiers() & Qt::ShiftModifier;
                ui::app().guard(this, [this, backward] { findText(backward); });
                // Enter ends here and goes on neither to the edit nor to the dialog, where it
                // could press a default button.
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                // A search that runs stops first; the bar closes on the next Esc.
                if (ppViewer1->isFinding())
                    ppViewer1->stopFind();
                else
                    closeFindBar();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::closeEvent(QCloseEvent* event) {
    // A close that comes while the query runs waits for it: it is cancelled first.
    if (waiting_) {
        ppViewer1->cancelGeneration();
        event->ignore();
        return;
    }
    // Pages still being made outside such a wait do not hold up the close: the dialog ends, and
    // the finished handler cancels the generation.
    QDialog::closeEvent(event);
}

// ---- Find ----

void TF_Preview::Localizar1Click() {
    PanelLocalizar->show();
    if (EditLocalizar->text().isEmpty()) {
        // The text chosen last time in this window stays; a first search starts empty.
        L_Localizar->clear();
    }
    // Focus and selection are set even when the bar was already open, so a second Ctrl+F lets the
    // user type over the old text.
    EditLocalizar->setFocus(Qt::ShortcutFocusReason);
    EditLocalizar->selectAll();
}

void TF_Preview::LocalizarProximo1Click() {
    // With nothing to look for, F3 opens the find bar instead; the same holds for Shift+F3 below.
    if (EditLocalizar->text().isEmpty()) return Localizar1Click();
    findText(false);
}

void TF_Preview::LocalizarAnterior1Click() {
    if (EditLocalizar->text().isEmpty()) return Localizar1Click();
    findText(true);
}

void TF_Preview::closeFindBar() {
    PanelLocalizar->hide();
    ppViewer1->clearFind();
    // The box that had the focus is now hidden, so the focus is sent to the page box, where the
    // scrolling keys work.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// The common end of Enter, F3 and the two arrow buttons. It shows the bar first, so that a search
// repeated with F3 after the bar was closed has a place for its result.
void TF_Preview::findText(bool backward) {
    const QString text = EditLocalizar->text();
    if (text.isEmpty()) return;
    PanelLocalizar->show();
    report::FindOptions options;
    options.matchCase = ckMaiusculas->isChecked();
    options.matchAccents = ckAcentos->isChecked();
    // Both members are stored before find() is called, because the viewer may report through
    // onFindProgress or onFindDone, and showFindResult builds its messages from them.
    findBackward_ = backward;
    findingText_ = text;
    // The result may be Searching; the final one then comes later through onFindDone and goes to
    // the same method.
    showFindResult(ppViewer1->find(text, options, backward));
}

// Turns a search state into the text beside the find box. It is called directly by findText and by
// the viewer's two find callbacks, so it must depend on nothing but the result, the viewer and the
// two members findText stored.
void TF_Preview::showFindResult(report::Viewer::FindResult result) {
    using Result = report::Viewer::FindResult;
    switch (result) {
        case Result::Searching:
            L_Localizar->setText(DM_TR("TF_Preview", "Procurando: página %1 de %2 ... (Esc interrompe)")
                                     .text()
                                     .arg(ppViewer1->findPageNo())
                                     .arg(ppViewer1->pageCount()));
            break;
        case Result::Found:
            L_Localizar->setText(DM_TR("TF_Preview", "Página %1").text().arg(ppViewer1->absolutePageNo()));
            break;
        case Result::Wrapped:
            // The direction decides the wording: a backward search passes the beginning and goes
            // on from the end, a forward one the reverse. The page given is the one where the
            // match was found.
            L_Localizar->setText(
                (findBackward_
                     ? DM_TR("TF_Preview", "Início do relatório: a pesquisa continuou do fim (página %1).")
                     : DM_TR("TF_Preview", "Fim do relatório: a pesquisa continuou do início (página %1)."))
                    .text()
                    .arg(ppViewer1->absolutePageNo()));
            break;
        case Result::NotFound:
            // A stopped search also ends as NotFound, so the viewer is asked which of the two it
            // was; otherwise an interrupted search would claim that the text does not occur.
            L_Localizar->setText(
                ppViewer1->findWasStopped()
                    ? DM_TR("TF_Preview", "Pesquisa interrompida.").text()
                    : DM_TR("TF_Preview", "Texto não encontrado: \"%1\"").text().arg(findingText_));
            break;
    }
}

// Bound to Sair1, so it serves both the Esc key and the menu entry. Each call does one thing: with
// a search and a generation both running, the first press ends the search, the second the
// generation, and a third closes the window.
void TF_Preview::EscapeKey() {
    // Esc stops what runs (a search, then the generation, whose pages stay); with nothing running
    // it closes the window.
    if (ppViewer1->isFinding())
        ppViewer1->stopFind();
    else if (ppViewer1->isGenerating())
        B_CancelarClick();
    else
        B_SairClick();
}

// ---- Outline ----

void TF_Preview::Estrutura1Click() {
    if (!Estrutura1->isEnabled()) return;
    // isHidden tells whether the dock itself was closed, regardless of whether its window is in
    // view, so the toggle does not depend on the window's state.
    DockEstrutura->setVisible(DockEstrutura->isHidden());
    // Reached from the menu as well as from the button. The button flips itself when clicked, the
    // menu does not flip it; setting it from the dock's state is right in both cases.
    B_Estrutura->setChecked(!DockEstrutura->isHidden());
    if (!DockEstrutura->isHidden()) {
        // ppViewer1Progress leaves a hidden outline alone, so the entries that came in meanwhile
        // are fetched now.
        ModeloEstrutura->sync();
        TreeEstrutura->setFocus(Qt::ShortcutFocusReason);
    }
}

void TF_Preview::TreeEstruturaClick(const QModelIndex& index) {
    const int entry = ModeloEstrutura->entryOf(index);
    const report::Outline& outline = ppViewer1->outline();
    // Covers an index that stands for no entry, and an entry beyond the end of the outline the
    // viewer holds now.
    if (entry < 0 || entry >= outline.size()) return;
    const report::Outline::Entry& e = outline.entry(entry);
    ppViewer1->gotoPosition(e.page, e.top);
}

// ---- Drill-down ----

void TF_Preview::ppViewer1DblClick(int pageNo, QPointF mm) {
    if (!onDrillDown) return;
    // Needs no check of its own: a spot that belongs to no outline line is expected as a negative
    // entry, which drillDown ignores.
    drillDown(ppViewer1->outline().entryAtFooter(pageNo, mm.y()));
}

void TF_Preview::Detalhar1Click() {
    // The line chosen in the outline, by the keyboard as by a double click on it in the page.
    if (!onDrillDown) return;
    const int entry = ModeloEstrutura->entryOf(TreeEstrutura->currentIndex());
    const report::Outline& outline = ppViewer1->outline();
    // A footerPage of 0 means that no page is recorded for the line's footer. Such a line is
    // refused, which matches the double click, where the line is found by its footer.
    if (entry < 0 || entry >= outline.size() || outline.entry(entry).footerPage == 0) return;
    drillDown(entry);
}

// Collects the path from the outermost group down to the chosen line and passes it on as two lists
// of equal length. onDrillDown must not be empty, as calling an empty std::function throws; both
// callers test it first.
void TF_Preview::drillDown(int entry) {
    const report::Outline& outline = ppViewer1->outline();
    if (entry < 0 || entry >= outline.size()) return;
    QStringList keys, titles;
    // Climbs through the parents until a negative one, prepending each. For entry 7 with parent 3,
    // whose parent is 0 at the top, the keys come out as those of 0, 3, 7.
    for (int e = entry; e >= 0; e = outline.entry(e).parent) {
        keys.prepend(outline.key(e).toString());
        titles.prepend(outline.title(e).toString());
    }
    // What the line stands for is copied: the drill-down may finish the generation, which hands
    // the outline over.
    const auto drill = onDrillDown;
    drill(keys, titles);
}

// ---- Progress and Cancel ----

void TF_Preview::showProgress(bool busy, const QString& text) {
    L_Progresso->setText(text);
    PanelProgresso->setVisible(busy);
}

// Chooses the progress text from the viewer's state, the query before the page count. While an
// export runs and the viewer itself is idle, the panel is left alone, so that the export's own
// text stays until exportAs hides it.
void TF_Preview::ppViewer1Progress() {
    report::Viewer& v = *ppViewer1;
    if (v.isQuerying())
        showProgress(true, DM_TR("TF_Preview", "Consultando o banco de dados...").text());
    else if (v.isGenerating())
        showProgress(true, DM_TR("TF_Preview", "%1 página(s), %2 linha(s) lida(s)")
                               .text()
                               .arg(v.pageCount())
                               .arg(v.rowsRead()));
    else if (!exporting_)
        showProgress(false, QString());
    // The outline grows with the pages, so it is brought up to date here as long as its dock is
    // open.
    if (!DockEstrutura->isHidden()) ModeloEstrutura->sync();
}

// The wait handler of the viewer, and of the pipeline during an export. One call refreshes the
// progress and then handles events for a moment, which is what lets Cancel and Esc take effect
// while a query blocks the code that called it.
void TF_Preview::ppViewer1Waiting() {
    // Handling events below can lead back here; the nested call returns at once instead of
    // installing a second gate.
    if (waiting_) return;
    // Raised before events are handled, since closeEvent, B_ResumoClick and exportAs read it to
    // refuse work while the query runs.
    const Raised waiting(waiting_);
    ppViewer1Progress();
    // Only the Cancel answers meanwhile; the window stays drawn.
    const BusyGate gate(this, B_Cancelar, [this] { B_CancelarClick(); });
    core::holdForTest("querying");  // a test acts here: the query running, only Cancel answering
    // Returns when no events are left or after about 25 ms, so the query is soon looked at again.
    // The gate is removed first on leaving, then the flag is lowered.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 25);
}

void TF_Preview::B_CancelarClick() {
    if (exporting_) {
        // Lets exportAs tell a cancelled export from a failed one when the exception arrives. The
        // report may have no pipeline, and then the flag is the only thing set.
        exportCancelled_ = true;
        if (report::Report* r = ppViewer1->report())
            if (report::DataPipeline* p = r->pipeline()) p->cancel();
        return;
    }
    ppViewer1->cancelGeneration();
}

// ---- Export ----

QString TF_Preview::askFileName(const QString& filter, const QString& suffix) {
    // Asks where to save and returns an empty string when the user cancels, chooses nothing or
    // declines to replace a file. Callers take an empty name as the end of the export.
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    // The module's own dialog, shown through the modal runner; replacing a file is asked below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposedFileName() + QLatin1Char('.') + suffix);
    if (ui::modalRunner().run(dialog) != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return {};
    QString file = files.first();
    // The default suffix of the dialog is not enough: Qt adds it only to a name without a suffix,
    // and "maio.01" already looks as if it had one. Here it becomes "maio.01.pdf", while
    // "maio.PDF" is kept as it is.
    if (!file.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) file += QLatin1Char('.') + suffix;
    // Asked after the suffix was added, so that the question is about the file that will be
    // written.
    if (!TF_Print_Form5::PodeSobrescrever(file)) return {};
    return file;
}

// Starts from NomeArquivo or, when that is empty, from the report's title, and reduces it to a
// plain file name without a suffix. A title such as "Razão: 01/02 - Geral" becomes
// "Razão__01_02_-_Geral" and, with doubled underscores folded, "Razão_01_02_-_Geral".
QString TF_Preview::proposedFileName() const {
    QString name = NomeArquivo;
    if (name.isEmpty())
        if (const report::Report* r = ppViewer1->report()) name = r->properties().title;
    // What a file name may hold on every system: letters, digits, '-', '_' and '.'; spaces and the
    // rest become '_'.
    QString out;
    // Accented letters count as letters and stay. The loops below repeat until nothing changes,
    // because one replace pass turns four underscores into two, not one. A leading dot goes too,
    // as it would make a hidden file on Unix systems.
    for (const QChar c : name.simplified()) out += c.isLetterOrNumber() || c == u'-' || c == u'.' ? c : u'_';
    while (out.contains(QStringLiteral("__"))) out.replace(QStringLiteral("__"), QStringLiteral("_"));
    while (out.startsWith(u'_') || out.startsWith(u'.')) out.remove(0, 1);
    while (out.endsWith(u'_') || out.endsWith(u'.')) out.chop(1);
    // Reached with an empty result when there was no name at all, or one made up of nothing but
    // replaced characters and dots.
    return out.isEmpty() ? DM_TR("TF_Preview", "relatorio").text() : out;
}

void TF_Preview::ExportarPDF1Click() {
    exportAs(Export::Pdf);
}
void TF_Preview::ExportarPlanilha1Click() {
    exportAs(Export::Sheet);
}
void TF_Preview::ExportarCSV1Click() {
    exportAs(Export::Csv);
}

// Runs one export from the file question to the closing message. Cancelling the question or the
// generation ends it without a file; an error of the export itself is thrown on to the guard
// around the menu handler.
void TF_Preview::exportAs(Export format) {
    report::Report* r = ppViewer1->report();
    // An export started during a query or another export would need the same connection, so it is
    // dropped.
    if (!r || waiting_ || exporting_) return;
    QString file;
    switch (format) {
        case Export::Pdf:
            file = askFileName(DM_TR("TF_Preview", "Documentos PDF (*.pdf)").text(), QStringLiteral("pdf"));
            break;
        case Export::Sheet:
            if (r->sheetLayout().isEmpty()) return;
            file = askFileName(DM_TR("TF_Preview", "Planilhas (*.xlsx)").text(), QStringLiteral("xlsx"));
            break;
        case Export::Csv:
            if (!r->pipeline()) return;
            file = askFileName(DM_TR("TF_Preview", "Arquivos CSV (*.csv)").text(), QStringLiteral("csv"));
            break;
    }
    if (file.isEmpty()) return;
    // The PDF is the pages the preview generated, so it waits for the last one; the spreadsheet and
    // the CSV read the rows again, in a query of their own that may run only once the preview's has
    // ended: one query at a time uses the connection. (A second filling of the report would not
    // disturb the preview's: each keeps its own sums and state.)
    if (!Executed) NumEdit1Enter();
    // Returns with the last page made, or early if the user cancelled, which the next line tests.
    // Without that test a PDF of a cancelled generation would hold just part of the report.
    ppViewer1->finishGeneration();
    if (ppViewer1->wasCancelled()) return;

    // Raised before the wait handler can run: it makes Cancel act on the export, keeps the
    // export's progress text and stops a second export.
    const Raised exporting(exporting_);
    // Clears what an earlier cancelled export left behind; otherwise a real error in this one
    // would be reported as a cancellation.
    exportCancelled_ = false;
    report::DataPipeline* pipeline = r->pipeline();
    // Takes the wait handler off the pipeline on every way out, exceptions included. The handler
    // captures this window, while the pipeline belongs to the report, which may outlive it. A null
    // pipeline is allowed, as a PDF does not need one.
    struct Waiting {
        report::DataPipeline* p;
        ~Waiting() {
            if (p) p->setWaitHandler(nullptr);
        }
    } waiting{pipeline};
    if (pipeline) pipeline->setWaitHandler([this] { ppViewer1Waiting(); });
    showProgress(true, DM_TR("TF_Preview", "Exportando %1 ...").text().arg(file));
    try {
        switch (format) {
            case Export::Pdf:
                ppViewer1->writePdf(file);  // the pages as they are shown, bookmarks included
                break;
            case Export::Sheet:
                report::writeSheet(*r, file);
                break;
            case Export::Csv:
                // Opened outside the inner try: if opening fails there is nothing to close, and
                // the exception goes straight to the outer handler.
                pipeline->open();
                try {
                    report::writeCsv(*pipeline, file);
                } catch (...) {
                    // The query is closed before the exception goes on, so that the connection is
                    // free again for the next one. catch (...) makes this hold for errors of other
                    // types as well.
                    pipeline->close();
                    throw;
                }
                pipeline->close();
                break;
        }
    } catch (const core::Exception&) {
        showProgress(false, QString());
        // Cancelling makes the pipeline stop by way of an exception, so with the flag set this is
        // the user's wish and gets a line in the status bar instead of an error message.
        if (exportCancelled_) {
            L_Status->setText(DM_TR("TF_Preview", "Exportação cancelada.").text());
            return;
        }
        throw;
    }
    // The panel is hidden before the message box opens, so that it does not show an export in
    // progress while the message says it has ended.
    showProgress(false, QString());
    ui::dialogs().message(kExportado.text(), ui::MsgType::Information, ui::mbOK);
}
