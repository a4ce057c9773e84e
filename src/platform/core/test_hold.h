#pragma once

namespace core {

// A point where a test may stop a run to act at a known moment (kill it, put a file in its way)
// instead of waiting on a timer. Does nothing unless the environment variable DM_TEST_HOLD is
// "PHASES:FOLDER", PHASES a comma-separated list that names `phase`. Then the run opens
// FOLDER/resume (a FIFO) for reading, writes the phase's name and a line break to FOLDER/reached
// (another FIFO; the open waits for the test to read), and waits until the test writes a byte to
// FOLDER/resume. A FIFO that cannot be opened is said on standard error and the run goes on.
//
// The phases:
//   writing     an output file is open and its first bytes are written (a file a library writes
//               by its name: once the library has written it whole)
//   publishing  the output is complete, on disk, and about to take its name; when it replaces a
//               file it has a hidden name beside it by now. No other publication of the process
//               starts meanwhile, and the command line ends on SIGINT, SIGTERM or SIGHUP only once
//               the name is taken (as produced)
//   modeless    a window that leaves the others usable was shown and its events are about to turn
void holdForTest(const char* phase) noexcept;

}  // namespace core
