#include "WebCommands.h"

#include <QAction>
#include <QWidget>

#include "LinkLabel.h"
#include "modHelpLinks.h"

namespace {

struct Command {
    const char* objectName;
    void (*open)();
};

constexpr Command kMenuCommands[] = {
    {"mnuOnline", modHelp::OpenOnlineHelp},       {"mnuVisit", modHelp::OpenForumHome},
    {"mnuUpdate", modHelp::OpenDownloadPage},     {"mnuDonate", modHelp::OpenDonationPage},
    {"mnuMakeMoneyOnline", modHelp::OpenFullBrandPage},
};

constexpr Command kLabelCommands[] = {
    {"Label61", modHelp::OpenForumHome},
    {"lblCobrand", modHelp::OpenCoBrandPage},
    {"lblFullBrand", modHelp::OpenFullBrandPage},
};

void (*g_showAbout)() = nullptr;

} // namespace

void SetAboutCommand(void (*showAbout)()) { g_showAbout = showAbout; }

void ConnectWebCommands(QWidget* window)
{
    for (const Command& command : kMenuCommands) {
        if (auto* action = window->findChild<QAction*>(QLatin1String(command.objectName)))
            QObject::connect(action, &QAction::triggered, window, [open = command.open] { open(); });
    }
    if (auto* about = window->findChild<QAction*>(QStringLiteral("mnuAbout"))) {
        QObject::connect(about, &QAction::triggered, window, [] {
            if (g_showAbout)
                g_showAbout();
        });
    }
    for (const Command& command : kLabelCommands) {
        if (auto* label = window->findChild<LinkLabel*>(QLatin1String(command.objectName)))
            QObject::connect(label, &LinkLabel::clicked, window, [open = command.open] { open(); });
    }
}
