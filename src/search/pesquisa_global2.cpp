/*
 * Shows the rows of a SELECT passed by the caller and lets the user narrow them by a condition on
 * one field. Open writes and opens the query before the dialog runs, so the rows are there when
 * the window appears. Each search then rewrites the condition and opens the query again, and the
 * dialog stays up whatever number of rows it finds.
 */
#include "search/pesquisa_global2.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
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

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

// The order of the operators is what DefaultOperator counts in Open: 1 is Contendo, 4 is "=" and 9
// is "<>". Moving an entry changes what the callers' numbers select.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TPesquisaCampoForm(
          QStringLiteral("F_PesquisaGlobal2"), DM_TR("TF_PesquisaGlobal2", "&Pesquisar"),
          {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")},
          DM_TR("TF_PesquisaGlobal2", "&Localizar"), parent) {
    resize(705, 440);

    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);

    searchBarLayout()->addWidget(ComboBox1);
    searchBarLayout()->addWidget(ComboBox2);
    searchBarLayout()->addWidget(Word_Search, 1);
    searchBarLayout()->addLayout(newCaseModes());
    searchBarLayout()->addWidget(B_Pesquisa);
    popupKeys()->assign(Panel1, PopupMenu2);
    ui::bindText(B_Pesquisa, "text", DM_TR("TF_PesquisaGlobal2", "&Pesquisar"));

    connect(B_Pesquisa, &QPushButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Pesquisar1Click);
    connect(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Localizar1Click);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TF_PesquisaGlobal2::DBGrid1TitleClick);
    connect(Query, &db::Query::opened, DBGrid1, &QTableView::resizeColumnsToContents);
}

core::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style) {
    const db::CloseAtEnd closeAtEnd{Query};
    search::writeFrame(*Query, SQL, QString());
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        // The list is filled before an entry is chosen, as an index needs an item to select.
        // DefaultField 1 selects index 0, and 0 gives -1, which leaves no field selected.
        fillFieldList();
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    const int result = ui::modalRunner().run(*this);
    return result == ui::mrOk ? currentValue(ResultField) : core::Variant::null();
}

void TF_PesquisaGlobal2::FormShow() {
    centreOnScreen();
    // isVisibleTo ignores whether the dialog itself is already on screen, so it tells only whether
    // the search bar was hidden by Open. In that case the grid takes the focus.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::Pesquisa() {
    // Lasts to the end of the method, so it spans both the rewriting and the opening, even when
    // one of them throws.
    search::WaitCursor wait;
    writeCondition();
    Query->open();
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    ui::app().guard(this, [this] { Pesquisa(); });
}

void TF_PesquisaGlobal2::Pesquisar1Click() {
    ui::app().guard(this, [this] { Pesquisa(); });
}

void TF_PesquisaGlobal2::Localizar1Click() {
    ui::app().guard(this, [this] {
        Pesquisa();
        DBGrid1->setFocus();
    });
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column) {
    ui::app().guard(this, [this, column] { sortByTitle(column); });
}
