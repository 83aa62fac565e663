/*
 * Turns a page into its address through one table and hands the address to the desktop. OpenPage
 * goes through OpenAddress, whose validity check also stops the empty QUrl that PageAddress
 * returns for a page without a row.
 */
#include "links/Pages.h"

#include <QDesktopServices>
#include <QUrl>

#include "config/SiteSettings.h"

namespace {

struct PageEntry {
    Page page;
    const char* site;
    const char* path;
};

// A new Page value needs a row here; without one the build still succeeds and OpenPage quietly
// does nothing.
constexpr PageEntry kPages[] = {
    {Page::ForumHome, SiteSettings::ForumSite, ""},
    {Page::OnlineHelp, SiteSettings::ForumSite, "/kestrune/kestrune-help.html"},
    {Page::Download, SiteSettings::ForumSite, "/kestrune/download-kestrune.html"},
    {Page::Family, SiteSettings::ForumSite, "/orbalinsoftwares"},
    {Page::Donation, SiteSettings::HelpSite, "/donate.html"},
    {Page::FullBrand, SiteSettings::HelpSite, "/fully-branded.html"},
    {Page::CoBrand, SiteSettings::HelpSite, "/co-brand.html"},
};

} // namespace

QUrl PageAddress(Page page)
{
    for (const PageEntry& entry : kPages) {
        if (entry.page == page)
            return QUrl(QLatin1String(entry.site) + QLatin1String(entry.path), QUrl::TolerantMode);
    }
    return {};
}

void OpenPage(Page page) { OpenAddress(PageAddress(page)); }

void OpenAddress(const QUrl& address)
{
    if (address.isValid())
        QDesktopServices::openUrl(address);
}
