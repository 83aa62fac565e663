#pragma once

#include <QString>

// What the program under test was built with, from the build's own settings
// (never from the program's code): its caption and the addresses of its pages.
inline QString BuiltCaption() { return QStringLiteral("Kestrune v" KESTRUNE_BUILT_VERSION); }
// The forum site's page at `path` ("" for its home page).
inline QString ForumPage(const char* path = "") { return QStringLiteral(KESTRUNE_BUILT_FORUM_SITE) + QLatin1String(path); }
inline QString HelpPage(const char* path) { return QStringLiteral(KESTRUNE_BUILT_HELP_SITE) + QLatin1String(path); }
