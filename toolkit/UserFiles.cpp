/*
 * Pushes bytes into a file until all are taken or one failure sticks, and settles which file a
 * path really names.
 */
#include "toolkit/UserFiles.h"
#include "toolkit/UserFiles_p.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace UserFiles {

WholeWrites::WholeWrites(QFileDevice& file) : m_file(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

qint64 WholeWrites::writeData(const char* data, qint64 length)
{
    for (qint64 done = 0; !m_failed && done < length;) {
        // The C library's error where the system gave one (Qt's text for a
        // short write says nothing), else the file's own.
        errno = 0;
        // With 60 of 100 bytes taken, the next round offers the other 40; a count of 0 or -1 ends
        // the loop as a failure.
        const qint64 written = m_file.write(data + done, length - done);
        if (written > 0) {
            done += written;
            continue;
        }
        m_failed = true;
        setErrorString(errno != 0 ? ErrorText(errno) : m_file.errorString());
    }
    return m_failed ? -1 : length;
}

QString ErrorText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

bool GiveUp(QSaveFile& file, const QString& reason, QString* error)
{
    // After this, a later commit() cannot put the partial file in place.
    file.cancelWriting();
    if (error)
        *error = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
    return false;
}

QString FileBehind(const QString& path)
{
    const QFileInfo link(path);
    if (!link.isSymLink())
        return link.absoluteFilePath();
    // canonicalFilePath() is empty when the target does not exist, so a dangling link yields the
    // path it points to.
    return link.exists() ? link.canonicalFilePath() : link.symLinkTarget();
}

} // namespace UserFiles
