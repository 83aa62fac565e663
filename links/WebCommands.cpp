/*
 * Routes menu actions and link labels to the page openers in modHelp. The handlers are plain
 * functions without state, so several windows can share them: each window fills in a Controls and
 * passes it to Connect once.
 */
#include "links/WebCommands.h"

#include <QAction>

#include "links/LinkLabel.h"
#include "links/modHelpLinks.h"

namespace WebCommands {

void mnuOnline_Click() { modHelp::OpenOnlineHelp(); }
void mnuVisit_Click() { modHelp::OpenForumHome(); }
void mnuUpdate_Click() { modHelp::OpenDownloadPage(); }
void mnuDonate_Click() { modHelp::OpenDonationPage(); }
// Its menu item is switched off for good, so this never runs from the menus.
void mnuMakeMoneyOnline_Click() { modHelp::OpenFullBrandPage(); }
void Label61_Click() { modHelp::OpenForumHome(); }
void lblCobrand_Click() { modHelp::OpenCoBrandPage(); }
void lblFullBrand_Click() { modHelp::OpenFullBrandPage(); }

// The window is the context of the connections, so they end with it even if a control outlives it.
// Qt does not merge repeated connections to plain functions: a second call for the same window
// would open each page twice per click.
void Connect(QObject* window, const Controls& c)
{
    QObject::connect(c.mnuOnline, &QAction::triggered, window, &mnuOnline_Click);
    QObject::connect(c.mnuVisit, &QAction::triggered, window, &mnuVisit_Click);
    QObject::connect(c.mnuUpdate, &QAction::triggered, window, &mnuUpdate_Click);
    QObject::connect(c.mnuDonate, &QAction::triggered, window, &mnuDonate_Click);
    QObject::connect(c.mnuMakeMoneyOnline, &QAction::triggered, window, &mnuMakeMoneyOnline_Click);
    QObject::connect(c.Label61, &LinkLabel::clicked, window, &Label61_Click);
    QObject::connect(c.lblCobrand, &LinkLabel::clicked, window, &lblCobrand_Click);
    QObject::connect(c.lblFullBrand, &LinkLabel::clicked, window, &lblFullBrand_Click);
}

} // namespace WebCommands
