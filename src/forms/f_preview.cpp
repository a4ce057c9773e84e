#include "forms/f_preview.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "forms/controls/numedit.h"
#include "forms/keyboard.h"
#include "forms/placement.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_font.h"

TF_Preview* F_Preview = nullptr;

namespace {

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
const ZoomItem kZoomItems[] = {{DM_TR("TF_Preview", "Largura da Página"), 0},
                               {DM_TR("TF_Preview", "Página Inteira"), 0},
                               {DM_TR("TF_Preview", "Tamanho Normal"), 100},
                               {DM_TR("TF_Preview", "10%"), 10},
                               {DM_TR("TF_Preview", "25%"), 25},
                               {DM_TR("TF_Preview", "50%"), 50},
                               {DM_TR("TF_Preview", "75%"), 75},
                               {DM_TR("TF_Preview", "100%"), 100},
                               {DM_TR("TF_Preview", "150%"), 150}};

}  // namespace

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
    ui::onLanguageChange(ComboBox1, [this] {
        for (int i = 0; i < ComboBox1->count(); ++i) ComboBox1->setItemText(i, kZoomItems[i].text.text());
    });
    zoom->addWidget(ComboBox1);
    bar->addWidget(GroupBox2);
    bar->addStretch(1);
    layout->addWidget(ToolBar1);

    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setFocusPolicy(Qt::ClickFocus);
    ppViewer1->setZoomSetting(report::Viewer::ZoomSetting::PageWidth);
    layout->addWidget(ppViewer1, 1);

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
    };
    for (const auto& [target, text] : texts) ui::bindText(target, text.first, text.second);

    auto guarded = [this](void (TF_Preview::*handler)()) {
        return [this, handler] { ui::app().guard(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(B_Sair, &QToolButton::clicked, this, guarded(&TF_Preview::B_SairClick));
    connect(Sair1, &QAction::triggered, this, guarded(&TF_Preview::B_SairClick));
    connect(B_Imprime, &QToolButton::clicked, this, guarded(&TF_Preview::B_ImprimeClick));
    connect(Imprime1, &QAction::triggered, this, guarded(&TF_Preview::B_ImprimeClick));
    connect(Irparapgina1, &QAction::triggered, this, guarded(&TF_Preview::Irparapgina1Click));
    connect(Zoom1, &QAction::triggered, this, guarded(&TF_Preview::Zoom1Click));
    connect(SpeedButton3, &QToolButton::clicked, this, guarded(&TF_Preview::SpeedButton3Click));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded(&TF_Preview::SpeedButton4Click));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded(&TF_Preview::SpeedButton5Click));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded(&TF_Preview::SpeedButton6Click));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, guarded(&TF_Preview::ComboBox1Change));
    NumEdit1->onEnter = [this](TNumEdit*) { NumEdit1Enter(); };
    NumEdit1->onExit = [this](TNumEdit*) { NumEdit1Exit(); };
    NumEdit1->onKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        ui::app().guard(this, [&] { NumEdit1KeyDown(key, shift); });
    };
    NumEdit1->installEventFilter(this);
    ppViewer1->onPageChange = [this] { ppViewer1PageChange(); };
    ppViewer1->onStatusChange = [this] { ppViewer1StatusChange(); };
    F_Preview = this;
}

TF_Preview::~TF_Preview() {
    ppViewer1->onPageChange = nullptr;
    ppViewer1->onStatusChange = nullptr;
    ppViewer1->setReport(nullptr);
    if (F_Preview == this) F_Preview = nullptr;
}

int TF_Preview::Execute(report::Report& Report) {
    ppViewer1->setReport(&Report);
    forms::centerOnScreen(this);  // where it stands when restored
    setWindowState(windowState() | Qt::WindowMaximized);
    const int result = ui::modalRunner().run(*this);
    ppViewer1->setReport(nullptr);
    return result;
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    ui::app().guard(this, [this] { FormShow(); });
}

void TF_Preview::FormShow() {
    Executed = false;
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(0);  // the viewer's own zoom is already the page width
    // The page-number box is the first control that takes the focus.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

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
    if (!Executed || ppViewer1->pageCount() == 0) return;
    ppViewer1->gotoPage(static_cast<int>(std::llround(NumEdit1->value())));
}

int TF_Preview::bottom() const {
    return std::max(0, ppViewer1->verticalRange() - ppViewer1->visibleHeight());
}

void TF_Preview::NumEdit1KeyDown(int& key, Qt::KeyboardModifiers shift) {
    report::Viewer& v = *ppViewer1;
    const bool ctrlAlone =
        (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (key) {
        case Qt::Key_PageUp:
            if (v.verticalPosition() == 0) {
                if (v.absolutePageNo() > 1) v.priorPage();
                v.setVerticalPosition(bottom());
            } else {
                v.setVerticalPosition(v.verticalPosition() - 10 * v.verticalStep());
            }
            break;
        case Qt::Key_PageDown:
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
    key = 0;
}

void TF_Preview::ppViewer1PageChange() {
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

void TF_Preview::ComboBox1Change() {
    const int i = ComboBox1->currentIndex();
    if (i == 0)
        ppViewer1->setZoomSetting(report::Viewer::ZoomSetting::PageWidth);
    else if (i == 1)
        ppViewer1->setZoomSetting(report::Viewer::ZoomSetting::WholePage);
    else if (i > 1 && i < static_cast<int>(std::size(kZoomItems)))
        ppViewer1->setZoomPercentage(kZoomItems[i].percent);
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
    reject();
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    // The menu's shortcuts win over the edit box's own (Ctrl+Z would otherwise undo in the box).
    if (watched == NumEdit1 && event->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(k->keyCombination());
        for (QAction* a : {Imprime1, Irparapgina1, Zoom1})
            if (a->shortcut() == pressed) return true;
    }
    return QDialog::eventFilter(watched, event);
}
