#include "host/statement_windows.h"

#include "platform/core/error.h"

// The statement windows join here as they are built.
void OpenCashStatement(bool) {
    throw core::Exception(QStringLiteral("The cash-basis statement is not available in this build"));
}

void OpenAccrualStatement(bool) {
    throw core::Exception(QStringLiteral("The accrual-basis statement is not available in this build"));
}
