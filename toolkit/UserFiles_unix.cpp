#include "toolkit/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace UserFiles {

Owner OwnerForNewFileIn(const QString& folder)
{
    const Owner ours{::geteuid(), ::getegid()};
    if (ours.uid != 0)
        return ours;
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return ours;
    return {info.st_uid, info.st_gid};
}

bool GiveTo(int fd, Owner owner)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    if (info.st_uid == owner.uid && info.st_gid == owner.gid)
        return true;
    return ::fchown(fd, owner.uid, owner.gid) == 0;
}

bool MakeFolders(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // The folders that are missing, from the deepest up.
    std::vector<QString> missing;
    for (QString at = clean;;) {
        struct stat info {};
        if (::stat(QFile::encodeName(at).constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return false;
            break;
        }
        if (errno != ENOENT)
            return false;
        missing.push_back(at);
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            return false;
        at = up;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const QByteArray native = QFile::encodeName(*it);
        const Owner owner = OwnerForNewFileIn(QFileInfo(*it).absolutePath());
        if (::mkdir(native.constData(), 0777) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // A folder that cannot be given to its owner would stay root's in the
        // user's home: the caller is told, as for a folder not made.
        if ((owner.uid != ::geteuid() || owner.gid != ::getegid())
            && ::lchown(native.constData(), owner.uid, owner.gid) != 0)
            return false;
    }
    struct stat info {};
    return ::stat(QFile::encodeName(clean).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool EnvironmentPathIsExact(const char* name)
{
    const QByteArray bytes = qgetenv(name);
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QString PathFromEnvironment(const char* name)
{
    if (!EnvironmentPathIsExact(name))
        return {};
    return QFile::decodeName(qgetenv(name));
}

QString AccountHome()
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    const QByteArray bytes(found->pw_dir);
    if (bytes.isEmpty() || QFile::encodeName(QFile::decodeName(bytes)) != bytes)
        return {};
    return QFile::decodeName(bytes);
}

QString OwnHome()
{
    const auto ownFolder = [](const QString& path) {
        struct stat info {};
        return !path.isEmpty() && QDir::isAbsolutePath(path) &&
               ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
               info.st_uid == ::geteuid();
    };
    const QString home = PathFromEnvironment("HOME");
    if (ownFolder(home))
        return home;
    const QString account = AccountHome();
    return ownFolder(account) ? account : QString();
}

} // namespace UserFiles
