/*
 * Runs a modal search over a query whose SQL the caller has already written, and hands back one
 * value of the chosen row. Open starts the dialog, FormShow binds the pattern and opens the query,
 * and each later search goes through Pesquisa, which binds the pattern again before reopening.
 * ResultField and WordSearch have to be set before Open, since both are read during the run. On OK
 * the row's values are copied to Results, which GetResults serves until the next Open clears them.
 */
#include "search/pesquisa_global.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal.h"
#include "platform/ui/query_model.h"
#include "search/query_frame.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : TPesquisaForm(QStringLiteral("F_PesquisaGlobal"), DM_TR("TF_PesquisaGlobal", "&Pesquisar"), parent) {
    resize(426, 336);

    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Radio buttons under one parent exclude each other, so exactly one mode is on and
    // SetWordSearch needs no case for none.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // A push button in a QDialog is an auto-default one otherwise and would take the Return key.
    B_Pesquisa->setAutoDefault(false);

    auto* text = new QVBoxLayout;
    text->addWidget(Word_Search);
    text->addWidget(Label1);
    searchBarLayout()->addLayout(text, 1);
    auto* modes = new QVBoxLayout;
    modes->setSpacing(0);
    modes->addWidget(RadioButton1);
    modes->addWidget(RadioButton2);
    modes->addWidget(RadioButton3);
    searchBarLayout()->addLayout(modes);
    searchBarLayout()->addWidget(B_Pesquisa, 0, Qt::AlignTop);

    Pesquisar2 = PopupMenu2->addAction(QStringLiteral("&Localizar"));
    Pesquisar2->setObjectName(QStringLiteral("Pesquisar2"));
    Pesquisar2->setShortcut(QKeySequence(Qt::Key_Return));
    // Return fires this action only while a widget the action belongs to has the focus, so the key
    // keeps its own meaning elsewhere in the window.
    Pesquisar2->setShortcutContext(Qt::WidgetShortcut);
    popupKeys()->assign(Panel1, PopupMenu2);
    ui::bindText(Label1, "text", DM_TR("TF_PesquisaGlobal", "Modo de Pesquisa:"));
    ui::bindText(RadioButton1, "text", DM_TR("TF_PesquisaGlobal", "Conteúdo"));
    ui::bindText(RadioButton2, "text", DM_TR("TF_PesquisaGlobal", "Iniciado por"));
    ui::bindText(RadioButton3, "text", DM_TR("TF_PesquisaGlobal", "Finalizado por"));
    ui::bindText(B_Pesquisa, "text", DM_TR("TF_PesquisaGlobal", "&Pesquisar"));
    ui::bindText(Pesquisar2, "text", DM_TR("TF_PesquisaGlobal", "&Localizar"));

    connect(B_Pesquisa, &QPushButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
    connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal::Pesquisar1Click);
    connect(Pesquisar2, &QAction::triggered, this, &TF_PesquisaGlobal::Pesquisar2Click);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TF_PesquisaGlobal::DBGrid1TitleClick);
    // Every search reopens the query, so the widths are fitted anew to each set of rows.
    connect(Query, &db::Query::opened, DBGrid1, &QTableView::resizeColumnsToContents);
}

core::Variant TF_PesquisaGlobal::Open() {
    const db::CloseAtEnd closeAtEnd{Query};
    // Cleared before the run, so after a cancel GetResults gives Null for any index instead of an
    // earlier row.
    Results.clear();
    const int result = ui::modalRunner().run(*this);
    if (result != ui::mrOk) return core::Variant::null();
    const core::Variant value = currentValue(ResultField);
    // Confirming an empty list leaves Results empty. Otherwise field 0 goes to Results[0], which
    // GetResults(1) returns.
    if (Query->isActive() && !Query->isEmpty())
        for (int i = 0; i < Query->fieldCount(); ++i) Results.push_back(Query->field(i).asVariant());
    return value;
}

core::Variant TF_PesquisaGlobal::GetResults(int index) const {
    // With four fields kept, indexes 1 to 4 are valid; 0 and 5 give Null.
    if (index < 1 || index > static_cast<int>(Results.size())) return core::Variant::null();
    return Results[index - 1];
}

void TF_PesquisaGlobal::FormShow() {
    centreOnScreen();
    Word_Search->clear();
    Pesquisar1->setEnabled(WordSearch);
    // Without WordSearch the parameter is not touched, so the caller's SQL need not contain it.
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        // The text was cleared above but the mode stays from the last use: the pattern is "%%" for
        // containing and "%" for the other two.
        SetWordSearch();
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    Query->close();
    Query->open();
}

// For the text " ana " the pattern is "%ANA%", "ANA%" or "%ANA", by mode. As the text is put in
// upper case, the caller's SQL has to compare it with upper-case values.
void TF_PesquisaGlobal::SetWordSearch() {
    const QString text = search::trimText(Word_Search->text()).toUpper();
    QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    if (RadioButton2->isChecked()) pattern = text + QLatin1Char('%');
    if (RadioButton3->isChecked()) pattern = QLatin1Char('%') + text;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::Pesquisa() {
    SetWordSearch();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    ui::app().guard(this, [this] { Pesquisa(); });
}

void TF_PesquisaGlobal::Pesquisar1Click() {
    ui::app().guard(this, [this] { Pesquisa(); });
}

// The focus moves only after the search has succeeded; an exception in Pesquisa leaves it where it
// was.
void TF_PesquisaGlobal::Pesquisar2Click() {
    ui::app().guard(this, [this] {
        Pesquisa();
        DBGrid1->setFocus();
    });
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
    ui::app().guard(this, [this, column] { OrdenaPorTitulo(DBGrid1, column); });
}
