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

namespace {
struct CloseAtEnd {
    db::Query* query;
    ~CloseAtEnd() { query->close(); }
};
}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TPesquisaForm(QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("&Pesquisar"), parent) {
    resize(705, 440);

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")});
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);

    searchBarLayout()->addWidget(ComboBox1);
    searchBarLayout()->addWidget(ComboBox2);
    searchBarLayout()->addWidget(Word_Search, 1);
    auto* modes = new QVBoxLayout;
    modes->setSpacing(0);
    modes->addWidget(RadioMaiuscula);
    modes->addWidget(RadioMinuscula);
    modes->addWidget(RadioIdentico);
    searchBarLayout()->addLayout(modes);
    searchBarLayout()->addWidget(B_Pesquisa);

    Localizar1 = PopupMenu2->addAction(QStringLiteral("&Localizar"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    popupKeys()->assign(Panel1, PopupMenu2);

    connect(B_Pesquisa, &QPushButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Pesquisar1Click);
    connect(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Localizar1Click);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TF_PesquisaGlobal2::DBGrid1TitleClick);
    connect(Query, &db::Query::opened, DBGrid1, &QTableView::resizeColumnsToContents);
}

core::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style) {
    CloseAtEnd closeAtEnd{Query};
    search::writeFrame(*Query, SQL, QString());
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        ComboBox1->clear();
        for (int i = 0; i < Query->fieldCount(); ++i) ComboBox1->addItem(Query->field(i).name());
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    const int result = ui::modalRunner().run(*this);
    return result == ui::mrOk ? currentValue(ResultField) : core::Variant::null();
}

void TF_PesquisaGlobal2::FormShow() {
    centreOnScreen();
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::Pesquisa() {
    search::WaitCursor wait;
    search::CaseMode mode = search::CaseMode::Maiusculas;
    if (RadioMinuscula->isChecked()) mode = search::CaseMode::Minusculas;
    if (RadioIdentico->isChecked()) mode = search::CaseMode::Identico;
    search::replaceWhere(*Query, ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(),
                         mode);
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
    ui::app().guard(this, [this, column] {
        search::WaitCursor wait;
        search::replaceOrderBy(*Query, DataSource1->fieldName(column));
        Query->open();
    });
}
