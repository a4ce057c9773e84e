#include "host/statement_windows.h"

#include "host/show_report_window.h"
#include "platform/ui/application.h"
#include "statements/f_rdespesas.h"
#include "statements/f_rdespesas_emissao.h"

void OpenCashStatement(bool modal) {
    F_RDespesas = new TF_RDespesas();
    ui::app().own(F_RDespesas);
    host::ShowReportWindow(F_RDespesas, modal);
}

void OpenAccrualStatement(bool modal) {
    F_RDespesasEmissao = new TF_RDespesasEmissao();
    ui::app().own(F_RDespesasEmissao);
    host::ShowReportWindow(F_RDespesasEmissao, modal);
}
