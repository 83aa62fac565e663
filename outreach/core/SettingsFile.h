#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The settings kept in an INI file, as both platforms' stores keep them in
// one (the file of the user's configuration on Linux, the file given for
// testing on Windows): one value in the section "Settings", its name and
// value scrambled. Where the file may be is the caller's to check.
namespace SettingsFile {
// The name a key is stored under, in the section "Settings", scrambled (a
// registry key's name on Windows too).
QString ValueName(const QString& key);
// The text of a stored value: "" for none, std::nullopt for one that is not text.
std::optional<QString> Unscrambled(const QVariant& value);

// The value at `key`; "" when the file or the key is absent, std::nullopt
// when the file cannot be read.
std::optional<QString> Read(const QString& path, const QString& key);
// Replaces the file (the one it points to, if a link) whole with the same
// contents and the value set, once what Qt wrote for it has been read back
// and holds everything meant. A new file is the user's alone. False when the
// lock stays taken or anything failed; the file is then as it was.
bool Write(const QString& path, const QString& key, const QString& text);
} // namespace SettingsFile
