#pragma once

#include <QString>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>

// Held for the life of the process, so that a second copy started by the same
// user can tell that the program is already running. The lock is one the
// system holds on an open file and drops when its owner ends, however it ends
// (an flock() lock on Unix, a file opened for no one else on Windows): what a
// leftover file holds never matters, and a copy that crashed or was
// killed never keeps the user out.
//
// A path that starts with "@" names no file but a socket of the kernel's own
// (an abstract Unix socket name): nothing is made on disk, a read-only or
// full file system does not matter, and the name goes with its holder.
class SingleInstance {
public:
    // The locks a copy takes, every one of which must be had: the kernel's
    // name of the user and the user's home, which every copy of the same user
    // finds whatever its environment says (with or without XDG_RUNTIME_DIR,
    // HOME or a session, with a read-only home); one in the user's private
    // runtime folder, and one in a private folder of the user's own home.
    // On Windows: one in the user's local application data, the folder the
    // system names for the account whatever the environment says, shared by
    // every session of the user's.
    static QStringList defaultLockPaths();
    explicit SingleInstance(const QString& lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False only when another live copy holds the lock. A lock that cannot be
    // had for any other reason (the path is a folder, a link, unwritable...)
    // must not keep the user out, and gives true without holding it.
    bool acquire();
    bool held() const;

private:
    bool acquireName();

    QString m_path;
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_fd = -1;
    QPointer<QSocketNotifier> m_answering;
#endif
};
