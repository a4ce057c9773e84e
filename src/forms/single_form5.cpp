#include "forms/single_form5.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include "forms/keyboard.h"
#include "forms/toolbar.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    // Resizable, with the system menu and the minimise icon.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(398, 210);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    keyRule_ = new forms::EnterKeyRule(this);
    forms::keepEscapeForOpenLists();

    B_Sair = forms::addCommandButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                     QStringLiteral("Fechar a tela"));
    connect(B_Sair, &QToolButton::clicked, this,
            [this] { ui::app().guard(B_Sair, [this] { B_SairClick(B_Sair); }); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new QAction(QStringLiteral("&Sair"), this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addAction(Sair1);
    ui::bindText(B_Sair, "text", DM_TR("TF_Single_Form5", "&Sair"));
    ui::bindText(B_Sair, "toolTip", DM_TR("TF_Single_Form5", "Fechar a tela"));
    ui::bindText(Sair1, "text", DM_TR("TF_Single_Form5", "&Sair"));
    connect(Sair1, &QAction::triggered, this,
            [this] { ui::app().guard(Sair1, [this] { Sair1Click(Sair1); }); });
    // The window's popup menu: its items, shortcuts included, belong to the window.
    addAction(Sair1);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::completeCreation() {
    if (created_) return;
    created_ = true;
    FormCreate();
}

void TF_Single_Form5::FormCreate() {}

void TF_Single_Form5::FormShow() {}

void TF_Single_Form5::B_SairClick(QObject*) {
    close();
}

void TF_Single_Form5::Sair1Click(QObject*) {
    B_Sair->click();
}

void TF_Single_Form5::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    if (event->spontaneous()) return;
    ui::app().guard(this, [this] {
        completeCreation();
        FormShow();
    });
}

void TF_Single_Form5::keyPressEvent(QKeyEvent* event) {
    // Esc that no control took closes through B_Sair, as its popup item does; never by a bare reject.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Sair1->trigger();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}
