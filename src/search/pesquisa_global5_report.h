#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "search/query_frame.h"
#include "search/search_window.h"

class QCheckBox;
class QColor;

// What the caller of the report search fills before every Open; the dialog puts these defaults back
// after every use, confirmed, cancelled or failed.
struct TParametrosPesquisa {
    // The caller's SELECT. In multi-selection its first column is SEL (1 ticked, 0 not); the
    // active-flag column, if any, is the last one.
    QString Sql;
    // Multi-selection with several rows: the returned column, counted from 0 over the SELECT's
    // columns (0 is SEL, so 1 is the first data column).
    int ResultField = 1;
    // The field first selected in the field list, from 1, counted without SEL and the active flag.
    int DefaultField = 2;
    // The operator first selected, from 1 ("Iniciado", "Finalizado", "Contendo", ...).
    int DefaultOperator = 3;
    // Upper-case name of the column holding the active flag (1 active); empty: none, unless the SQL
    // mentions "ATIVO" anywhere, which makes it "ATIVO".
    QString nomeCampoAtivo;
    // Not consulted: this dialog always offers the search bar.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The search dialog for report filters: the caller's SELECT in a grid, narrowed by a condition on
// one field and, when the rows carry an active flag, by "Ativos" / "Inativos"; in multi-selection
// the user ticks any number of rows. Arguments travel in parametrosPesquisa.
class TF_PesquisaGlobal5Report : public TPesquisaCampoForm {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    void LimpaParametros();

    // Shows the rows of parametrosPesquisa.Sql and, when the user confirms, returns a new list:
    // single selection: the text of every column of the current row; multi-selection with exactly
    // one row: every column of that row, ticked or not; multi-selection otherwise: the text of column
    // ResultField of every ticked row, in the query's order. A null value gives an empty text. No list
    // when the user cancels or closes the window, or when anything fails on the way (not reported).
    std::unique_ptr<QStringList> Open();

    // The base's grid under this window's name. In multi-selection its first column is the check
    // box bound to SEL; the active-flag column is hidden.
    QTableView* cxGrid1;
    QToolButton* B_Localiza;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    // Always 1 here: the search text takes the focus on show.
    int Tag = 0;

    void B_LocalizaClick();
    void Pesquisar1Click();
    void Localizar1Click();
    void Word_SearchChange();
    void chkAtivosClick();
    void chkInativosClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void DBGrid1DblClick() override;

    // The colour of a row's text when not selected: red for an inactive row while the active-flag
    // panel shows, black otherwise. row: the query's row.
    QColor rowColour(int row) const;

    // Any closing but OK puts the parameters back to their defaults.
    void done(int result) override;

  protected:
    void FormShow() override;

  private:
    // The caller's SELECT in the frame, opened; drops the previous search and every tick.
    void MontaConsulta();
    // The search. toGrid: a search the user started moves the focus to the grid when it finds
    // several rows (the one run on showing and by a check box leaves it where it is).
    void Localiza(bool toGrid = true);
    // Shows, hides and sizes the columns after every opening of the query.
    void QueryAfterOpen();
    // Sets SEL on every row in display order: to `value`, or to its opposite when value < 0.
    void marca(int value);
    std::unique_ptr<QStringList> resultList();

    bool multi_ = false;
    bool activePanel_ = false;
    int shownFields_ = 0;  // the fields shown from the first one on
    bool fitColumns_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
