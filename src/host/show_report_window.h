#pragma once

#include <functional>

#include "platform/core/datetime.h"

class QDialog;

namespace host {

// The largest difference between the server's clock and the local one at which a modal statement
// window may open: three hours.
constexpr double kClockTolerance = 0.125;

// Where the two clocks are read; tests replace them.
struct Clocks {
    std::function<core::DateTime()> server;  // default: GetDataHoraServidor
    std::function<core::DateTime()> local;   // default: the computer's clock
};
Clocks& clocks();

// Shows a statement window: non-modal at once, or modal behind the clock guard, destroying it when
// it closes (or after the warning). The server's clock is read in both cases.
void ShowReportWindow(QDialog* window, bool modal);

}  // namespace host
