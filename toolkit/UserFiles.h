#pragma once

#include <QString>
#ifndef Q_OS_WIN
#include <sys/types.h>
#endif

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
// The owner and group that a new file made in `folder` should have: the
// folder's when running as root in a folder of another user's, else ours.
#ifdef Q_OS_WIN
struct Owner {};
#else
struct Owner {
    uid_t uid;
    gid_t gid;
};
#endif
Owner OwnerForNewFileIn(const QString& folder);
// Gives the open file `fd` that owner; false when that is not allowed.
bool GiveTo(int fd, Owner owner);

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
