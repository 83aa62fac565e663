#include "outreach/core/SettingsFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QScopeGuard>
#include <QSettings>

#include "outreach/core/Scrambler.h"
#include "toolkit/UserFiles.h"

namespace {

std::optional<QByteArray> readWhole(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QByteArray();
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
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(++serial);
}

// Writes all of `bytes` to a file of a new name (never one, nor a link, that
// is there), the user's alone.
bool writeNewFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

// Every key and value of INI text, read by a settings object that has never
// seen its file before: Qt keeps what it read of a path and trusts it while
// the file's time and size stay the same.
std::optional<QMap<QString, QVariant>> contentsOf(const QString& folder, const QByteArray& bytes)
{
    const QString copy = scratchName(folder);
    const auto removeCopy = qScopeGuard([&copy] { QFile::remove(copy); });
    if (!writeNewFile(copy, bytes))
        return std::nullopt;
    QSettings reader(copy, QSettings::IniFormat);
    if (reader.status() != QSettings::NoError)
        return std::nullopt;
    QMap<QString, QVariant> contents;
    for (const QString& key : reader.allKeys())
        contents.insert(key, reader.value(key));
    return contents;
}

// The file's bytes with `name` set to `value`, as Qt writes an INI file:
// made in a scratch file beside it that nobody else has. Qt can lose the
// error of the last block it writes; what reached the file is read back and
// must hold everything that was meant to.
std::optional<QByteArray> withValue(const QString& folder, const QByteArray& original, const QString& name,
                                    const QString& value)
{
    const QString scratch = scratchName(folder);
    const auto removeScratch = qScopeGuard([&scratch] { QFile::remove(scratch); });
    if (!writeNewFile(scratch, original))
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

// Qt's own lock waits for ever on a lock it thinks alive; a leftover one (no
// live owner, or no owner written in it at all) is cleared first, and one
// that a live writer holds for more than a moment makes the write fail.
bool lockFreeSoon(const QString& path)
{
    QLockFile probe(path + QStringLiteral(".lock"));
    probe.setStaleLockTime(100);
    // Any other failure (the folder is not made yet) is the writer's own to meet.
    return probe.tryLock(300) || probe.error() != QLockFile::LockFailedError;
}

} // namespace

namespace SettingsFile {

QString ValueName(const QString& key) { return QStringLiteral("Settings/") + Scrambler::Scramble(key); }

std::optional<QString> Unscrambled(const QVariant& value)
{
    if (!value.isValid())
        return QString();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return Scrambler::Unscramble(value.toString());
}

std::optional<QString> Read(const QString& path, const QString& key)
{
    // Read from the disk as it is now: a date written since, of the same
    // length, within the same tick of the file system's clock, would be
    // missed by a settings object that read the path before. The bytes are
    // read through a new name, where the folder lets one be made, else
    // through the path itself.
    const std::optional<QByteArray> bytes = readWhole(path);
    if (!bytes)
        return std::nullopt;
    if (const auto contents = contentsOf(QFileInfo(path).absolutePath(), *bytes))
        return Unscrambled(contents->value(ValueName(key)));
    // The user's own file and nothing else: no system-wide fallback.
    QSettings store(path, QSettings::IniFormat);
    store.setFallbacksEnabled(false);
    if (store.status() != QSettings::NoError)
        return std::nullopt;
    return Unscrambled(store.value(ValueName(key)));
}

bool Write(const QString& path, const QString& key, const QString& text)
{
    if (!lockFreeSoon(path))
        return false;
    // A file that is a link stays one: the file it points to is replaced.
    const QString target = UserFiles::FileBehind(path);
    const QString folder = QFileInfo(target).absolutePath();
    if (!UserFiles::MakeFolders(folder))
        return false;
    const std::optional<QByteArray> original = readWhole(target);
    if (!original)
        return false;
    const std::optional<QByteArray> edited = withValue(folder, *original, ValueName(key), Scrambler::Scramble(text));
    if (!edited)
        return false;
    return UserFiles::WriteWholeFile(
        target, [&edited](QIODevice& out, QString*) { return out.write(*edited) == edited->size(); }, nullptr,
        UserFiles::NewFileAccess::OwnerOnly);
}

} // namespace SettingsFile
