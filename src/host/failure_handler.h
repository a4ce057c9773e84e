#pragma once

// Makes the error dialog the application object's handler of failures that escape an event
// handler of the module's windows.
void InstallFailureHandler();
