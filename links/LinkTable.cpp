/*
 * Builds each address by joining one of two site constants to a fixed path. Nothing is put between
 * them, so a path brings its own leading slash, and the empty path gives the forum constant alone.
 */
#include "links/LinkTable.h"

#include "links/SiteSettings.h"

namespace {
QString forum(const char* path) { return QLatin1String(SiteSettings::ForumSite) + QLatin1String(path); }
QString help(const char* path) { return QLatin1String(SiteSettings::HelpSite) + QLatin1String(path); }
} // namespace

namespace LinkTable {
QString ForumHome() { return forum(""); }
QString OnlineHelp() { return forum("/kestrune/kestrune-help.html"); }
QString DownloadPage() { return forum("/kestrune/download-kestrune.html"); }
QString FamilyPage() { return forum("/orbalinsoftwares"); }
QString DonationPage() { return help("/donate.html"); }
QString FullBrandPage() { return help("/fully-branded.html"); }
QString CoBrandPage() { return help("/co-brand.html"); }
} // namespace LinkTable
