#pragma once

#include <QString>

// Where the build folder the tests were built in holds the programs and files they run and read.
namespace build_paths {
QString library();          // the module's shared library
QString cli();              // the command line
QString demo();             // the demo generator
QString minimalHost();      // the host that knows only the public header
QString postgresRunFile();  // the DM_PG_* of the ctest run's PostgreSQL server
}  // namespace build_paths
