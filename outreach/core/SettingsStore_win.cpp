#include "outreach/core/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <memory>

#include "outreach/core/Scrambler.h"
#include "outreach/core/SettingsFile.h"

// On Windows the settings are where Windows programs keep theirs: in the
// user's part of the registry, HKEY_CURRENT_USER\Software\<executable's name>,
// in the key "Settings". A value the registry takes is written whole or not
// at all, and is flushed to the disk before the write is taken for done.
// An INI file given for testing is kept as on Linux.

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

// The file given for testing: absent or a plain file (no folder, no link).
bool usable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return info.isFile() && !info.isSymLink() && !info.isJunction();
}

} // namespace

namespace SettingsStore {

std::optional<QString> Read(const QString& key)
{
    if (!g_testFile.isEmpty())
        return usable(g_testFile) ? SettingsFile::Read(g_testFile, key) : std::nullopt;
    const auto store = openRegistry();
    if (store->status() != QSettings::NoError)
        return std::nullopt;
    const QVariant value = store->value(SettingsFile::ValueName(key));
    if (store->status() != QSettings::NoError)
        return std::nullopt;
    return SettingsFile::Unscrambled(value);
}

bool Write(const QString& key, const QString& text)
{
    if (!g_testFile.isEmpty())
        return usable(g_testFile) && SettingsFile::Write(g_testFile, key, text);
    const QString stored = Scrambler::Scramble(text);
    {
        const auto store = openRegistry();
        if (store->status() != QSettings::NoError || !store->isWritable())
            return false;
        store->setValue(SettingsFile::ValueName(key), stored);
        // Flushed to the disk (RegFlushKey).
        store->sync();
        if (store->status() != QSettings::NoError)
            return false;
    }
    // What the registry holds now, read anew, is what was meant.
    const auto check = openRegistry();
    return check->value(SettingsFile::ValueName(key)) == QVariant(stored);
}

QString Path() { return g_testFile.isEmpty() ? openRegistry()->fileName() : g_testFile; }

void UseFileForTesting(const QString& path) { g_testFile = path; }

} // namespace SettingsStore
