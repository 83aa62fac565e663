/*
 * Builds the caption anew on each call, reading the version as Latin-1.
 */
#include "toolkit/Caption.h"

#include "config/BuildInfo.h"

QString ProgramCaption() { return QStringLiteral("Kestrune v") + QLatin1String(BuildInfo::Version); }
