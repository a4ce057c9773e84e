/*
 * Creates a new statement window on each call and points its global at it.
 */
#include "host/statement_windows.h"

#include "host/show_report_window.h"
#include "platform/ui/application.h"
#include "statements/f_rdespesas.h"
#include "statements/f_rdespesas_emissao.h"

void OpenCashStatement(bool modal) {
    F_RDespesas = new TF_RDespesas();
    F_RDespesas->setRememberFilter(true);  // the user's last filter, as the user left it
    // Ownership is handed over before showing, since ShowReportWindow ends a modal window through
    // ui::app().release.
    ui::app().own(F_RDespesas);
    host::ShowReportWindow(F_RDespesas, modal);
}

void OpenAccrualStatement(bool modal) {
    F_RDespesasEmissao = new TF_RDespesasEmissao();
    F_RDespesasEmissao->setRememberFilter(true);
    ui::app().own(F_RDespesasEmissao);
    host::ShowReportWindow(F_RDespesasEmissao, modal);
}
