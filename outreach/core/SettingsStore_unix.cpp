#include "outreach/core/SettingsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <memory>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "outreach/core/Scrambler.h"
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

// The user's own file and nothing else: no system-wide fallback (a file in
// $XDG_CONFIG_DIRS could hold start-up or answer for the user).
std::unique_ptr<QSettings> openStore(const QString& path)
{
    auto store = std::make_unique<QSettings>(path, QSettings::IniFormat);
    store->setFallbacksEnabled(false);
    return store;
}

// Writes all of `bytes` to a new file that nobody else has, flushed to the disk.
bool writeNewFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, mode) == 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

std::optional<QByteArray> readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// A name beside the store that no file and no earlier settings object has had.
QString scratchName(const QString& folder)
{
    static int serial = 0;
    return QStringLiteral("%1/.kestrune-%2-%3-%4.tmp")
        .arg(folder)
        .arg(::getpid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(++serial);
}

// Every key and value of an INI file, read from the disk by a settings object
// that has never seen the path before.
std::optional<QMap<QString, QVariant>> contentsOf(const QString& folder, const QByteArray& bytes)
{
    const QString copy = scratchName(folder);
    if (!writeNewFile(copy, bytes, 0600)) {
        QFile::remove(copy);
        return std::nullopt;
    }
    std::optional<QMap<QString, QVariant>> result;
    {
        QSettings reader(copy, QSettings::IniFormat);
        if (reader.status() == QSettings::NoError) {
            result.emplace();
            for (const QString& key : reader.allKeys())
                result->insert(key, reader.value(key));
        }
    }
    QFile::remove(copy);
    return result;
}

QString valueName(const QString& key)
{
    return QStringLiteral("Settings/") + Scrambler::Scramble(key);
}

// The store's bytes with `name` set to `value`, as Qt writes an INI file:
// made in a scratch file beside the store that nobody else has. Qt can lose
// the error of the last block it writes; what reached the disk is read back
// and must hold everything that was meant to.
std::optional<QByteArray> withValue(const QString& folder, const QByteArray& original, const QString& name,
                                    const QString& value)
{
    const QString scratch = scratchName(folder);
    const auto removeScratch = qScopeGuard([&scratch] { QFile::remove(scratch); });
    if (!writeNewFile(scratch, original, 0600))
        return std::nullopt;
    QMap<QString, QVariant> intended;
    {
        QSettings store(scratch, QSettings::IniFormat);
        if (store.status() != QSettings::NoError || !store.isWritable())
            return std::nullopt;
        store.setValue(name, value);
        for (const QString& key : store.allKeys())
            intended.insert(key, store.value(key));
        store.sync();
        if (store.status() != QSettings::NoError)
            return std::nullopt;
    }
    std::optional<QByteArray> written = readWhole(scratch);
    if (!written)
        return std::nullopt;
    const auto onDisk = contentsOf(folder, *written);
    if (!onDisk || *onDisk != intended)
        return std::nullopt;
    return written;
}

} // namespace

namespace SettingsStore {

std::optional<QString> Read(const QString& key)
{
    const QString path = storePath();
    if (path.isEmpty() || !usable(path))
        return std::nullopt;
    // Read from the disk as it is now. Qt keeps what it read of a path and
    // trusts it while the file's time and size stay the same: a date written
    // since, of the same length, within the same tick of the file system's
    // clock, would be missed. The bytes are read through a new name, where
    // the folder lets one be made, else through the path itself.
    QVariant value;
    const std::optional<QByteArray> bytes = QFileInfo::exists(path) ? readWhole(path) : QByteArray();
    if (!bytes)
        return std::nullopt;
    if (const auto contents = contentsOf(QFileInfo(path).absolutePath(), *bytes)) {
        value = contents->value(valueName(key));
    } else {
        auto store = openStore(path);
        if (store->status() != QSettings::NoError)
            return std::nullopt;
        value = store->value(valueName(key));
    }
    if (!value.isValid())
        return QString();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return Scrambler::Unscramble(value.toString());
}

bool Write(const QString& key, const QString& text)
{
    const QString path = storePath();
    if (path.isEmpty() || !usable(path) || !lockFreeSoon(path))
        return false;
    // A store that is a link stays one: the file it points to is replaced.
    const QString target = UserFiles::FileBehind(path);
    const QString folder = QFileInfo(target).absolutePath();
    if (!UserFiles::MakeFolders(folder))
        return false;
    const std::optional<QByteArray> original = QFileInfo::exists(target) ? readWhole(target) : QByteArray();
    if (!original)
        return false;
    const std::optional<QByteArray> edited = withValue(folder, *original, valueName(key), Scrambler::Scramble(text));
    if (!edited)
        return false;
    return UserFiles::WriteWholeFile(
        target, [&edited](QIODevice& out, QString*) { return out.write(*edited) == edited->size(); }, nullptr,
        UserFiles::NewFileAccess::OwnerOnly);
}

QString Path() { return storePath(); }

void UseFileForTesting(const QString& path) { g_testFile = path; }

} // namespace SettingsStore
