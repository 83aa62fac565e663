#include "outreach/core/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>

#include "outreach/core/SettingsFile.h"
#include "toolkit/UserFiles.h"

namespace {

QString g_testFile;

// The store's file: the one the platform's per-user store uses, named after the
// executable (an INI file in the user's configuration folder here). Empty when
// the folder's name in the environment cannot be told as text: any text made
// of it would name another place, and the store is then left alone.
QString storePath()
{
    if (!g_testFile.isEmpty())
        return g_testFile;
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    const bool fromConfigHome = configHome.startsWith('/');
    if (!UserFiles::EnvironmentPathIsExact(fromConfigHome ? "XDG_CONFIG_HOME" : "HOME"))
        return {};
    QString app = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (app.isEmpty())
        app = QStringLiteral("kestrune");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + app +
           QStringLiteral(".conf");
}

// Absent, or a regular file: nothing else is opened or written over. A pipe
// would hold start-up in open(), and a device or folder would be replaced by
// the new file. The file may be a link to a regular file (a dotfiles folder).
bool absentOrRegular(const QString& path, bool followLinks)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if ((followLinks ? ::stat(native.constData(), &info) : ::lstat(native.constData(), &info)) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

QString lockPath(const QString& store) { return store + QStringLiteral(".lock"); }

// True when the store can be used this run at all.
bool usable(const QString& path)
{
    // The lock file is only ever a plain file, never followed.
    return absentOrRegular(path, true) && absentOrRegular(lockPath(path), false);
}

} // namespace

namespace SettingsStore {

std::optional<QString> Read(const QString& key)
{
    const QString path = storePath();
    if (path.isEmpty() || !usable(path))
        return std::nullopt;
    return SettingsFile::Read(path, key);
}

bool Write(const QString& key, const QString& text)
{
    const QString path = storePath();
    if (path.isEmpty() || !usable(path))
        return false;
    return SettingsFile::Write(path, key, text);
}

QString Path() { return storePath(); }

void UseFileForTesting(const QString& path) { g_testFile = path; }

} // namespace SettingsStore
