#include "toolkit/UserFiles.h"
#include "toolkit/UserFiles_p.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace UserFiles {

// The file is its maker's and takes the rights its folder passes on (a
// user's own folders are the user's alone): no owner or mode is set, and
// `access` asks for nothing more. QSaveFile::commit() flushes the file to the
// disk (FlushFileBuffers) before it takes the old one's place; a folder has
// no flush of its own on Windows.
bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&, QString*)>& write, QString* error,
                    NewFileAccess)
{
    QSaveFile file(FileBehind(path));
    const auto fail = [&file, error](const QString& reason) { return GiveUp(file, reason, error); };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    QString reason;
    WholeWrites out(file);
    if (!write(out, &reason) || out.failed())
        return fail(reason.isEmpty() ? out.errorString() : reason);
    // The last block waits in the file's buffer, and commit() puts the file in
    // place even when writing that block fails: it is written here, where a
    // failure is seen.
    if (!file.flush())
        return fail(file.errorString());
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool MakeFolders(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    return QDir().mkpath(clean) && QFileInfo(clean).isDir();
}

// The environment is text (UTF-16) on Windows: every name is told exactly.
bool EnvironmentPathIsExact(const char*) { return true; }

QString PathFromEnvironment(const char* name) { return qEnvironmentVariable(name); }

QString AccountHome() { return QDir::homePath(); }

QString OwnHome()
{
    const QString home = QDir::homePath();
    return QFileInfo(home).isDir() ? home : QString();
}

} // namespace UserFiles
