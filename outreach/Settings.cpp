#include "outreach/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <memory>

#include "outreach/Scrambler.h"

namespace {

QString g_testFile;

std::unique_ptr<QSettings> openStore()
{
    if (!g_testFile.isEmpty())
        return std::make_unique<QSettings>(g_testFile, QSettings::IniFormat);
    QString app = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (app.isEmpty())
        app = QStringLiteral("kestrune");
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
    auto store = openStore();
    if (store->status() != QSettings::NoError)
        return std::nullopt;
    const QVariant value = store->value(valueName(key));
    if (!value.isValid())
        return QString();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return modHelp::UnscrambleText(value.toString());
}

void UseFileForTesting(const QString& path) { g_testFile = path; }

} // namespace SettingsStore

namespace modHelp {

QString ReadSetting(const QString& key) { return SettingsStore::Read(key).value_or(QString()); }

bool WriteSetting(const QString& key, const QString& text)
{
    auto store = openStore();
    if (store->status() != QSettings::NoError || !store->isWritable())
        return false;
    store->setValue(valueName(key), ScrambleText(text));
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace modHelp
