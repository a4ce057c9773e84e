#pragma once

#include <vector>

#include "search/search_window.h"

class QLabel;
class QPushButton;
class QRadioButton;

// The oldest search dialog: the caller writes the query text itself, comparing with the parameter
// :WordSearch, and sets ResultField and WordSearch before Open. A title click sorts by the column,
// ascending and descending in turn. On OK every value of the chosen row is kept for GetResults.
class TF_PesquisaGlobal : public TPesquisaForm {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    // Returns the chosen row's value of ResultField, or Null when the user cancels, closes the
    // window or confirms an empty list.
    core::Variant Open();
    // The value of a column (1-based) of the row last confirmed; Null outside the row.
    core::Variant GetResults(int index) const;

    int ResultField = 1;
    bool WordSearch = false;

    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QPushButton* B_Pesquisa;
    QAction* Pesquisar2;

    void B_PesquisaClick();
    void Pesquisar1Click();
    void Pesquisar2Click();
    void DBGrid1TitleClick(int column);

  protected:
    void FormShow() override;

  private:
    // Binds :WordSearch from the search text and the mode.
    void SetWordSearch();
    void Pesquisa();
    std::vector<core::Variant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
