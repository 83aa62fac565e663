#pragma once

class QUrl;

// The maker's web pages that the program opens, and the one way to open a
// page: the address goes to the desktop's default browser, the call returns at
// once and nothing is reported, whether or not a browser starts.
enum class Page {
    ForumHome,
    OnlineHelp,
    Download,
    Family,
    Donation,
    FullBrand,
    CoBrand,
};

// The page's address, on the sites the program was built for.
QUrl PageAddress(Page page);
void OpenPage(Page page);
// Opens an address made elsewhere (the referral page); an invalid one is ignored.
void OpenAddress(const QUrl& address);
