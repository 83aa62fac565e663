#pragma once

#include <optional>

// The one command line the program reads: --help (-h) and --version print to
// standard output and end the process with code 0, before any window or
// display is touched. Every other argument is ignored here (Qt's own, such as
// -platform, still work).
namespace CommandLine {
// The exit code when the command line asked only for text, or nothing when
// the program is to start.
std::optional<int> Answer(int argc, char* argv[]);
} // namespace CommandLine
