#pragma once

// Open a statement window: modal (the call returns when it closes, behind the server-clock guard)
// or not.
void OpenCashStatement(bool modal);
void OpenAccrualStatement(bool modal);
