/*
 * Sends escaped failures to F_Erro, tested at each failure, or to a plain message while it is
 * null.
 */
#include "host/failure_handler.h"

#include "errors/error_dialog.h"
#include "platform/ui/application.h"

void InstallFailureHandler() {
    ui::app().setOnException([](QObject* sender, const core::Exception& failure) {
        if (F_Erro)
            F_Erro->Translate(sender, failure);
        else
            ui::app().showException(failure.message());
    });
}
