#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Held for the life of the process, so a second copy started by the same user
// can tell that the program is already running. A lock left behind by a copy
// that crashed or was killed is recognised as stale and taken over.
class SingleInstance {
public:
    // The lock file in the user's runtime folder (or a per-user fallback).
    static QString DefaultLockPath();
    explicit SingleInstance(const QString& lockPath = DefaultLockPath());

    // True when this process now holds the lock, or when the lock cannot be
    // made at all (an unwritable folder must not keep the user out).
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};
