#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/FileSizeLimit.h"
#endif
#include "toolkit/UserFiles.h"

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The names in `folder`, hidden ones (a scratch file) included.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

bool makeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A writer that writes `bytes` and says it is done.
std::function<bool(QIODevice&, QString*)> writing(const QByteArray& bytes)
{
    return [bytes](QIODevice& out, QString*) {
        out.write(bytes);
        return true;
    };
}

#ifndef Q_OS_WIN
struct stat statOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
#endif

} // namespace

class TestUserFiles : public QObject {
    Q_OBJECT

private slots:
    // Whatever fails on the way, the file that was there stays as it was and
    // nothing else is left in the folder; a file not there before is not
    // there after.
    void aFileIsWrittenWholeOrNotAtAll_data()
    {
        QTest::addColumn<bool>("hadFile");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("sizeLimit"); // 0: none
        QTest::addColumn<bool>("writerGivesUp");
        QTest::addColumn<bool>("written");
        QTest::newRow("a new file") << false << 100 << 0 << false << true;
        QTest::newRow("a file replaced") << true << 100 << 0 << false << true;
#ifndef Q_OS_WIN
        // A file size limit is POSIX's: Windows has no way to cut a write
        // short without a full disk.
        QTest::newRow("room enough left") << true << 100 << 4096 << false << true;
        QTest::newRow("a writer that gives up") << true << 100 << 0 << true << false;
        // The file's buffer holds all of it until the end: QSaveFile alone
        // would put ten bytes in the file's place and call that a success.
        QTest::newRow("the last block cannot be written") << true << 100 << 10 << false << false;
        QTest::newRow("a new file whose last block cannot be written") << false << 100 << 10 << false << false;
        // The file says a write cut short by its count alone, which the
        // writers of pictures and PDFs never look at (nor does this one).
        QTest::newRow("a block on the way cannot be written") << true << 256 * 1024 << 64 * 1024 << false << false;
#endif
    }
    void aFileIsWrittenWholeOrNotAtAll()
    {
        QFETCH(bool, hadFile);
        QFETCH(int, size);
        QFETCH(int, sizeLimit);
        QFETCH(bool, writerGivesUp);
        QFETCH(bool, written);
        QTemporaryDir folder;
        const QString path = folder.filePath("kept.pdf");
        const QByteArray earlier("an earlier reading");
        if (hadFile)
            QVERIFY(makeFile(path, earlier));
        const QByteArray bytes(size, 'n');
        QString error;
        bool ok = false;
        {
#ifndef Q_OS_WIN
            std::optional<FileSizeLimit> limit;
            if (sizeLimit > 0) {
                limit.emplace(rlim_t(sizeLimit));
                QVERIFY(limit->held());
            }
#else
            QCOMPARE(sizeLimit, 0);
#endif
            ok = UserFiles::WriteWholeFile(
                path,
                [&](QIODevice& out, QString* reason) {
                    out.write(bytes.left(writerGivesUp ? size / 2 : size));
                    if (writerGivesUp)
                        *reason = "No room for the rest";
                    return !writerGivesUp;
                },
                &error);
        }
        QCOMPARE(ok, written);
        QCOMPARE(error.isEmpty(), written);
        if (writerGivesUp)
            QCOMPARE(error, QString("No room for the rest"));
        QCOMPARE(contentsOf(path), written ? bytes : hadFile ? earlier : QByteArray("<none>"));
        QCOMPARE(namesIn(folder.path()), (written || hadFile) ? QStringList{"kept.pdf"} : QStringList{});
    }

