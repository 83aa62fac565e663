#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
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

// The name of the kernel's own lock of one user's copies with one home: the
// user's number and the home folder's device and inode, so that every copy of
// the user finds it whatever its environment, HOME's spelling and the file
// system's state (read-only, full) say, and copies with homes of their own
// (test runs side by side) do not meet.
QString userWideName()
{
    QString name = QStringLiteral("@kestrune/%1").arg(::geteuid());
    const QString home = UserFiles::OwnHome();
    struct stat info {};
    if (!home.isEmpty() && ::stat(QFile::encodeName(home).constData(), &info) == 0)
        name += QStringLiteral("/%1:%2").arg(quint64(info.st_dev)).arg(quint64(info.st_ino));
    return name;
}

bool abstractAddress(const QString& name, sockaddr_un* address, socklen_t* length)
{
    const QByteArray bytes = name.mid(1).toUtf8();
    if (bytes.isEmpty() || std::size_t(bytes.size()) + 1 > sizeof(address->sun_path))
        return false;
    *address = {};
    address->sun_family = AF_UNIX;
    // A name that starts with a nul byte is the kernel's alone: no file.
    std::memcpy(address->sun_path + 1, bytes.constData(), std::size_t(bytes.size()));
    *length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(bytes.size()));
    return true;
}

enum class NameHeld { ByUs, ByOurUser, Free, NotOurs };

// Binds the name, or says who has it: the owner of a socket listening there,
// asked of the kernel (SO_PEERCRED), so another user who took the name first
// keeps no one out.
NameHeld holdName(const sockaddr_un& address, socklen_t length, int* held)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return NameHeld::NotOurs;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        if (::listen(fd, SOMAXCONN) == 0) {
            *held = fd;
            return NameHeld::ByUs;
        }
        ::close(fd);
        return NameHeld::NotOurs;
    }
    const bool taken = errno == EADDRINUSE;
    ::close(fd);
    if (!taken)
        return NameHeld::NotOurs;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return NameHeld::NotOurs;
    NameHeld answer = NameHeld::NotOurs;
    if (::connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        struct ucred peer {};
        socklen_t size = sizeof peer;
        if (::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid())
            answer = NameHeld::ByOurUser;
    } else if (errno == ECONNREFUSED) {
        // Bound but not listening yet (a copy starting at this moment), or
        // just let go (a copy that ended): asked again.
        answer = NameHeld::Free;
    }
    ::close(probe);
    return answer;
}

} // namespace

QStringList SingleInstance::defaultLockPaths()
{
    const QString name = QStringLiteral("/kestrune-%1.lock").arg(::geteuid());
    QStringList paths{userWideName()};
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
    delete m_answering;
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstance::acquireName()
{
    sockaddr_un address {};
    socklen_t length = 0;
    if (!abstractAddress(m_path, &address, &length))
        return true;
    for (int attempt = 0; attempt < 200; ++attempt) {
        switch (holdName(address, length, &m_fd)) {
        case NameHeld::ByUs:
            // Copies turned away knock once each: they are let in and let
            // go, so that the kernel's queue of them never fills.
            if (QCoreApplication::instance()) {
                m_answering = new QSocketNotifier(m_fd, QSocketNotifier::Read, QCoreApplication::instance());
                QObject::connect(m_answering, &QSocketNotifier::activated, m_answering, [fd = m_fd] {
                    for (int knock; (knock = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                        ::close(knock);
                });
            }
            return true;
        case NameHeld::ByOurUser:
            return false;
        case NameHeld::NotOurs:
            return true;
        case NameHeld::Free:
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            break;
        }
    }
    return true;
}

bool SingleInstance::acquire()
{
    if (m_fd >= 0)
        return true;
    if (m_path.isEmpty())
        return true;
    if (m_path.startsWith(QLatin1Char('@')))
        return acquireName();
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
