#pragma once

#include <QProcessEnvironment>

// What the program needs of the way it was started, put right before Qt sees
// any of it.
namespace LaunchEnvironment {
// First thing in main(): standard input, output and error that were closed
// (`exec 1>&-`, some launchers) are opened on /dev/null, so that no file the
// program opens later (its signal pipe, the X connection) takes their number
// and gets the warnings meant for standard error.
void OpenClosedStandardStreams();

// Before the application object. Without HOME, or with one whose bytes are
// not valid in the file names' encoding (UTF-8), the home folder is the one
// the password database gives the user (as a login shell would set it); an
// XDG folder or TMPDIR named so is left to its default. Without a
// runtime folder of the user's own in XDG_RUNTIME_DIR (unset, or another
// user's under sudo -E), it is /run/user/<uid> when that is the user's, else a
// private folder in the user's cache: Qt would otherwise make one in /tmp,
// where another user could have put it first.
void SettleUserFolders();

// Before the application object: Qt's bridge to the accessibility bus is on
// whenever there is such a bus, not only when a screen reader ran before the
// program did. Qt reads the session's accessibility status once, at start-up,
// and never again: a screen reader started later (a blind user's first
// session, Orca restarted) would find nothing to read. Set to 0,
// QT_ACCESSIBILITY still turns accessibility off.
void KeepAccessibilityBridgeOn();

// The environment the program was started with, before the changes above:
// what programs it starts (the browser) are given.
QProcessEnvironment Original();
} // namespace LaunchEnvironment
