#include "statements/f_rdespesas.h"

#include <QToolButton>

TF_RDespesas* F_RDespesas = nullptr;

TF_RDespesas::TF_RDespesas(QWidget* parent) : TStatementWindow(parent, StatementKind::Cash) {
    setObjectName(QStringLiteral("F_RDespesas"));
    setFilterTabOrder({B_Visualiza, B_Imprime, B_Sair}, false);
    completeCreation();
}

TF_RDespesas::~TF_RDespesas() {
    if (F_RDespesas == this) F_RDespesas = nullptr;
}
