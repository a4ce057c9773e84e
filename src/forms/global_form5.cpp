#include "forms/global_form5.h"

#include <QFrame>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "forms/placement.h"
#include "forms/toolbar.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/window_font.h"

namespace {
constexpr int kPanelHeight = 37;
constexpr int kTopStripHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelHeight = 3;

// The toolbar panel keeps its pieces at their designed places across its whole width: the strip
// at the top, the toolbar under it, the bevel along the bottom edge.
class ToolBarPanel : public QFrame {
  public:
    using QFrame::QFrame;
    QWidget* strip = nullptr;
    QWidget* toolBar = nullptr;
    QWidget* bevel = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        const int w = event->size().width();
        strip->setGeometry(0, 0, w, kTopStripHeight);
        toolBar->setGeometry(0, kTopStripHeight, w, kToolBarHeight);
        bevel->setGeometry(0, kPanelHeight - kBevelHeight, w, kBevelHeight);
    }
};

void paintWhite(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
}
}  // namespace

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent) {
    ui::bindText(this, "windowTitle", DM_TR("TF_Global_Form5", "<Inserir um Título>"));
    ui::useWindowFont(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(398, 210);

    auto* panel = new ToolBarPanel(this);
    Panel_ToolBar = panel;
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(kPanelHeight);
    paintWhite(Panel_ToolBar);

    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    paintWhite(Panel_TopToolBar);
    ToolBar1 = forms::createToolBar(Panel_ToolBar, QStringLiteral("ToolBar1"), kToolBarHeight);
    Panel_Separator_1 = new QFrame(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(1);
    static_cast<QBoxLayout*>(ToolBar1->layout())->insertWidget(0, Panel_Separator_1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    panel->strip = Panel_TopToolBar;
    panel->toolBar = ToolBar1;
    panel->bevel = Bevel_Panel;

    formLayout_ = new QVBoxLayout(this);
    formLayout_->setContentsMargins(0, 0, 0, 0);
    formLayout_->setSpacing(0);
    formLayout_->addWidget(Panel_ToolBar);
}

TF_Global_Form5::~TF_Global_Form5() = default;

void TF_Global_Form5::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        forms::centerOnScreen(this);
    }
    QDialog::showEvent(event);
}
