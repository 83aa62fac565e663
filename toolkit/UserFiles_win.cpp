#include "toolkit/UserFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// What a file's contents are written into: each write reaches the file whole
// or fails, and a failure stays one, so that a write cut short by a full disk
// is never taken for one that worked by a writer that does not look.
class WholeWrites final : public QIODevice {
public:
    explicit WholeWrites(QFileDevice& file) : m_file(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool failed() const { return m_failed; }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 at) override { return !m_failed && m_file.seek(at) && QIODevice::seek(at); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        for (qint64 done = 0; !m_failed && done < length;) {
            const qint64 written = m_file.write(data + done, length - done);
            if (written > 0) {
                done += written;
                continue;
            }
            m_failed = true;
            setErrorString(m_file.errorString());
        }
        return m_failed ? -1 : length;
    }

private:
    QFileDevice& m_file;
    bool m_failed = false;
};

} // namespace

namespace UserFiles {

QString FileBehind(const QString& path)
{
    const QFileInfo link(path);
    if (!link.isSymLink())
        return link.absoluteFilePath();
    return link.exists() ? link.canonicalFilePath() : link.symLinkTarget();
}

// The file is its maker's and takes the rights its folder passes on (a
// user's own folders are the user's alone): no owner or mode is set, and
// `access` asks for nothing more. QSaveFile::commit() flushes the file to the
// disk (FlushFileBuffers) before it takes the old one's place; a folder has
// no flush of its own on Windows.
bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&, QString*)>& write, QString* error,
                    NewFileAccess)
{
    QSaveFile file(FileBehind(path));
    const auto fail = [&file, error](const QString& reason) {
        file.cancelWriting();
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
        return false;
    };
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
