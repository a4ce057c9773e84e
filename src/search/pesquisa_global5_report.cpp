/*
 * Searches a caller's SELECT and returns the choice as a list of texts, for one row or for several
 * ticked ones, with an optional filter on an active flag. The caller fills parametrosPesquisa,
 * then calls Open, which derives the display state (multi_, activePanel_, shownFields_,
 * fitColumns_), runs the dialog and resets the parameters. Each search in Localiza rebuilds the
 * query from the parameters, adds the conditions and reopens it, and QueryAfterOpen lays out the
 * columns again. Ticks live only in the rows in memory, so a new search starts from the values the
 * SELECT gives.
 */
#include "search/pesquisa_global5_report.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal.h"
#include "platform/ui/query_model.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// The grid holds the check-box column, nine data columns and the active-flag column.
constexpr int kDataColumns = 9;
// Pixels, set again after each opening, because the general resize mode also covers the check
// column.
constexpr int kCheckWidth = 41;
// A lower limit in pixels for the first data column, applied only when the columns are fitted to
// their contents.
constexpr int kFirstDataMinWidth = 50;

// The row is the query's number, not the display row. Column 0 holds the tick only in multiple
// selection; any text but "1", an empty one included, counts as not ticked.
bool isTicked(const ui::QueryModel& model, int row) {
    return model.displayTextAt(row, 0) == QLatin1String("1");
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TPesquisaCampoForm(
          QStringLiteral("F_PesquisaGlobal5Report"), DM_TR("TF_PesquisaGlobal5Report", "&Localizar"),
          {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")},
          DM_TR("TF_PesquisaGlobal5Report", "Localizar"), parent) {
    resize(526, 380);

    addToToolBar(newDivider());
    B_Localiza = newToolButton("B_Localiza", "&Localizar");
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    ui::bindText(B_Localiza, "text", DM_TR("TF_PesquisaGlobal5Report", "&Localizar"));
    ui::bindText(B_Localiza, "toolTip", DM_TR("TF_PesquisaGlobal5Report", "Localiza um registro"));

    // Holds both flag boxes, so Open shows or hides them with a single call.
    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* ativoLayout = new QHBoxLayout(pnlAtivo);
    ativoLayout->setContentsMargins(0, 0, 0, 0);
    ativoLayout->addWidget(chkAtivos);
    ativoLayout->addWidget(chkInativos);

    auto* fields = new QVBoxLayout;
    fields->addWidget(ComboBox1);
    fields->addWidget(ComboBox2);
    searchBarLayout()->addLayout(fields);
    searchBarLayout()->addWidget(Word_Search, 1, Qt::AlignTop);
    QBoxLayout* modes = newCaseModes();
    modes->addWidget(pnlAtivo);
    searchBarLayout()->addLayout(modes);
    setTabOrder(Word_Search, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    popupKeys()->assign(Word_Search, PopupMenu2);

    // A second name for the base form's grid, not another widget: both pointers reach the same
    // view, whose object name is now cxGrid1.
    cxGrid1 = DBGrid1;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A title click orders the shown rows in memory, as the grid's own sort: the ticks, the search
    // and the active-flag condition stay; the result keeps the query's order.
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's indicator; with that at -1 the model keeps
    // the query's order.
    cxGrid1->setSortingEnabled(true);
    // The selected row is white on dark blue, whether the grid has the focus or not.
    QPalette palette = cxGrid1->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1->setPalette(palette);
    // The column is ignored, so a row has one colour throughout. The row passed is the query's
    // number, which rowColour needs to read the flag.
    DataSource1->setForeground([this](int row, int) { return rowColour(row); });

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* multiLayout = new QHBoxLayout(pnlMultiplasSelecao);
    multiLayout->setContentsMargins(2, 2, 2, 2);
    multiLayout->setSpacing(2);
    // Buttons enter the layout in the order of the calls. The hint is read as UTF-8 because
    // "Inverter Seleção" has letters outside ASCII.
    const auto small = [this, multiLayout](const char* name, const char* hint, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(pnlMultiplasSelecao);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        b->setFixedSize(23, 22);
        multiLayout->addWidget(b);
        return b;
    };
    b_SelecionarTodos = small("b_SelecionarTodos", "Selecionar Todos", QStyle::SP_DialogYesButton);
    b_DesmarcarTodos = small("b_DesmarcarTodos", "Desmarcar Todos", QStyle::SP_DialogNoButton);
    b_InverterSelecao = small("b_InverterSelecao", "Inverter Seleção", QStyle::SP_BrowserReload);
    multiLayout->addStretch(1);
    layout()->addWidget(pnlMultiplasSelecao);
    ui::bindText(chkAtivos, "text", DM_TR("TF_PesquisaGlobal5Report", "Ativos"));
    ui::bindText(chkInativos, "text", DM_TR("TF_PesquisaGlobal5Report", "Inativos"));
    ui::bindText(b_SelecionarTodos, "toolTip", DM_TR("TF_PesquisaGlobal5Report", "Selecionar Todos"));
    ui::bindText(b_DesmarcarTodos, "toolTip", DM_TR("TF_PesquisaGlobal5Report", "Desmarcar Todos"));
    ui::bindText(b_InverterSelecao, "toolTip", DM_TR("TF_PesquisaGlobal5Report", "Inverter Seleção"));

    connect(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal5Report::Pesquisar1Click);
    connect(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal5Report::Localizar1Click);
    connect(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    connect(chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    connect(chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::chkInativosClick);
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    // After the model has taken the new rows.
    connect(Query, &db::Query::opened, this, &TF_PesquisaGlobal5Report::QueryAfterOpen);

    LimpaParametros();
}

// Puts every parameter back to its default, so a caller has to fill them all again before each
// Open.
void TF_PesquisaGlobal5Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa();
}

// Gives null after a cancel or a standard exception, and a list after OK. That list can be empty,
// when several rows are shown and none is ticked, so callers have to tell null from empty.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::unique_ptr<QStringList> result;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        // Drops a title sort left by an earlier call, so the rows start in the query's order.
        cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        // Kept apart from the parameters because done resets those on a cancel, while this flag
        // still guides the layout and the ticks.
        multi_ = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi_);
        DataSource1->setCheckColumn(multi_ ? 0 : -1);
        // When the caller names no flag field, a SELECT whose text contains ATIVO, in either case,
        // turns the filter on under that name.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        activePanel_ = !p.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(activePanel_);
        // The first opening fires QueryAfterOpen before the field list exists. With 0 here it
        // hides every column, until the direct call below sets the real layout.
        shownFields_ = 0;
        fitColumns_ = false;

        MontaConsulta();
        const int fields = Query->fieldCount();
        // Up to 9 fields fit, or 10 with the check column. One more throws, and the catch below
        // turns that into a null list.
        if (fields > (multi_ ? kDataColumns + 1 : kDataColumns))
            throw core::Exception(QStringLiteral("The search grid has no room for %1 columns").arg(fields));
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);

        fillFieldList();
        int ativo = -1;
        for (int i = 0; i < ComboBox1->count() && ativo < 0; ++i)
            if (ComboBox1->itemData(i).toString().toUpper() == p.nomeCampoAtivo) ativo = i;
        // Only the list entry goes; the field stays in the query, where rowColour and the filter
        // still use it.
        if (ativo >= 0) ComboBox1->removeItem(ativo);
        // The fields left are shown from the first on; so the active flag, last, is not.
        shownFields_ = ComboBox1->count();
        // Up to three columns share the grid's width; from four on each is fitted to its contents.
        // With SEL, CODE, NAME and ATIVO, three are left after ATIVO goes, so they stretch.
        fitColumns_ = shownFields_ > 3;
        // The opened signal has already passed, so the layout is applied by hand now that the
        // counts are known.
        QueryAfterOpen();
        if (multi_) {
            // SEL leaves the search list only after shownFields_ was counted, so the check column
            // stays visible in the grid. The match ignores case.
            const int sel = ComboBox1->findData(QStringLiteral("SEL"), Qt::UserRole, Qt::MatchFixedString);
            if (sel >= 0) ComboBox1->removeItem(sel);
        }
        // Counts the entries left after the flag and SEL are gone: with SEL, CODE, NAME and ATIVO
        // in multiple selection, 1 is CODE.
        ComboBox1->setCurrentIndex(p.DefaultField - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator - 1);

        Tag = 1;
        // The list is built before the parameters are reset and the query closed, as it reads
        // both.
        if (ui::modalRunner().run(*this) == ui::mrOk) result = resultList();
    } catch (const std::exception&) {
        // Not reported: the caller sees no list, as after a cancel.
        result.reset();
    }
    LimpaParametros();
    Query->close();
    return result;
}

