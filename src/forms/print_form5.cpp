#include "forms/print_form5.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/active_control.h"
#include "forms/f_preview.h"
#include "forms/keyboard.h"
#include "forms/placement.h"
#include "forms/toolbar.h"
#include "forms/translation_holder.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_font.h"

namespace {
constexpr int kToolBarHeight = 37;
}

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Relatorio"));
    // Fixed single border with only the system menu.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(481, 199);
    ui::useWindowFont(this);
    keyRule_ = new forms::EnterKeyRule(this);
    forms::keepEscapeForOpenLists();

    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(kToolBarHeight);
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    auto* panelLayout = new QHBoxLayout(Panel_ToolBar);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = forms::createToolBar(Panel_ToolBar, QStringLiteral("ToolBar1"), kToolBarHeight);
    panelLayout->addWidget(ToolBar1);

    B_Visualiza =
        forms::addCommandButton(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = forms::addCommandButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                        QStringLiteral("Imprimir o relatório"));
    B_Exportar = forms::addCommandButton(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                         QString());
    B_Envia = forms::addCommandButton(ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                      QStringLiteral("Enviar E-mail"));
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);
    B_Sair = forms::addCommandButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                     QStringLiteral("Fechar a janela"));
    forms::addDivider(ToolBar1, QStringLiteral("Divider1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addStretch(1);

    B_VisualizaOnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_ImprimeOnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    connect(B_Visualiza, &QToolButton::clicked, this, [this] {
        ui::app().guard(B_Visualiza, [this] {
            completeCreation();
            if (B_VisualizaOnClick) B_VisualizaOnClick(B_Visualiza);
        });
    });
    connect(B_Imprime, &QToolButton::clicked, this, [this] {
        ui::app().guard(B_Imprime, [this] {
            completeCreation();
            if (B_ImprimeOnClick) B_ImprimeOnClick(B_Imprime);
        });
    });
    connect(B_Sair, &QToolButton::clicked, this,
            [this] { ui::app().guard(B_Sair, [this] { B_SairClick(B_Sair); }); });

    siLang_F_Print_Form5 = new forms::TranslationHolder(this, QStringLiteral("siLang_F_Print_Form5"));
    fillTranslations();
}

TF_Print_Form5::~TF_Print_Form5() {
    delete printDialog_;
    delete printer_;
}

void TF_Print_Form5::fillTranslations() {
    // The window's texts in the session's language; the catalogues carry the Spanish and English.
    forms::TranslationHolder& t = *siLang_F_Print_Form5;
    t.add(QString(), DM_TR("TF_Print_Form5", "Relatorio"));
    t.add(QStringLiteral("B_Visualiza"), DM_TR("TF_Print_Form5", "&Visualiza"),
          DM_TR("TF_Print_Form5", "Exibir o relatório em vídeo"));
    t.add(QStringLiteral("B_Imprime"), DM_TR("TF_Print_Form5", "&Imprime"),
          DM_TR("TF_Print_Form5", "Imprimir o relatório"));
    t.add(QStringLiteral("B_Exportar"), DM_TR("TF_Print_Form5", "E&xportar"));
    t.add(QStringLiteral("B_Envia"), DM_TR("TF_Print_Form5", "&Envia"),
          DM_TR("TF_Print_Form5", "Enviar E-mail"));
    t.add(QStringLiteral("B_Sair"), DM_TR("TF_Print_Form5", "&Sair"),
          DM_TR("TF_Print_Form5", "Fechar a janela"));
}

void TF_Print_Form5::completeCreation() {
    if (created_) return;
    created_ = true;
    FormCreate();
}

void TF_Print_Form5::FormCreate() {
    // The handlers bound now are the descendant's: the guard goes in front of them.
    EventoVisualizaFilho = B_VisualizaOnClick;
    EventoImprimeFilho = B_ImprimeOnClick;
    B_VisualizaOnClick = [this](QObject* sender) { B_VisualizaClickProtegido(sender); };
    B_ImprimeOnClick = [this](QObject* sender) { B_ImprimeClickProtegido(sender); };
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_VisualizaClickProtegido(QObject* Sender) {
    runGuarded(EventoVisualizaFilho, Sender);
}

void TF_Print_Form5::B_ImprimeClickProtegido(QObject* Sender) {
    runGuarded(EventoImprimeFilho, Sender);
}

void TF_Print_Form5::runGuarded(const NotifyEvent& handler, QObject* sender) {
    // The field being edited is validated before its value is used; its failure was shown.
    if (!forms::clearActiveControl(this)) return;
    // A command arriving while one runs (through message processing inside it) is ignored.
    if (BotaoClicado) return;
    BotaoClicado = true;
    QPointer<TF_Print_Form5> self(this);
    const NotifyEvent run = handler;  // the handler may rebind the buttons while it runs
    try {
        // The previews left open read their rows to the end first: one query at a time.
        TF_Preview::finishGenerations();
        if (run) run(sender);
    } catch (...) {
        if (self) BotaoClicado = false;
        throw;
    }
    if (self) BotaoClicado = false;
}

void TF_Print_Form5::Preview(QObject*, report::Report& Report) {
    // A window of the report window's own: where the host shows that one modally, the preview (not
    // modal itself) still takes its input.
    F_Preview = new TF_Preview(this);
    QPointer<TF_Preview> preview(F_Preview);
    try {
        PreparePreview(*preview);
        preview->Execute(Report);
    } catch (...) {
        if (preview) preview->deleteLater();
        throw;
    }
    if (preview) preview->deleteLater();
}

void TF_Print_Form5::PreparePreview(TF_Preview&) {}

void TF_Print_Form5::B_SairClick(QObject*) {
    close();
}

QPrintDialog* TF_Print_Form5::PrintDialog1() {
    if (!printDialog_) {
        printer_ = new QPrinter();
        printDialog_ = new QPrintDialog(printer_, this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
        printDialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return printDialog_;
}

void TF_Print_Form5::B_ConfiguraClick(QObject*) {
    ui::modalRunner().run(*PrintDialog1());
}

void TF_Print_Form5::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        forms::placeNewWindow(this);  // a second window of the kind beside the first
    }
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    ui::app().guard(this, [this] {
        completeCreation();
        FormShow(this);
    });
}

void TF_Print_Form5::keyPressEvent(QKeyEvent* event) {
    // Esc does not close a report window: it has no cancelling command.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
