/*
 * Lets the user pick a row from a caller's SELECT, searching by field, operator and text. Open
 * opens the query, prepares the field list and leaves the mode in Tag for FormShow; each search
 * goes through Localiza, which rewrites the condition, reopens the query and confirms a lone
 * match. Whenever the query opens, QueryAfterOpen fits the columns and hides the ROWID one, which
 * is also kept out of the field list.
 */
#include "search/pesquisa_global5.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal.h"
#include "platform/ui/query_model.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

bool isRowId(const QString& fieldName) {
    return fieldName.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// DefaultOperator counts this order, which differs from that of TF_PesquisaGlobal2: here 1 is
// Iniciado and 3 is Contendo, there 1 is Contendo.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TPesquisaCampoForm(
          QStringLiteral("F_PesquisaGlobal5"), DM_TR("TF_PesquisaGlobal5", "&Localizar"),
          {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")},
          DM_TR("TF_PesquisaGlobal5", "Localizar"), parent) {
    resize(540, 438);

    addToToolBar(newDivider());
    B_Localiza = newToolButton("B_Localiza", "&Localizar");
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // The search text starts empty; Word_SearchChange enables the button once there is some.
    B_Localiza->setEnabled(false);
    ui::bindText(B_Localiza, "text", DM_TR("TF_PesquisaGlobal5", "&Localizar"));
    ui::bindText(B_Localiza, "toolTip", DM_TR("TF_PesquisaGlobal5", "Localiza um registro"));

    auto* fields = new QVBoxLayout;
    fields->addWidget(ComboBox1);
    fields->addWidget(ComboBox2);
    searchBarLayout()->addLayout(fields);
    searchBarLayout()->addWidget(Word_Search, 1, Qt::AlignTop);
    searchBarLayout()->addLayout(newCaseModes());
    // The text comes first in the tab order, although the two lists stand before it in the layout.
    setTabOrder(Word_Search, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    popupKeys()->assign(Word_Search, PopupMenu2);

    connect(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Pesquisar1Click);
    connect(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Localizar1Click);
    connect(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal5::Word_SearchChange);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TF_PesquisaGlobal5::DBGrid1TitleClick);
    // After the model has taken the new columns.
    connect(Query, &db::Query::opened, this, &TF_PesquisaGlobal5::QueryAfterOpen);
}

core::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style, const QString& OrderField) {
    const db::CloseAtEnd closeAtEnd{Query};
    search::writeFrame(*Query, SQL, OrderField);
    // The opened signal runs QueryAfterOpen here, so the columns are ready before the window
    // shows.
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        fillFieldList();
        int rowId = -1;
        for (int i = 0; i < ComboBox1->count(); ++i)
            if (isRowId(ComboBox1->itemData(i).toString())) rowId = i;
        // DefaultField counts the ROWID column, which the list then leaves out.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // Removed only after the selection. With CODE, ROWID, NAME and DefaultField 3, index 2
        // (NAME) is selected; taking out index 1 moves NAME to index 1 and it stays the current
        // one.
        if (rowId >= 0) ComboBox1->removeItem(rowId);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        // FormShow does not receive Style, so the mode reaches it through Tag.
        Tag = 1;
    } else {
        Tag = 0;
    }

    const int result = ui::modalRunner().run(*this);
    return result == ui::mrOk ? currentValue(ResultField) : core::Variant::null();
}

// The text of the previous call is kept but selected, so typing replaces it.
void TF_PesquisaGlobal5::FormShow() {
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
        // The line edit may still hold a queued change of its own that drops the selection: select
        // again once the events pending at showing have run.
        QMetaObject::invokeMethod(Word_Search, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    DBGrid1->resizeColumnsToContents();
    // The flag is set for every column, not just for ROWID, so a column hidden for an earlier
    // query shows again when another field takes its place.
    for (int i = 0; i < DataSource1->columnCount(); ++i)
        DBGrid1->setColumnHidden(i, isRowId(DataSource1->fieldName(i)));
}

void TF_PesquisaGlobal5::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

// confirmSingleMatch has to come after the opening, since it judges the rows just found.
void TF_PesquisaGlobal5::Localiza() {
    search::WaitCursor wait;
    writeCondition();
    Query->open();
    confirmSingleMatch();
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    ui::app().guard(this, [this] { Localiza(); });
}

void TF_PesquisaGlobal5::Pesquisar1Click() {
    ui::app().guard(this, [this] { Localiza(); });
}

// The focus call is reached only when Localiza returns normally, not when it ends the command with
// its silent abort.
void TF_PesquisaGlobal5::Localizar1Click() {
    ui::app().guard(this, [this] {
        Localiza();
        DBGrid1->setFocus();
    });
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
    ui::app().guard(this, [this, column] { sortByTitle(column); });
}
