#include <QDesktopServices>
#include <QUrl>

#include "links/LinkTable.h"
#include "links/modHelpLinks.h"

namespace modHelp {

void OpenUrl(const QUrl& address)
{
    // The browser runs as a process of its own; whether it starts is not our
    // business, and a failure is not reported.
    if (address.isValid())
        QDesktopServices::openUrl(address);
}

void OpenUrl(const QString& address) { OpenUrl(QUrl(address, QUrl::TolerantMode)); }

void OpenForumHome() { OpenUrl(LinkTable::ForumHome()); }
void OpenOnlineHelp() { OpenUrl(LinkTable::OnlineHelp()); }
void OpenDownloadPage() { OpenUrl(LinkTable::DownloadPage()); }
void OpenFamilyPage() { OpenUrl(LinkTable::FamilyPage()); }
void OpenDonationPage() { OpenUrl(LinkTable::DonationPage()); }
void OpenFullBrandPage() { OpenUrl(LinkTable::FullBrandPage()); }
void OpenCoBrandPage() { OpenUrl(LinkTable::CoBrandPage()); }

} // namespace modHelp