    void aFileInAFolderThatIsNotThereIsNotMade()
    {
        QTemporaryDir folder;
        QString error;
        QVERIFY(!UserFiles::WriteWholeFile(folder.filePath("gone/kept.pdf"), writing("a reading"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(namesIn(folder.path()).isEmpty());
    }

#ifndef Q_OS_WIN
    // Owners and modes are POSIX's, and a link on Windows is a shell
    // shortcut, not one the file system follows.
    // A replaced file keeps the owner, group and mode of the one before; a
    // new one is made as asked and, when root makes it in another user's
    // folder (sudo -E), is that user's.
    void theFileStaysTheUsers_data()
    {
        QTest::addColumn<bool>("asRoot");
        QTest::addColumn<bool>("usersFolder");  // the folder is another user's
        QTest::addColumn<int>("earlierMode");   // -1: no file before
        QTest::addColumn<uint>("earlierOwner"); // as root: the earlier file's owner and group
        QTest::addColumn<bool>("ownerOnly");
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("owner"); // as root: the new file's owner and group
        const int document = int(0666 & ~currentUmask());
        QTest::newRow("a new document") << false << false << -1 << 0u << false << document << 0u;
        QTest::newRow("a new file of the user's alone") << false << false << -1 << 0u << true << 0600 << 0u;
        QTest::newRow("a document replaced") << false << false << 0640 << 0u << false << 0640 << 0u;
        QTest::newRow("a file of the user's alone made shared") << false << false << 0604 << 0u << true << 0604 << 0u;
        QTest::newRow("as root, new in a user's folder") << true << true << -1 << 0u << false << document << kNobody;
        QTest::newRow("as root, new and private in a user's folder")
            << true << true << -1 << 0u << true << 0600 << kNobody;
        QTest::newRow("as root, a user's file replaced") << true << false << 0640 << kNobody << true << 0640 << kNobody;
        QTest::newRow("as root, root's file in a user's folder replaced")
            << true << true << 0600 << 0u << false << 0600 << 0u;
    }
    void theFileStaysTheUsers()
    {
        QFETCH(bool, asRoot);
        QFETCH(bool, usersFolder);
        QFETCH(int, earlierMode);
        QFETCH(uint, earlierOwner);
        QFETCH(bool, ownerOnly);
        QFETCH(int, mode);
        QFETCH(uint, owner);
        if (asRoot && ::geteuid() != 0)
            QSKIP("needs root");
        QTemporaryDir folder;
        if (usersFolder)
            QCOMPARE(::chown(QFile::encodeName(folder.path()).constData(), kNobody, kNogroup), 0);
        const QString path = folder.filePath("kept.conf");
        const QByteArray native = QFile::encodeName(path);
        if (earlierMode >= 0) {
            QVERIFY(makeFile(path, "earlier"));
            QCOMPARE(::chmod(native.constData(), mode_t(earlierMode)), 0);
            if (asRoot)
                QCOMPARE(::chown(native.constData(), earlierOwner, earlierOwner), 0);
        }
        QString error;
        QVERIFY2(UserFiles::WriteWholeFile(path, writing("now"), &error,
                                           ownerOnly ? UserFiles::NewFileAccess::OwnerOnly
                                                     : UserFiles::NewFileAccess::Shared),
                 qPrintable(error));
        QCOMPARE(contentsOf(path), QByteArray("now"));
        const struct stat info = statOf(path);
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(info.st_uid, asRoot ? uid_t(owner) : ::geteuid());
        if (asRoot)
            QCOMPARE(info.st_gid, gid_t(owner));
    }

    // A file kept as a link (a dotfiles folder) stays a link: the file it
    // points to is replaced, or made when it is not there yet.
    void aLinkStaysALink_data()
    {
        QTest::addColumn<bool>("targetThere");
        QTest::newRow("to a file") << true;
        QTest::newRow("to a file not made yet") << false;
    }
    void aLinkStaysALink()
    {
        QFETCH(bool, targetThere);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("dotfiles"));
        const QString target = folder.filePath("dotfiles/kept.conf");
        const QString link = folder.filePath("kept.conf");
        if (targetThere)
            QVERIFY(makeFile(target, "earlier"));
        QVERIFY(QFile::link(target, link));
        QString error;
        QVERIFY2(UserFiles::WriteWholeFile(link, writing("now"), &error), qPrintable(error));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contentsOf(target), QByteArray("now"));
        QCOMPARE(namesIn(folder.filePath("dotfiles")), QStringList{"kept.conf"});
    }
#endif
};

QTEST_GUILESS_MAIN(TestUserFiles)
#include "test_user_files.moc"
