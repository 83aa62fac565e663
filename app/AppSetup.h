#pragma once

// Names, icon, fonts and links shared by every window; done once, before the
// first window is made.
void SetUpApplication();

// Before the application object: Qt's warning that XDG_RUNTIME_DIR is not set
// is left out of standard error. A session without one is an ordinary one
// (su, a service), and the program does not rely on the folder Qt then makes
// up: its lock goes to a private folder of the user's own instead.
void QuietenMissingRuntimeFolder();
