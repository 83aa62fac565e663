#pragma once

// Hands web addresses to the desktop's default browser through xdg-open, run
// detached in the user's home folder with its output and errors thrown away:
// an address can carry what the user typed (the referral page), so neither
// the launcher nor a failed launch writes it anywhere. Installed once at
// start-up as the handler of http and https addresses for OpenUrl. On
// Windows Qt's own way is kept: the shell's open operation, which starts the
// user's default browser.
class QProcessEnvironment;

namespace BrowserLauncher {
void Install();
// The environment the browser starts with (by default the program's own):
// the one the program was started with, not what it set for itself.
void SetEnvironment(const QProcessEnvironment& environment);
} // namespace BrowserLauncher
