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

// What the diagnostics report: names of the module-wide objects alive, in order of creation, and
// of those released by the last LibExit, in order.
QStringList ModuleObjectsAlive();
QStringList ModuleObjectsReleased();

}  // namespace host
