#pragma once

#include "statements/statement_window.h"

// The cash-basis financial statement window, "Demonstrativo  Financeiro (Regime Caixa)": the
// movements of money of the period by the date they moved.
class TF_RDespesas : public TStatementWindow {
    Q_OBJECT
  public:
    explicit TF_RDespesas(QWidget* parent = nullptr);
    ~TF_RDespesas() override;
};

// The cash statement window created last (the module-wide variable of its unit).
extern TF_RDespesas* F_RDespesas;
