#include "toolkit/UserFiles.h"
#include "toolkit/UserFiles_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

namespace {

using UserFiles::Owner;

// The owner and group that what is made in `folder` should have: the
// folder's when running as root (a file of root's in the user's folder would
// shut the user out of it), else ours.
Owner ownerForNewIn(const QString& folder)
{
    const Owner ours{::geteuid(), ::getegid()};
    if (ours.uid != 0)
        return ours;
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return ours;
    return {info.st_uid, info.st_gid};
}

// Gives the open file `fd` to `owner`. Root can and must; anyone else keeps
// what the system allows (a group of the user's own, the folder's group).
bool giveTo(int fd, Owner owner)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    if (info.st_uid == owner.uid && info.st_gid == owner.gid)
        return true;
    return ::fchown(fd, owner.uid, owner.gid) == 0 || ::geteuid() != 0;
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

namespace UserFiles {

Owner OwnerForFile(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return ownerForNewIn(folder);
    const Owner ours{::geteuid(), ::getegid()};
    if (ours.uid == 0)
        return {info.st_uid, info.st_gid};
    if (info.st_gid == ours.gid)
        return ours;
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(int(groups.size()), groups.data());
    for (int i = 0; i < count; ++i) {
        if (groups[std::size_t(i)] == info.st_gid)
            return {ours.uid, info.st_gid};
    }
    return ours;
}

KeptOwner::KeptOwner(const QString& path)
{
    if (::geteuid() != 0 || path.isEmpty() || !QDir::isAbsolutePath(path))
        return;
    // The deepest folder there now, and the names below it down to the file.
    QString at = QDir::cleanPath(path);
    QStringList below;
    struct stat info {};
    while (::lstat(QFile::encodeName(at).constData(), &info) != 0) {
        if (errno != ENOENT)
            return;
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            return;
        below.prepend(QFileInfo(at).fileName());
        at = up;
    }
    const bool fileThere = below.isEmpty();
    if (fileThere) {
        // The file is there: its folder is the anchor.
        if (!S_ISREG(info.st_mode))
            return;
        below.prepend(QFileInfo(at).fileName());
        at = QFileInfo(at).absolutePath();
        if (::lstat(QFile::encodeName(at).constData(), &info) != 0)
            return;
    }
    // Only in a folder of another user's: root's own files stay root's.
    if (!S_ISDIR(info.st_mode) || info.st_uid == 0)
        return;
    // A file there keeps its owner; a new one is the folder's owner's, as
    // each folder made on the way to it.
    m_owner = fileThere ? OwnerForFile(path) : Owner{info.st_uid, info.st_gid};
    m_anchor = at;
    m_anchorDevice = info.st_dev;
    m_anchorInode = info.st_ino;
    m_below = below;
    m_active = m_owner.uid != 0;
}

void KeptOwner::giveBack() const
{
    if (!m_active)
        return;
    int folder = ::open(QFile::encodeName(m_anchor).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (folder < 0)
        return;
    if (::fstat(folder, &info) != 0 || info.st_dev != m_anchorDevice || info.st_ino != m_anchorInode) {
        ::close(folder);
        return;
    }
    Owner above{info.st_uid, info.st_gid};
    for (qsizetype i = 0; i < m_below.size(); ++i) {
        const bool last = i == m_below.size() - 1;
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | (last ? O_NONBLOCK : O_DIRECTORY);
        const int next = ::openat(folder, QFile::encodeName(m_below[i]).constData(), flags);
        ::close(folder);
        if (next < 0)
            return;
        folder = next;
        if (::fstat(folder, &info) != 0)
            break;
        // What root made: a folder, or the file alone (no second name of it
        // anywhere else).
        const bool made = info.st_uid == 0 && (last ? S_ISREG(info.st_mode) && info.st_nlink == 1 : S_ISDIR(info.st_mode));
        const Owner owner = last ? m_owner : above;
        if (made && ::fchown(folder, owner.uid, owner.gid) != 0)
            break;
        above = {info.st_uid == 0 ? owner.uid : info.st_uid, info.st_uid == 0 ? owner.gid : info.st_gid};
    }
    ::close(folder);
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
        const Owner owner = ownerForNewIn(QFileInfo(*it).absolutePath());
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

bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&, QString*)>& write, QString* error,
                    NewFileAccess access)
{
    const QString target = FileBehind(path);
    const QString folder = QFileInfo(target).absolutePath();
    struct stat before {};
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &before) == 0;
    QSaveFile file(target);
    const auto fail = [&file, error](const QString& reason) { return GiveUp(file, reason, error); };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const int fd = file.handle();
    // The owner first: giving a file away clears the bits of its mode that
    // would run it as its owner. A new file of a user's own stays as the
    // system made it (in a folder that hands its group down, that group).
    if ((replacing || ::geteuid() == 0) &&
        !giveTo(fd, replacing ? Owner{before.st_uid, before.st_gid} : ownerForNewIn(folder)))
        return fail(QStringLiteral("The file could not be given to its owner."));
    if ((replacing || access == NewFileAccess::OwnerOnly) &&
        ::fchmod(fd, replacing ? (before.st_mode & 07777) : mode_t(0600)) != 0)
        return fail(ErrorText(errno));
    QString reason;
    WholeWrites out(file);
    if (!write(out, &reason) || out.failed())
        return fail(reason.isEmpty() ? out.errorString() : reason);
    // The last block waits in the file's buffer, and QSaveFile::commit() puts
    // the file in place even when writing that block fails (a full disk): it
    // is written here, where a failure is seen, and said as the system said it.
    errno = 0;
    if (!file.flush())
        return fail(errno != 0 ? ErrorText(errno) : file.errorString());
    // commit() flushes to the disk as well, but takes a failure for success.
    if (::fsync(fd) != 0)
        return fail(ErrorText(errno));
    if (!file.commit())
        return fail(file.errorString());
    if (!syncFolder(folder)) {
        if (error)
            *error = QStringLiteral("The folder could not be flushed to the disk.");
        return false;
    }
    return true;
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
