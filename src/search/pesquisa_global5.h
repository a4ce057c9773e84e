#pragma once

#include "search/query_frame.h"
#include "search/search_window.h"

// The search dialog the statements use to pick a code: the caller's SELECT in a grid, narrowed by
// a condition on one field (field, operator, text, case mode), re-sorted by a title click; a search
// that finds exactly one row confirms it at once.
class TF_PesquisaGlobal5 : public TPesquisaCampoForm {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // ResultField, DefaultField and DefaultOperator are 1-based; DefaultField counts a ROWID column
    // that the field list then leaves out. Returns the chosen row's value of ResultField, or Null
    // when the user cancels, closes the window or confirms an empty list.
    core::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                       pgStyle Style, const QString& OrderField);

    QToolButton* B_Localiza;
    // 1 while the current call is a word search.
    int Tag = 0;

    void B_LocalizaClick();
    void Pesquisar1Click();
    void Localizar1Click();
    void Word_SearchChange();
    void DBGrid1TitleClick(int column);
    void QueryAfterOpen();

  protected:
    void FormShow() override;

  private:
    // The search; ends the command (a silent abort) when it confirmed the only row or found several.
    void Localiza();
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