// The list has two shapes. In single selection, or when multiple selection shows just one record,
// it holds the text of every field of that row, ticked or not. Otherwise it holds one text per
// ticked row, from the ResultField column.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::resultList() {
    auto list = std::make_unique<QStringList>();
    const auto rowTexts = [this, &list] {
        // On an empty query this still adds one empty text per field, so the list keeps its
        // length.
        for (int i = 0; i < Query->fieldCount(); ++i)
            *list << (Query->isEmpty() ? QString() : Query->field(i).asString());
    };
    if (!multi_) {
        rowTexts();
    } else if (Query->recordCount() == 1) {
        Query->first();
        rowTexts();
    } else {
        // Zero-based, unlike ResultField in the other search dialogs: with SEL, CODE and NAME, 1
        // returns CODE.
        const int column = parametrosPesquisa.ResultField;
        if (column < 0 || column >= Query->fieldCount())
            throw core::Exception(QStringLiteral("No column %1 to return").arg(column));
        // Walks the query itself, not the display, so the texts come in the query's order however
        // the grid is sorted.
        for (Query->first(); !Query->eof(); Query->next())
            if (isTicked(*DataSource1, Query->recNo())) *list << Query->field(column).asString();
    }
    return list;
}

// Puts the caller's SELECT in parentheses as the derived table T, so conditions added after it
// apply to its result columns, not to its inner tables.
void TF_PesquisaGlobal5Report::MontaConsulta() {
    search::writeFrame(*Query, parametrosPesquisa.Sql, QString(), QStringLiteral("SELECT T.*  FROM ("),
                       QStringLiteral(") T "));
    Query->open();
}

