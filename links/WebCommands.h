#pragma once

class LinkLabel;
class QAction;
class QObject;

// The handlers shared by the menu bars and link labels of the main window and
// the chart window. Each runs its link opener and nothing else.
namespace WebCommands {
void mnuOnline_Click();
void mnuVisit_Click();
void mnuUpdate_Click();
void mnuDonate_Click();
void mnuMakeMoneyOnline_Click();
void Label61_Click();
void lblCobrand_Click();
void lblFullBrand_Click();

// A window's controls that run the shared handlers.
struct Controls {
    QAction* mnuOnline;
    QAction* mnuVisit;
    QAction* mnuUpdate;
    QAction* mnuDonate;
    QAction* mnuMakeMoneyOnline;
    LinkLabel* Label61;
    LinkLabel* lblCobrand;
    LinkLabel* lblFullBrand;
};
// Connects each control to its handler, for as long as `window` lives.
void Connect(QObject* window, const Controls& controls);
} // namespace WebCommands
