#pragma once

class QWidget;

// The handlers shared by the menu bars and link labels of the main window and
// the chart window. Each runs its link opener (or the about box) and nothing else.
namespace WebCommands {
void mnuOnline_Click();
void mnuVisit_Click();
void mnuUpdate_Click();
void mnuAbout_Click();
void mnuDonate_Click();
void mnuMakeMoneyOnline_Click();
void Label61_Click();
void lblCobrand_Click();
void lblFullBrand_Click();
} // namespace WebCommands

// Connects the controls found on `window` by object name (mnuOnline, mnuVisit,
// mnuUpdate, mnuAbout, mnuDonate, mnuMakeMoneyOnline, Label61, lblCobrand,
// lblFullBrand) to their handlers above.
void ConnectWebCommands(QWidget* window);

// The about command of both menu bars (the about window lives with the shell).
void SetAboutCommand(void (*showAbout)());
