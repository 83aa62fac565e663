#include "outreach/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <memory>
#include <sys/stat.h>

#include "outreach/Scrambler.h"

namespace {

QString g_testFile;

// The store's file: the one the platform's per-user store uses, named after the
// executable (an INI file in the user's configuration folder here).
QString storePath()
{
    if (!g_testFile.isEmpty())
        return g_testFile;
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

// The store's own lock waits for ever on a lock it thinks alive; a leftover
// one (no live owner, or no owner written in it at all) is cleared first, and
// one that a live writer holds for more than a moment makes the write fail.
bool lockFreeSoon(const QString& path)
{
    QLockFile probe(lockPath(path));
    probe.setStaleLockTime(100);
    // Any other failure (the folder is not made yet) is the store's own to meet.
    return probe.tryLock(300) || probe.error() != QLockFile::LockFailedError;
}

std::unique_ptr<QSettings> openStore(const QString& path)
{
    if (!g_testFile.isEmpty())
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    QString app = QFileInfo(path).completeBaseName();
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, app);
}

QString valueName(const QString& key)
{
    return QStringLiteral("Settings/") + modHelp::ScrambleText(key);
}

} // namespace

namespace SettingsStore {

std::optional<QString> Read(const QString& key)
{
    const QString path = storePath();
    if (!usable(path))
        return std::nullopt;
    auto store = openStore(path);
    if (store->status() != QSettings::NoError)
        return std::nullopt;
    const QVariant value = store->value(valueName(key));
    if (!value.isValid())
        return QString();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return modHelp::UnscrambleText(value.toString());
}

QString Path() { return storePath(); }

void UseFileForTesting(const QString& path) { g_testFile = path; }

} // namespace SettingsStore

namespace modHelp {

QString ReadSetting(const QString& key) { return SettingsStore::Read(key).value_or(QString()); }

bool WriteSetting(const QString& key, const QString& text)
{
    const QString path = storePath();
    if (!usable(path) || !lockFreeSoon(path))
        return false;
    auto store = openStore(path);
    if (store->status() != QSettings::NoError || !store->isWritable())
        return false;
    store->setValue(valueName(key), ScrambleText(text));
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace modHelp
