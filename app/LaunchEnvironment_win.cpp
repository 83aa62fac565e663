#include "app/LaunchEnvironment.h"

#include <cstdio>

#include <windows.h>

// On Windows the folders come from the system, whatever the environment
// says, and UI Automation asks the program when a screen reader comes: there
// is nothing to settle. What is left is the console.

namespace {

QProcessEnvironment& original()
{
    static QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return environment;
}

bool usable(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

namespace LaunchEnvironment {

void OpenClosedStandardStreams()
{
    (void)original();
    // A window program started from a console has none of its own: it joins
    // that one, so that --help and --version are read there and its Ctrl+C
    // reaches the program. Streams it was given (redirected) are kept.
    if (usable(STD_OUTPUT_HANDLE) && usable(STD_ERROR_HANDLE))
        return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!usable(STD_OUTPUT_HANDLE))
        (void)std::freopen("CONOUT$", "w", stdout);
    if (!usable(STD_ERROR_HANDLE))
        (void)std::freopen("CONOUT$", "w", stderr);
}

void SettleUserFolders() { (void)original(); }

void KeepAccessibilityBridgeOn() { (void)original(); }

QProcessEnvironment Original() { return original(); }

} // namespace LaunchEnvironment
