#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/UserFiles.h"

namespace {

// A folder that only this user can write to, or the empty text.
QString privateFolder(const QString& path, bool make)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || (make && !UserFiles::MakeFolders(path)))
        return {};
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return {};
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return {};
    return path;
}

} // namespace

QStringList SingleInstance::defaultLockPaths()
{
    const QString name = QStringLiteral("/kestrune-%1.lock").arg(::geteuid());
    QStringList paths;
    // The runtime folder is the user's own by now (see LaunchEnvironment).
    const QString runtime = privateFolder(UserFiles::PathFromEnvironment("XDG_RUNTIME_DIR"), false);
    if (!runtime.isEmpty())
        paths << runtime + name;
    // Not the XDG cache folder: a copy started with another environment must
    // find the same file.
    const QString home = UserFiles::OwnHome();
    const QString cache = home.isEmpty() ? QString() : privateFolder(home + QStringLiteral("/.cache/kestrune"), true);
    if (!cache.isEmpty() && !paths.contains(cache + name))
        paths << cache + name;
    return paths;
}

SingleInstance::SingleInstance(const QString& lockPath) : m_path(lockPath) {}

bool SingleInstance::held() const { return m_fd >= 0; }

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstance::acquire()
{
    if (m_fd >= 0)
        return true;
    if (m_path.isEmpty())
        return true;
    const QByteArray native = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Never follows a link and never waits on a pipe put in the file's place.
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0)
            return true;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return true;
        }
        if (info.st_uid != ::geteuid()) {
            // Another user's file (left in a folder that was once open to
            // others) is no lock of this user's: it is replaced by one that is.
            ::close(fd);
            if (attempt > 0 || ::unlink(native.constData()) != 0)
                return true;
            continue;
        }
        if ((info.st_mode & 0077) != 0)
            (void)::fchmod(fd, 0600);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return true;
        }
        const bool anotherCopy = errno == EWOULDBLOCK;
        ::close(fd);
        return !anotherCopy;
    }
    return true;
}
