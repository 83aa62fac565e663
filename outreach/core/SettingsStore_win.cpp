#include "outreach/core/SettingsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <memory>

#include "outreach/core/Scrambler.h"
#include "toolkit/UserFiles.h"

// On Windows the settings are where Windows programs keep theirs: in the
// user's part of the registry, HKEY_CURRENT_USER\Software\<executable's name>,
// in the key "Settings". A value the registry takes is written whole or not
// at all, and is flushed to the disk before the write is taken for done.
// An INI file given for testing is written as a whole new file that replaces
// the old one once it is on the disk, its owner left as the system made it.

namespace {

QString g_testFile;

QString appName()
{
    QString app = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return app.isEmpty() ? QStringLiteral("kestrune") : app;
}

std::unique_ptr<QSettings> openRegistry()
{
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, appName());
    store->setFallbacksEnabled(false);
    return store;
}

QString valueName(const QString& key) { return QStringLiteral("Settings/") + Scrambler::Scramble(key); }

std::optional<QString> unscrambled(const QVariant& value)
{
    if (!value.isValid())
        return QString();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return Scrambler::Unscramble(value.toString());
}

// The file given for testing: absent or a plain file (no folder, no link).
bool usable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return info.isFile() && !info.isSymLink() && !info.isJunction();
}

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

QString scratchName(const QString& folder)
{
    static int serial = 0;
    return QStringLiteral("%1/.kestrune-%2-%3-%4.tmp")
        .arg(folder)
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(++serial);
}

bool writeNew(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

// Every key and value of INI text, read by a settings object that has never
// seen its file before (Qt trusts what it read of a path while the file's
// time and size stay the same).
std::optional<QMap<QString, QVariant>> contentsOf(const QString& folder, const QByteArray& bytes)
{
    const QString copy = scratchName(folder);
    if (!writeNew(copy, bytes)) {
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

// A leftover lock of Qt's is cleared; one that a live writer holds for more
// than a moment makes the write fail.
bool lockFreeSoon(const QString& path)
{
    QLockFile probe(path + QStringLiteral(".lock"));
    probe.setStaleLockTime(100);
    return probe.tryLock(300) || probe.error() != QLockFile::LockFailedError;
}

std::optional<QString> readFile(const QString& path, const QString& key)
{
    if (!usable(path))
        return std::nullopt;
    if (!QFileInfo::exists(path))
        return QString();
    const std::optional<QByteArray> bytes = readWhole(path);
    if (!bytes)
        return std::nullopt;
    const auto contents = contentsOf(QFileInfo(path).absolutePath(), *bytes);
    if (!contents)
        return std::nullopt;
    return unscrambled(contents->value(valueName(key)));
}

bool writeFile(const QString& path, const QString& key, const QString& text)
{
    if (!usable(path) || !lockFreeSoon(path))
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!UserFiles::MakeFolders(folder))
        return false;
    const std::optional<QByteArray> original = readWhole(path);
    if (!original)
        return false;
    // The new contents are made in a scratch file beside the store, then
    // written whole to a file that takes the store's place once it is on the disk.
    const QString scratch = scratchName(folder);
    const auto fail = [&scratch] {
        QFile::remove(scratch);
        return false;
    };
    if (!writeNew(scratch, *original))
        return fail();
    QMap<QString, QVariant> intended;
    {
        QSettings store(scratch, QSettings::IniFormat);
        if (store.status() != QSettings::NoError || !store.isWritable())
            return fail();
        store.setValue(valueName(key), Scrambler::Scramble(text));
        for (const QString& name : store.allKeys())
            intended.insert(name, store.value(name));
        store.sync();
        if (store.status() != QSettings::NoError)
            return fail();
    }
    const std::optional<QByteArray> written = readWhole(scratch);
    if (!written)
        return fail();
    const auto onDisk = contentsOf(folder, *written);
    if (!onDisk || *onDisk != intended)
        return fail();
    QFile::remove(scratch);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(*written) != written->size()) {
        file.cancelWriting();
        return false;
    }
    // The new file reaches the disk (FlushFileBuffers) before it replaces the old.
    return file.commit();
}

} // namespace

namespace SettingsStore {

std::optional<QString> Read(const QString& key)
{
    if (!g_testFile.isEmpty())
        return readFile(g_testFile, key);
    const auto store = openRegistry();
    if (store->status() != QSettings::NoError)
        return std::nullopt;
    const QVariant value = store->value(valueName(key));
    if (store->status() != QSettings::NoError)
        return std::nullopt;
    return unscrambled(value);
}

bool Write(const QString& key, const QString& text)
{
    if (!g_testFile.isEmpty())
        return writeFile(g_testFile, key, text);
    const QString stored = Scrambler::Scramble(text);
    {
        const auto store = openRegistry();
        if (store->status() != QSettings::NoError || !store->isWritable())
            return false;
        store->setValue(valueName(key), stored);
        // Flushed to the disk (RegFlushKey).
        store->sync();
        if (store->status() != QSettings::NoError)
            return false;
    }
    // What the registry holds now, read anew, is what was meant.
    const auto check = openRegistry();
    return check->value(valueName(key)) == QVariant(stored);
}

QString Path() { return g_testFile.isEmpty() ? openRegistry()->fileName() : g_testFile; }

void UseFileForTesting(const QString& path) { g_testFile = path; }

} // namespace SettingsStore
