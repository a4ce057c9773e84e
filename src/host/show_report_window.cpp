/*
 * Shows a statement window and, for a modal one, compares the server's clock with the local one
 * first and releases the window before returning.
 */
#include "host/show_report_window.h"

#include <QDialog>

#include "data/shared_routines.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal.h"

namespace host {

Clocks& clocks() {
    static Clocks c{[] { return GetDataHoraServidor(); }, [] { return core::nowDateTime(); }};
    return c;
}

void ShowReportWindow(QDialog* window, bool modal) {
    const core::DateTime server = clocks().server();
    const core::DateTime local = clocks().local();
    if (!modal) {
        // The window stays until the module is unloaded; closing it only hides it.
        window->show();
        return;
    }
    // Both clocks count in days: with the server at 12:00, local times from 09:00 to 15:00 pass
    // and 15:01 brings the warning.
    if (server - kClockTolerance > local || server + kClockTolerance < local) {
        ui::dialogs().message(
            DM_TR("ShowReportWindow", "Data/hora do servidor é muito diferente do computador local.").text(),
            ui::MsgType::Warning, ui::mbOK);
    } else {
        ui::modalRunner().run(*window);
    }
    // Reached after the modal run and after the warning alike, so callers must not use the window
    // afterwards.
    ui::app().release(window);
}

}  // namespace host