void TF_PesquisaGlobal5Report::QueryAfterOpen() {
    QHeaderView* header = cxGrid1->horizontalHeader();
    // With shownFields_ 3, columns 0 to 2 are visible and the rest hidden.
    for (int c = 0; c < DataSource1->columnCount(); ++c) cxGrid1->setColumnHidden(c, c >= shownFields_);
    if (fitColumns_) {
        // Interactive has to be set before fitting, since stretched sections take their width from
        // the header and not from their contents.
        header->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1->resizeColumnsToContents();
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
    if (multi_ && DataSource1->columnCount() > 0) {
        // Comes after the general mode, which would otherwise override it. Fixed stops the user
        // from dragging the column, while resizeSection still works.
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->resizeSection(0, kCheckWidth);
    }
    const int firstData = multi_ ? 1 : 0;
    // A fitted width of 32 becomes 50 and one of 80 stays. In multiple selection this is column 1,
    // after the check column.
    if (fitColumns_ && firstData < DataSource1->columnCount() &&
        header->sectionSize(firstData) < kFirstDataMinWidth)
        header->resizeSection(firstData, kFirstDataMinWidth);
}

// With the flag filter off every row is black. With it on, only a flag reading "1" gives black;
// any other text, or a flag field that is not found, gives red. The model is read by field name,
// so hiding the column does not matter.
QColor TF_PesquisaGlobal5Report::rowColour(int row) const {
    if (!activePanel_) return Qt::black;
    const int column = DataSource1->columnOf(parametrosPesquisa.nomeCampoAtivo);
    const bool active = column >= 0 && DataSource1->displayTextAt(row, column) == QLatin1String("1");
    return active ? QColor(Qt::black) : QColor(Qt::red);
}

void TF_PesquisaGlobal5Report::FormShow() {
    Word_Search->setFocus();
    Word_Search->selectAll();
    QMetaObject::invokeMethod(Word_Search, &QLineEdit::selectAll, Qt::QueuedConnection);
    // setChecked does not emit clicked, so resetting the boxes starts no search of its own; the
    // queued call below makes the first one.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // Once the window is up: the search may confirm and close it at once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The window may have been closed before the queued call runs; then there is nothing
            // left to search for.
            if (isVisible()) ui::app().guard(this, [this] { Localiza(false); });
        },
        Qt::QueuedConnection);
}

