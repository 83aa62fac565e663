#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

class QIODevice;

// Files and folders written in the user's own folders. Run as root with a
// user's HOME (sudo -E), whatever the program makes there is handed to the
// owner of the folder it is made in, so that the user can still write it
// later; a file replaced keeps the owner, group and mode of the one before.
// On Windows a file is its maker's, with the rights its folder passes on:
// no owner is ever changed there.
namespace UserFiles {
// Makes the folder and every missing one above it; each one made goes to the
// owner of the folder it is made in. False when it is not a folder at the end.
bool MakeFolders(const QString& path);

// The file that a write to `path` replaces: `path` itself, or the file its
// link points to (there or not yet), so that a link stays a link.
QString FileBehind(const QString& path);

// Who may read and write a file that is new: everyone the umask lets (a
// document), or the user alone (the program's own settings).
enum class NewFileAccess { Shared, OwnerOnly };
// Writes `path` whole or not at all: `write` fills a scratch file beside the
// file (beside the one a link points to), which takes its place once all of
// it is on the disk; a file that was there is left as it was until then.
// The new file keeps the owner, group and mode of the one it replaces, or is
// made with `access` and goes to the owner of its folder. False, with what
// failed in `error`, when anything did; nothing is left behind then, except
// the new file in its place when only the folder's flush to the disk failed.
bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&, QString*)>& write, QString* error,
                    NewFileAccess access = NewFileAccess::Shared);

#ifndef Q_OS_WIN
// A user and a group files are given to.
struct Owner {
    uid_t uid;
    gid_t gid;
};
// The owner and group that a file written whole at `path` should have: those
// of the file there (root keeps both; a user keeps the group when a member
// of it), else the folder's when running as root, else ours.
Owner OwnerForFile(const QString& path);

// Run as root with a user's HOME, a file that Qt writes by itself in the
// user's folders (its own settings, which it replaces whole at each write,
// and the folders it makes for it) would be root's. Taken before Qt writes,
// a KeptOwner gives them back after: the file to the owner and group it had,
// or to the owner of its folder, each folder made to the owner of the one it
// is in. Only what root made there is touched, found without following a
// link from the folder that was there before (the user's, still the same).
class KeptOwner {
public:
    explicit KeptOwner(const QString& path);
    void giveBack() const;

private:
    bool m_active = false;
    Owner m_owner{};
    QString m_anchor;
    dev_t m_anchorDevice = 0;
    ino_t m_anchorInode = 0;
    QStringList m_below;
};
#endif

// A path taken from the environment, decoded as the file system names files;
// empty when unset, and empty too when its bytes cannot be told as text
// without naming another place (not valid in the locale's encoding).
QString PathFromEnvironment(const char* name);
// True when the variable is unset or its bytes are told exactly as text.
bool EnvironmentPathIsExact(const char* name);

// The home folder of the user the program runs as, from the password
// database, or empty.
QString AccountHome();
// The user's own home folder: HOME when it is a folder of this user's, else
// the account's when that is; empty when neither is.
QString OwnHome();
} // namespace UserFiles
