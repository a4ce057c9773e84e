#include "host/failure_handler.h"

#include "platform/ui/application.h"

void InstallFailureHandler() {
    // Until the error dialog exists, failures keep the platform's default box.
    ui::app().setOnException(
        [](QObject*, const core::Exception& failure) { ui::app().showException(failure.message()); });
}
