#include "host/statement_windows.h"

#include "host/show_report_window.h"
#include "platform/core/error.h"
#include "platform/ui/application.h"
#include "statements/f_rdespesas.h"

void OpenCashStatement(bool modal) {
    F_RDespesas = new TF_RDespesas();
    ui::app().own(F_RDespesas);
    host::ShowReportWindow(F_RDespesas, modal);
}

// The accrual-basis window joins here when it is built.
void OpenAccrualStatement(bool) {
    throw core::Exception(QStringLiteral("The accrual-basis statement is not available in this build"));
}
