#pragma once

#include <QString>
#include <optional>

// The program's settings in the platform's per-user store, named after the
// executable, in the section "Settings": on Windows the user's part of the
// registry (HKEY_CURRENT_USER\Software\<name>), elsewhere the user's own INI
// file in the configuration folder; no system-wide file is read. Names and values are stored scrambled. A store whose file, or
// the file its link points to, is there but is not a regular file (a pipe, a
// device, a folder, a socket), or whose lock file is not one, is left alone for
// the run: it reads as unreadable and takes no write. A leftover lock delays a
// write a moment at most.
namespace SettingsStore {
// The value; std::nullopt when the store cannot be read. Absent reads as "".
std::optional<QString> Read(const QString& key);
// Stores the value and makes sure it reached the store; false on failure. The
// file is replaced whole, never left half written.
bool Write(const QString& key, const QString& text);
// The store's file.
QString Path();
// Points the store at an INI file of the caller's (tests); empty restores the default.
void UseFileForTesting(const QString& path);
} // namespace SettingsStore