// After OK the parameters have to survive, because resultList reads ResultField once the run has
// ended; Open resets them afterwards.
void TF_PesquisaGlobal5Report::done(int result) {
    QDialog::done(result);
    if (result != ui::mrOk) LimpaParametros();
}

void TF_PesquisaGlobal5Report::Localiza(bool toGrid) {
    // With both boxes off no row could qualify, so the user is told and the rows shown stay as
    // they are.
    if (activePanel_ && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::dialogs().message(
            DM_TR("TF_PesquisaGlobal5Report", "Informe uma das situações, \"Ativo\" ou \"Inativo\" !").text(),
            ui::MsgType::Information, ui::mbOK);
        return;
    }
    // Starts from the caller's SELECT each time: the flag condition below is appended to the SQL,
    // so the one from the last search must not still be there.
    MontaConsulta();
    search::WaitCursor wait;
    writeCondition();
    if (activePanel_) {
        // Added after writeCondition, since the line begins with AND and continues the condition
        // written there. Just Ativos gives "= 1", just Inativos "= 0"; both ticked leave the line
        // blank, so either state passes.
        const QString name = search::unquotedName(*Query, parametrosPesquisa.nomeCampoAtivo);
        QString line;
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            line = QStringLiteral(" AND ") + name + QStringLiteral(" = 1 ");
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            line = QStringLiteral(" AND ") + name + QStringLiteral(" = 0 ");
        Query->sql().add(line);
    }
    // MontaConsulta left the query open without the conditions; it has to be closed and opened
    // again for them to take effect.
    Query->close();
    Query->open();
    confirmSingleMatch(toGrid);
}

// Sets the tick of every row in memory: 1 ticks, 0 clears and a negative value inverts each row.
void TF_PesquisaGlobal5Report::marca(int value) {
    // Outside multiple selection column 0 is ordinary data, which the loop would overwrite.
    if (!multi_ || !Query->isActive() || Query->isEmpty()) return;
    const int current = Query->recNo();
    for (int shown = 0; shown < DataSource1->rowCount(); ++shown) {
        // The loop counts display rows, while setValueAt and isTicked take the query's numbers, so
        // each one is converted first.
        const int row = DataSource1->queryRow(shown);
        // With -1 a row reading "1" gets 0 and any other gets 1; the old state is read before the
        // new one is stored.
        DataSource1->setValueAt(row, 0, value >= 0 ? value : (isTicked(*DataSource1, row) ? 0 : 1));
    }
    Query->moveTo(current);
    DataSource1->showCurrentRow();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    ui::app().guard(this, [this] { Localiza(); });
}

void TF_PesquisaGlobal5Report::Pesquisar1Click() {
    ui::app().guard(this, [this] { Localiza(); });
}

void TF_PesquisaGlobal5Report::Localizar1Click() {
    ui::app().guard(this, [this] {
        Localiza();
        cxGrid1->setFocus();
    });
}

// Only the button depends on the text; the flag boxes and the first search also run with an empty
// one.
void TF_PesquisaGlobal5Report::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

// A click repeats the whole search with the current field, operator and text, so ticks made by
// hand are lost with the old rows.
void TF_PesquisaGlobal5Report::chkAtivosClick() {
    ui::app().guard(this, [this] { Localiza(false); });
}

void TF_PesquisaGlobal5Report::chkInativosClick() {
    ui::app().guard(this, [this] { Localiza(false); });
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    ui::app().guard(this, [this] { marca(1); });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    ui::app().guard(this, [this] { marca(0); });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    ui::app().guard(this, [this] { marca(-1); });
}

// In multiple selection the row is ticked before OK, because resultList collects ticked rows; rows
// ticked earlier are returned with it. recNo is already the query's number, as setValueAt expects,
// so a sorted grid ticks the right row.
void TF_PesquisaGlobal5Report::DBGrid1DblClick() {
    ui::app().guard(this, [this] {
        if (!Query->isActive() || Query->isEmpty()) return;
        if (multi_) DataSource1->setValueAt(Query->recNo(), 0, 1);
        B_OKClick();
    });
}
