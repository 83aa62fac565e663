#pragma once

#include <QString>

// The fixed addresses behind the link openers.
namespace LinkTable {
QString ForumHome();
QString OnlineHelp();
QString DownloadPage();
QString FamilyPage();
QString DonationPage();
QString FullBrandPage();
QString CoBrandPage();
} // namespace LinkTable
