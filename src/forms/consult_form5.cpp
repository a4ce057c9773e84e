/*
 * Builds the command buttons of a query window and re-sorts a query when a grid title is clicked.
 * A title click runs inside the application object's guard: the grid's model yields the query and
 * the field name, SortByTitle rewrites the tail of the SQL text, and the query is opened again.
 * The current order is kept only in that text, behind a marker line that the next click looks for.
 * A descendant calls BindTitleClicks for each grid that should sort this way.
 */
#include "forms/consult_form5.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>

#include "forms/active_control.h"
#include "forms/toolbar.h"
#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/query_model.h"

namespace {
// Only the ORDER BY marker is searched for, by a case-sensitive match, so a query's own marker
// must agree to the letter, spaces included.
const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The hourglass for as long as the scope lasts, also when it ends by a failure.
class WaitCursor {
  public:
    // Qt stacks override cursors, so each set needs exactly one restore.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    Divider1 = forms::addDivider(ToolBar1, QStringLiteral("Divider1"));
    B_Localiza = forms::addCommandButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                         QStringLiteral("Localiza um registro"));
    b_detalhe = forms::addCommandButton(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                        QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = forms::addCommandButton(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                        QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = forms::addCommandButton(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                        QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->setVisible(false);
    ui::bindText(B_Sair, "toolTip", DM_TR("TF_Consult_Form5", "Fechar a janela"));
    // Each row pairs a button with its caption, then its tooltip.
    const std::pair<QToolButton*, std::pair<ui::TextId, ui::TextId>> commands[] = {
        {B_Localiza,
         {DM_TR("TF_Consult_Form5", "&Localizar"), DM_TR("TF_Consult_Form5", "Localiza um registro")}},
        {b_detalhe,
         {DM_TR("TF_Consult_Form5", "&Detalhes"),
          DM_TR("TF_Consult_Form5", "Exibir detalhes do item selecionado")}},
        {b_imprime,
         {DM_TR("TF_Consult_Form5", "&Imprime"), DM_TR("TF_Consult_Form5", "Imprimir os dados da consulta")}},
        {b_grafico,
         {DM_TR("TF_Consult_Form5", "&Gráfico"), DM_TR("TF_Consult_Form5", "Exibir o gráfico da consulta")}},
    };
    for (const auto& [button, texts] : commands) {
        ui::bindText(button, "text", texts.first);
        ui::bindText(button, "toolTip", texts.second);
    }
    // The virtual call is made at click time, so a descendant's override runs although the
    // connection is made in this constructor.
    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { ui::app().guard(B_Localiza, [this] { B_LocalizaClick(B_Localiza); }); });
}

TF_Consult_Form5::~TF_Consult_Form5() {
    // The dialog goes first because it holds a pointer to the printer; left to the parent's child
    // cleanup, it would outlive it.
    delete printDialog_;
    delete printer_;
}

QPrintDialog* TF_Consult_Form5::PrintDialog1() {
    if (!printDialog_) {
        printer_ = new QPrinter();
        printDialog_ = new QPrintDialog(printer_, this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    // The abort unwinds through an override too, so whatever follows its call to this base method
    // is skipped.
    if (!forms::clearActiveControl(this)) core::abort();
}

void TF_Consult_Form5::SortByTitle(db::SqlLines& sql, const QString& fieldName) {
    int index = 0;
    for (int i = sql.count() - 1; i >= 0; --i) {
        if (sql.at(i).contains(kOrderByMarker)) {
            index = i;
            break;
        }
    }
    if (index > 0) {
        while (sql.count() > index) sql.removeAt(sql.count() - 1);
    } else {
        sql.add(kWhereMarker);
    }
    QString quoted = fieldName;
    // A quote inside a quoted identifier is doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    sql.add(kOrderByMarker);
    sql.add(QStringLiteral("ORDER BY \"") + quoted + QLatin1Char('"'));
}

void TF_Consult_Form5::CliqueTitulo(db::Query& query, const QString& fieldName) {
    WaitCursor wait;
    SortByTitle(query.sql(), fieldName);
    query.open();
}

void TF_Consult_Form5::CliqueTitulo(QTableView* grid, int column) {
    auto* model = qobject_cast<ui::QueryModel*>(grid->model());
    if (!model) throw core::Exception(QStringLiteral("A grade não mostra uma consulta."));
    CliqueTitulo(*model->query(), model->fieldName(column));
}

void TF_Consult_Form5::BindTitleClicks(QTableView* grid) {
    grid->horizontalHeader()->setSectionsClickable(true);
    // The signal carries the logical column, so moved columns still sort by their own field.
    // Binding a grid twice would reopen the query twice per click.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid](int column) { ui::app().guard(grid, [&] { CliqueTitulo(grid, column); }); });
}
