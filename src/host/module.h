#pragma once

#include <QString>
#include <QStringList>

namespace host {

// The module's load sequence: creates the module-wide objects in their order, owned by the
// application object, and forces the short date format dd/mm/yyyy. Runs once.
void InitializeModule();
bool ModuleInitialized();

// Destroys the module-wide objects in their order of release.
void LibExit();

// The library is being unloaded: releases what LibExit has not (or everything, when the host
// skipped LibExit), then the application object with every window and object it still owns.
void UnloadModule();

// What the diagnostics report: names of the module-wide objects alive, in order of creation, and
// of those released by the last LibExit, in order.
QStringList ModuleObjectsAlive();
QStringList ModuleObjectsReleased();

}  // namespace host
