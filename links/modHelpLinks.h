#pragma once

class QString;
class QUrl;

// Every web page the program opens goes through OpenUrl, which hands the
// address to the desktop's default browser, returns at once and reports nothing.
namespace modHelp {
void OpenUrl(const QString& address);
void OpenUrl(const QUrl& address);

void OpenForumHome();
void OpenOnlineHelp();
void OpenDownloadPage();
void OpenFamilyPage();
void OpenDonationPage();
void OpenFullBrandPage();
void OpenCoBrandPage();
} // namespace modHelp
