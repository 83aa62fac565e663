#include "app/LaunchEnvironment.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/UserFiles.h"

namespace {

QProcessEnvironment& original()
{
    static QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return environment;
}

// A folder that exists, is this user's and no one else's.
bool isPrivateFolder(const QByteArray& native)
{
    struct stat info {};
    return !native.isEmpty() && native.startsWith('/') && ::lstat(native.constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0077) == 0;
}

} // namespace

namespace LaunchEnvironment {

void OpenClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is `fd` itself: every lower one is open by now.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void KeepAccessibilityBridgeOn()
{
    (void)original();
    if (qgetenv("QT_ACCESSIBILITY") == "0")
        return;
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

void SettleUserFolders()
{
    (void)original();
    // A folder named in bytes that are no text would be named by Qt with
    // other bytes (U+FFFD for each one it cannot read), which is another
    // place: beside that folder, or in its parent. Such a HOME is as good as
    // none, and such a folder of the others is left to its default.
    if (!UserFiles::EnvironmentPathIsExact("HOME"))
        qunsetenv("HOME");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR",
                             "TMPDIR"}) {
        if (!UserFiles::EnvironmentPathIsExact(name))
            qunsetenv(name);
    }
    if (qEnvironmentVariableIsEmpty("HOME")) {
        const QString home = UserFiles::AccountHome();
        if (!home.isEmpty())
            qputenv("HOME", QFile::encodeName(home));
    }
    if (isPrivateFolder(qgetenv("XDG_RUNTIME_DIR")))
        return;
    const QByteArray session = "/run/user/" + QByteArray::number(::geteuid());
    if (isPrivateFolder(session)) {
        qputenv("XDG_RUNTIME_DIR", session);
        return;
    }
    const QString home = UserFiles::OwnHome();
    if (!home.isEmpty()) {
        const QString folder = home + QStringLiteral("/.cache/kestrune/runtime");
        const QByteArray native = QFile::encodeName(folder);
        if (UserFiles::MakeFolders(folder) && ::chmod(native.constData(), 0700) == 0 && isPrivateFolder(native)) {
            qputenv("XDG_RUNTIME_DIR", native);
            return;
        }
    }
    // Nothing of the user's own to be had: Qt makes its own and says so.
    qunsetenv("XDG_RUNTIME_DIR");
}

QProcessEnvironment Original() { return original(); }

} // namespace LaunchEnvironment
