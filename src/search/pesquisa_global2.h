#pragma once

#include "search/query_frame.h"
#include "search/search_window.h"

class QPushButton;

// The wider search dialog: the caller's SELECT in a grid, narrowed by a condition on one field and
// re-sorted by a title click; the search never confirms by itself.
class TF_PesquisaGlobal2 : public TPesquisaCampoForm {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // ResultField, DefaultField and DefaultOperator are 1-based. Returns the chosen row's value of
    // ResultField, or Null when the user cancels, closes the window or confirms an empty list.
    core::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                       pgStyle Style);

    QPushButton* B_Pesquisa;

    void B_PesquisaClick();
    void Pesquisar1Click();
    void Localizar1Click();
    void DBGrid1TitleClick(int column);

  protected:
    void FormShow() override;

  private:
    void Pesquisa();
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
