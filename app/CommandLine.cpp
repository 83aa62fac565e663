/*
 * Scans the arguments from left to right and answers the first help or version request with text
 * on standard output and exit code 0; with neither among them it returns nothing, and start-up
 * goes on.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>

#include "config/BuildInfo.h"

namespace CommandLine {

std::optional<int> Answer(int argc, char* argv[])
{
    // Starts at 1, past the program's own name. The first match wins: `--version --help` prints
    // only the version.
    for (int i = 1; i < argc; ++i) {
        // Whole arguments are compared, so `--help=x` matches neither spelling and is passed over.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: kestrune [--help] [--version]\n"
                        "\n"
                        "Kestrune gives you a Kumalak reading: 41 beans cast into a grid of three\n"
                        "rows (past, present, future) and three columns. Press one button, take a\n"
                        "breath, and the chart shows the nine piles, what each element means in its\n"
                        "square, a code for each row and the special combinations the grid forms.\n"
                        "\n"
                        "Options:\n"
                        "  -h, --help     show this help and exit\n"
                        "  --version      show the version and exit\n"
                        "\n"
                        "Qt's own options, such as -platform, are also understood.\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kestrune %s\n", BuildInfo::Version);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace CommandLine
