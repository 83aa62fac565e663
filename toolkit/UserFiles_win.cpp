#include "toolkit/UserFiles.h"

#include <QDir>
#include <QFileInfo>

namespace UserFiles {

Owner OwnerForNewFileIn(const QString&) { return {}; }

bool GiveTo(int, Owner) { return true; }

bool MakeFolders(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    return QDir().mkpath(clean) && QFileInfo(clean).isDir();
}

// The environment is text (UTF-16) on Windows: every name is told exactly.
bool EnvironmentPathIsExact(const char*) { return true; }

QString PathFromEnvironment(const char* name) { return qEnvironmentVariable(name); }

QString AccountHome() { return QDir::homePath(); }

QString OwnHome()
{
    const QString home = QDir::homePath();
    return QFileInfo(home).isDir() ? home : QString();
}

} // namespace UserFiles
