#pragma once

class QWidget;

// Connects the web commands found on `window` by object name (the Help menu
// items, Donate, Make Money Online and the link labels Label61, lblCobrand and
// lblFullBrand) to their link openers. Each command opens its page and nothing else.
// mnuAbout runs the command given to SetAboutCommand.
void ConnectWebCommands(QWidget* window);

// The about command of both menu bars (the about window lives with the shell).
void SetAboutCommand(void (*showAbout)());
