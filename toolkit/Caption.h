#pragma once

#include <QString>

// "Kestrune v<version>": the caption of every window and the program's name
// and version as the about box and the exit screen show them. The version is
// the build's.
QString ProgramCaption();
