#pragma once

#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>

// What the platforms' whole-file writers share.
namespace UserFiles {

// What a file's contents are written into: each write reaches the file whole
// or fails, and a failure stays one. A write cut short by a full disk is
// passed on by the file as a short count with no error, which the writers of
// pictures and PDFs never look at: a part of the file would be lost unseen.
class WholeWrites final : public QIODevice {
public:
    explicit WholeWrites(QFileDevice& file);
    bool failed() const { return m_failed; }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 at) override { return !m_failed && m_file.seek(at) && QIODevice::seek(at); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    QFileDevice& m_file;
    bool m_failed = false;
};

// The system's own words for the C library's error `code`.
QString ErrorText(int code);

// Drops what was written of `file`, and says why in `error`; false.
bool GiveUp(QSaveFile& file, const QString& reason, QString* error);

} // namespace UserFiles
