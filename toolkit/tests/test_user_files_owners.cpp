/*
 * Checks, on real files in temporary folders, which user and group a file ends up with when root
 * writes in a user's folder. The main test builds a folder layout, creates a KeptOwner, writes as
 * root the way Qt would, then calls giveBack() and reads the owners from the file system. The
 * KeptOwner has to come before the writing, since afterwards the earlier owner can no longer be
 * read. The second test asks OwnerForFile about a path before and after a file exists there.
 * Whatever needs chown to another user is skipped unless run as root.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/UserFiles.h"

namespace {

constexpr uid_t kUser = 65534;
constexpr gid_t kUserGroup = 65534;
// Differs from kUserGroup, so a result copied from the folder (65534:65534) can be told from one
// kept from the file (65534:100).
constexpr gid_t kOtherGroup = 100;

// A failed QVERIFY here leaves only this helper: the failure is recorded, but the calling test
// runs on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Written whole as Qt writes its settings: a new file that takes the name.
void replace(const QString& path)
{
    // Opening the old file for writing would keep its owner. The rename puts a new file, owned by
    // whoever runs the test, under the name.
    write(path + ".new", "new");
    QVERIFY(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()) == 0);
}

struct Owned {
    uid_t uid;
    gid_t gid;
    bool operator==(const Owned&) const = default;
};

Owned ownerOf(const QString& path)
{
    struct stat info {};
    // lstat describes a link itself, not its target. A missing path gives -1 for both ids, which
    // matches no expected pair.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {uid_t(-1), gid_t(-1)};
    return {info.st_uid, info.st_gid};
}

} // namespace

namespace QTest {
template <>
char* toString(const Owned& owned)
{
    // QCOMPARE frees this text with delete[], hence qstrdup. A mismatch reads like 65534:100.
    return qstrdup(QByteArray::number(owned.uid).append(':').append(QByteArray::number(owned.gid)).constData());
}
} // namespace QTest

class TestUserFilesOwners : public QObject {
    Q_OBJECT

private slots:
    // Run as root with a user's HOME, what root writes there for Qt goes back
    // to the user; nothing else is touched, and no link is followed.
    void whatRootWritesForQtIsGivenBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("givenBack");
        QTest::newRow("a new file and its folder") << "new" << true;
        QTest::newRow("a file replaced keeps owner and group") << "replaced" << true;
        QTest::newRow("a folder made a link meanwhile") << "link" << false;
        QTest::newRow("a second name of a file of root's") << "hard link" << false;
        QTest::newRow("in a folder of root's own") << "root's" << false;
    }
    void whatRootWritesForQtIsGivenBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, givenBack);
        if (::geteuid() != 0)
            QSKIP("only root writes in another user's folder");
        QTemporaryDir dir;
        const QString home = dir.filePath("home");
        const QString elsewhere = dir.filePath("elsewhere");
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(elsewhere));
        if (how != "root's")
            QVERIFY(::chown(QFile::encodeName(home).constData(), kUser, kUserGroup) == 0);
        const QString config = home + "/.config";
        QString file = config + "/QtProject.conf";
        Owned wanted{kUser, kUserGroup};
        if (how == "replaced") {
            QVERIFY(QDir().mkpath(config));
            QVERIFY(::chown(QFile::encodeName(config).constData(), kUser, kUserGroup) == 0);
            write(file, "old");
            QVERIFY(::chown(QFile::encodeName(file).constData(), kUser, kOtherGroup) == 0);
            wanted = {kUser, kOtherGroup};
        }
        // Directly in the home folder, which the user owns, so the second name is the only thing
        // that sets this case apart.
        if (how == "hard link")
            file = home + "/QtProject.conf";
        const UserFiles::KeptOwner kept(file);
        if (how == "link") {
            // The user puts a link to a folder of root's where Qt makes one.
            write(elsewhere + "/QtProject.conf", "root's");
            QVERIFY(QFile::link(elsewhere, config));
        } else if (how == "hard link") {
            write(elsewhere + "/root.conf", "root's");
            // Both names share one inode: changing the owner through this one would give away
            // root.conf too.
            QVERIFY(::link(QFile::encodeName(elsewhere + "/root.conf").constData(), QFile::encodeName(file).constData()) == 0);
        } else if (how == "replaced") {
            replace(file);
            // Proves the replacement lost the user's ownership, so the check after giveBack()
            // cannot pass by itself.
            QCOMPARE(ownerOf(file), (Owned{0, 0}));
        } else {
            QVERIFY(QDir().mkpath(config));
            write(file, "new");
        }
        kept.giveBack();
        if (how == "link") {
            QCOMPARE(ownerOf(elsewhere + "/QtProject.conf"), (Owned{0, 0}));
            QCOMPARE(ownerOf(elsewhere), (Owned{0, 0}));
        } else if (givenBack) {
            QCOMPARE(ownerOf(file), wanted);
            QCOMPARE(ownerOf(config), (Owned{kUser, kUserGroup}));
        } else {
            QCOMPARE(ownerOf(file), (Owned{0, 0}));
        }
    }

    // A file written whole keeps the owner and group of the one it replaces;
    // a new one has those of its folder (as root) or ours.
    void aFileWrittenWholeKeepsItsOwner()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("reading.pdf");
        const UserFiles::Owner fresh = UserFiles::OwnerForFile(file);
        QCOMPARE((Owned{fresh.uid, fresh.gid}), (Owned{::geteuid(), ::getegid()}));
        write(file, "old");
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        QVERIFY(::chown(QFile::encodeName(file).constData(), kUser, kOtherGroup) == 0);
        const UserFiles::Owner kept = UserFiles::OwnerForFile(file);
        QCOMPARE((Owned{kept.uid, kept.gid}), (Owned{kUser, kOtherGroup}));
    }
};

QTEST_GUILESS_MAIN(TestUserFilesOwners)
#include "test_user_files_owners.moc"
