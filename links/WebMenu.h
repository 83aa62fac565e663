#pragma once

class QAction;

// The web pages of the Help menu that the main window and the chart window
// share; each item opens its page.
struct WebMenu {
    QAction* onlineHelp;
    QAction* visitUs;
    QAction* checkForUpdate;
    QAction* donate;
    QAction* makeMoney;

    void connect() const;
};
