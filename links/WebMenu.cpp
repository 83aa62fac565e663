/*
 * Wires each menu action to its page, with the action as both sender and context, so a connection
 * lasts as long as its action.
 */
#include "links/WebMenu.h"

#include <QAction>
#include <utility>

#include "links/Pages.h"

void WebMenu::connect() const
{
    const std::pair<QAction*, Page> pages[] = {
        {onlineHelp, Page::OnlineHelp}, {visitUs, Page::ForumHome}, {checkForUpdate, Page::Download},
        {donate, Page::Donation},       {makeMoney, Page::FullBrand},
    };
    // The page is copied into the lambda by name because C++17 does not let a structured binding
    // be captured directly.
    for (const auto& [action, page] : pages)
        QObject::connect(action, &QAction::triggered, action, [page = page] { OpenPage(page); });
}
