#include "links/WebCommands.h"

#include <QAction>
#include <QWidget>

#include "links/LinkLabel.h"
#include "links/modHelpLinks.h"

namespace {

void (*g_showAbout)() = nullptr;

struct Command {
    const char* objectName;
    void (*handler)();
};

constexpr Command kMenuCommands[] = {
    {"mnuOnline", WebCommands::mnuOnline_Click},
    {"mnuVisit", WebCommands::mnuVisit_Click},
    {"mnuUpdate", WebCommands::mnuUpdate_Click},
    {"mnuAbout", WebCommands::mnuAbout_Click},
    {"mnuDonate", WebCommands::mnuDonate_Click},
    {"mnuMakeMoneyOnline", WebCommands::mnuMakeMoneyOnline_Click},
};

constexpr Command kLabelCommands[] = {
    {"Label61", WebCommands::Label61_Click},
    {"lblCobrand", WebCommands::lblCobrand_Click},
    {"lblFullBrand", WebCommands::lblFullBrand_Click},
};

} // namespace

namespace WebCommands {
void mnuOnline_Click() { modHelp::OpenOnlineHelp(); }
void mnuVisit_Click() { modHelp::OpenForumHome(); }
void mnuUpdate_Click() { modHelp::OpenDownloadPage(); }
void mnuAbout_Click()
{
    if (g_showAbout)
        g_showAbout();
}
void mnuDonate_Click() { modHelp::OpenDonationPage(); }
// Its menu item is switched off for good, so this never runs from the menus.
void mnuMakeMoneyOnline_Click() { modHelp::OpenFullBrandPage(); }
void Label61_Click() { modHelp::OpenForumHome(); }
void lblCobrand_Click() { modHelp::OpenCoBrandPage(); }
void lblFullBrand_Click() { modHelp::OpenFullBrandPage(); }
} // namespace WebCommands

void SetAboutCommand(void (*showAbout)()) { g_showAbout = showAbout; }

void ConnectWebCommands(QWidget* window)
{
    for (const Command& command : kMenuCommands) {
        if (auto* action = window->findChild<QAction*>(QLatin1String(command.objectName)))
            QObject::connect(action, &QAction::triggered, window, [handler = command.handler] { handler(); });
    }
    for (const Command& command : kLabelCommands) {
        if (auto* label = window->findChild<LinkLabel*>(QLatin1String(command.objectName)))
            QObject::connect(label, &LinkLabel::clicked, window, [handler = command.handler] { handler(); });
    }
}
