#include <QtTest>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QLockFile>
#include <QScopeGuard>
#include <QStorageInfo>
#include <cstdlib>
#include <cstring>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "tests/support/ModalAnswer.h"
#include "outreach/core/Scrambler.h"
#include "outreach/core/SettingsStore.h"
#include "outreach/core/UpdateReminder.h"
#include "links/Pages.h"
#include "outreach/UpdateQuestion.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/Built.h"
#ifndef Q_OS_WIN
#include "tests/support/FileSizeLimit.h"
#endif

namespace {

#ifndef Q_OS_WIN
// Makes a node of the kind named at `path`: "fifo", "folder", "socket",
// "device" (a character device like the null device; root only) or "file".
bool makeNode(const QString& kind, const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == "fifo")
        return ::mkfifo(native.constData(), 0600) == 0;
    if (kind == "folder")
        return QDir().mkdir(path);
    if (kind == "file") {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    }
    if (kind == "device")
        return ::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(native.size()) >= sizeof(address.sun_path)) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}
#endif

const QString kDownload = ForumPage("/kestrune/download-kestrune.html");
const QDate kToday(2026, 12, 18);
} // namespace

class TestUpdateReminder : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    int m_asked = 0;

    QString stored() { return SettingsStore::Read("Duration").value_or("<unreadable>"); }
    void store(const QString& date) { QVERIFY(SettingsStore::Write("Duration", date)); }
    QByteArray fileBytes()
    {
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The reminder as start-up runs it: its rule, then the download page
    // when the rule says so.
    static void remind(const QDate& today, const std::function<std::optional<bool>()>& askYes)
    {
        if (UpdateReminder::Check(today, askYes))
            OpenPage(Page::Download);
    }
    std::function<bool()> answer(bool yes)
    {
        return [this, yes] {
            ++m_asked;
            return yes;
        };
    }

private slots:
    void init()
    {
        m_file = m_dir.filePath(QStringLiteral("kestrune-%1.conf").arg(QTest::currentTestFunction()) +
                                QTest::currentDataTag());
        QFile::remove(m_file);
        SettingsStore::UseFileForTesting(m_file);
        m_asked = 0;
    }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void firstStartAsksNothingAndStoresToday()
    {
        UrlRecorder browser;
        remind(kToday, answer(true));
        QCOMPARE(m_asked, 0);
        QCOMPARE(stored(), QString("2026-12-18"));
        QVERIFY(browser.urls.isEmpty());
        // Scrambled on disk: neither the plain name nor the plain date.
        const QByteArray bytes = fileBytes();
        QVERIFY(bytes.contains("[Settings]"));
        QVERIFY(!bytes.contains("Duration"));
        QVERIFY(!bytes.contains("2026"));
    }

    // A store as the program has always written it, typed here byte for byte:
    // its date is read, and a new one is written the same way. A change of
    // the scrambling or of the names would lose every user's stored date.
    void aStoreWrittenByHandIsReadAndWrittenAlike()
    {
        {
            QFile f(m_file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // "Duration" = "2026-11-08", each reversed and every character
            // moved up seven; in the file as Qt writes it ({ and | escaped in
            // the key, the value quoted).
            f.write("[Settings]\nuvp%7Bhy%7CK=\"?74884=979\"\n");
        }
        QCOMPARE(stored(), QString("2026-11-08"));
        remind(QDate(2026, 11, 22), answer(true));
        QCOMPARE(m_asked, 0);
        remind(QDate(2026, 11, 23), answer(false));
        QCOMPARE(m_asked, 1);
        // "2026-11-23", scrambled the same way.
        // Qt writes the lines of an INI file as the platform ends its text lines.
#ifdef Q_OS_WIN
        QCOMPARE(fileBytes(), QByteArray("[Settings]\r\nuvp%7Bhy%7CK=\":94884=979\"\r\n"));
#else
        QCOMPARE(fileBytes(), QByteArray("[Settings]\nuvp%7Bhy%7CK=\":94884=979\"\n"));
#endif
    }

    // What is on the disk is read, even when the file's time and size are
    // what they were at the last read: two dates written within one tick of
    // the file system's clock.
    void aChangeOfTheSameTimeAndSizeIsRead()
    {
        store("2026-11-01");
        QCOMPARE(stored(), QString("2026-11-01"));
#ifdef Q_OS_WIN
        const QDateTime before = QFileInfo(m_file).fileTime(QFileDevice::FileModificationTime);
        store("2026-11-02");
        {
            QFile file(m_file);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(before, QFileDevice::FileModificationTime));
        }
        QCOMPARE(stored(), QString("2026-11-02"));
#else
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(m_file).constData(), &before), 0);
        store("2026-11-02");
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(m_file).constData(), times, 0), 0);
        QCOMPARE(stored(), QString("2026-11-02"));
#endif
    }

    void fifteenDaysApartAsk_data()
    {
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<bool>("asks");
        QTest::newRow("14 before") << -14 << false;
        QTest::newRow("15 before") << -15 << true;
        QTest::newRow("a year before") << -365 << true;
        QTest::newRow("same day") << 0 << false;
        QTest::newRow("14 after") << 14 << false;
        QTest::newRow("15 after") << 15 << true;
    }
    void fifteenDaysApartAsk()
    {
        QFETCH(int, daysFromToday);
        QFETCH(bool, asks);
        const QString then = kToday.addDays(daysFromToday).toString(Qt::ISODate);
        store(then);
        const QByteArray before = fileBytes();
        remind(kToday, answer(false));
        QCOMPARE(m_asked, asks ? 1 : 0);
        QCOMPARE(stored(), asks ? QString("2026-12-18") : then);
        if (!asks)
            QCOMPARE(fileBytes(), before);
    }

    void yesStoresTodayThenOpensTheDownloadPage()
    {
        store("2026-11-01");
        UrlRecorder browser;
        QString storedWhenOpened;
        browser.onOpen = [&](const QUrl&) { storedWhenOpened = stored(); };
        remind(kToday, answer(true));
        QCOMPARE(browser.addresses(), QStringList{kDownload});
        QCOMPARE(storedWhenOpened, QString("2026-12-18"));
        QCOMPARE(stored(), QString("2026-12-18"));
        // Asked once: the next start within 14 days is quiet.
        remind(kToday.addDays(3), answer(true));
        QCOMPARE(m_asked, 1);
    }

    void noStoresTodayAndOpensNothing()
    {
        store("2026-11-01");
        UrlRecorder browser;
        remind(kToday, answer(false));
        QCOMPARE(m_asked, 1);
        QVERIFY(browser.urls.isEmpty());
        QCOMPARE(stored(), QString("2026-12-18"));
    }

    void unreadableDateIsLeftAlone_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("not a date") << "soon";
        QTest::newRow("two-digit year") << "12/18/26";
        QTest::newRow("impossible day") << "2026-02-30";
        QTest::newRow("date and time") << "2026-11-01T10:00:00";
    }
    void unreadableDateIsLeftAlone()
    {
        QFETCH(QString, value);
        store(value);
        remind(kToday, answer(true));
        remind(kToday, answer(true));
        QCOMPARE(m_asked, 0);
        QCOMPARE(stored(), value);
    }

    void plainNameIsNeverRead()
    {
        {
            QSettings raw(m_file, QSettings::IniFormat);
            raw.setValue("Settings/Duration", "2026-01-01");
        }
        remind(kToday, answer(true));
        QCOMPARE(m_asked, 0);
        QCOMPARE(stored(), QString("2026-12-18"));
    }

    void readOnlyStoreOpensNothingEvenAfterYes()
    {
        store("2026-11-01");
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadUser);
        if (QFileInfo(m_file).isWritable())
            QSKIP("running with rights that ignore file permissions");
        UrlRecorder browser;
        remind(kToday, answer(true));
        QVERIFY(browser.urls.isEmpty());
        QCOMPARE(stored(), QString("2026-11-01"));
    }

    void corruptOrEmptyStoreNeverBreaksStartUp_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[[[=\n\x01", 10);
        QTest::newRow("list value") << QByteArray("[Settings]\nuvp{hy|K=a, b, c\n");
    }
    void corruptOrEmptyStoreNeverBreaksStartUp()
    {
        QFETCH(QByteArray, bytes);
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        remind(kToday, answer(true));
        // Whatever the store holds, a store that is not a settled date is
        // never due: the question is not asked.
        QCOMPARE(m_asked, 0);
    }

    // Something other than a regular file where the store or its lock lies is
    // left exactly as it is, and the run goes on with no question and no
    // write. Nodes are made in a private folder, never the system's own.
#ifndef Q_OS_WIN
    // Pipes, sockets, devices and links are Unix's nodes.
    void foreignNodesAreLeftAlone_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("at");
        for (const char* node : {"fifo", "folder", "socket", "device"}) {
            QTest::addRow("%s as the store", node) << node << "store";
            QTest::addRow("link to a %s as the store", node) << node << "link";
            QTest::addRow("%s as the store's lock", node) << node << "lock";
        }
        QTest::newRow("link to a file as the store's lock") << "file" << "lock link";
    }
    void foreignNodesAreLeftAlone()
    {
        QFETCH(QString, node);
        QFETCH(QString, at);
        const QString store = m_file, lock = m_file + ".lock";
        const QString target = m_dir.filePath(QStringLiteral("node-") + QTest::currentDataTag());
        const QString kept = at == "store" ? store : at == "lock" ? lock : target;
        if (node == "device" && ::geteuid() != 0)
            QSKIP("making a device node needs root");
        QVERIFY(makeNode(node, kept));
        if (at == "link")
            QVERIFY(QFile::link(target, store));
        if (at == "lock link")
            QVERIFY(QFile::link(target, lock));
        const mode_t before = modeOf(kept);

        UrlRecorder browser;
        remind(kToday, answer(true));
        QVERIFY(!SettingsStore::Write("Duration", "2026-01-01"));
        QCOMPARE(m_asked, 0);
        QVERIFY(!SettingsStore::Read("Duration"));
        QCOMPARE(modeOf(kept), before);
        QVERIFY(browser.urls.isEmpty());
    }

    // A store kept as a link to a regular file (a dotfiles folder) is read and
    // written through the link, which stays a link.
    void aLinkToARegularFileKeepsWorking()
    {
        const QString target = m_dir.filePath("dotfiles-kestrune.conf");
        QFile::remove(target);
        QVERIFY(QFile::link(target, m_file) || QFileInfo(m_file).isSymLink());
        remind(kToday, answer(true));
        QCOMPARE(stored(), QString("2026-12-18"));
        QVERIFY(QFileInfo(m_file).isSymLink());
        QVERIFY(QFileInfo(target).isFile());
    }

#endif

    // A leftover lock of the store, with no live owner in it, never keeps a
    // write waiting; one that a live writer holds makes the write fail
    // instead of waiting for ever.
    void leftoverLocks_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("written");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("junk") << QByteArray("\x01junk\n") << true;
        QTest::newRow("a dead owner") << QByteArray("999999999\nkestrune\nthis-host\n") << true;
        QTest::newRow("held by a live writer") << QByteArray("live") << false;
    }
    void leftoverLocks()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, written);
        QLockFile live(m_file + ".lock");
        if (content == "live") {
            QVERIFY(live.tryLock(0));
        } else {
            QFile lock(m_file + ".lock");
            QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(content);
        }
        remind(kToday, answer(true));
        QCOMPARE(stored(), written ? QString("2026-12-18") : QString());
        QCOMPARE(m_asked, 0);
    }

    // On the very first start not even the configuration folder exists yet.
    void firstStartMakesTheFolder()
    {
        const QString file = m_dir.filePath("not-yet/made/kestrune.conf");
        SettingsStore::UseFileForTesting(file);
        remind(kToday, answer(true));
        QCOMPARE(stored(), QString("2026-12-18"));
        QVERIFY(QFile::exists(file));
        SettingsStore::UseFileForTesting(m_file);
    }

    // A question closed without an answer (a termination signal) is no No:
    // the date stays as it was and no page opens.
    void anUnansweredQuestionSettlesNothing()
    {
        store("2026-11-08");
        UrlRecorder browser;
        remind(kToday, [this]() -> std::optional<bool> {
            ++m_asked;
            return std::nullopt;
        });
        QCOMPARE(m_asked, 1);
        QCOMPARE(stored(), QString("2026-11-08"));
        QVERIFY(browser.urls.isEmpty());
    }

#ifndef Q_OS_WIN
    // A small disk is mounted on Linux alone.
    // On a nearly full disk the store is written whole or not at all, and a
    // write that failed opens no page; nothing of the attempt is left beside it.
    void aFullDiskNeverLeavesHalfAStore_data()
    {
        QTest::addColumn<int>("freeKiB");
        QTest::addColumn<bool>("written");
        QTest::newRow("nothing left") << 0 << false;
        QTest::newRow("4 KiB left") << 4 << false;
        QTest::newRow("20 KiB left") << 20 << false;
        QTest::newRow("29 KiB left") << 29 << false;
        QTest::newRow("room enough") << 200 << true;
    }
    void aFullDiskNeverLeavesHalfAStore()
    {
        QFETCH(int, freeKiB);
        QFETCH(bool, written);
        if (::getuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        const QString disk = m_dir.filePath(QStringLiteral("disk-") + QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(QDir().mkpath(disk));
        const QByteArray mount = "mount -t tmpfs -o size=256k tmpfs '" + QFile::encodeName(disk) + "'";
        if (std::system(mount.constData()) != 0)
            QSKIP("this machine does not let root mount a tmpfs");
        const auto unmount = qScopeGuard([&disk] {
            if (std::system(("umount '" + QFile::encodeName(disk) + "'").constData()) != 0)
                qWarning("the test's tmpfs at %s stays mounted", qPrintable(disk));
        });
        const QString file = disk + "/kestrune.conf";
        SettingsStore::UseFileForTesting(file);
        const auto restore = qScopeGuard([this] { SettingsStore::UseFileForTesting(m_file); });
        {
            QSettings raw(file, QSettings::IniFormat);
            raw.setValue("Other/padding", QString(30 * 1024, QLatin1Char('p')));
            raw.setValue("Settings/" + Scrambler::Scramble("Duration"), Scrambler::Scramble("2026-11-08"));
        }
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();
        QVERIFY(before.size() > 30 * 1024);
        // Fill the disk until only the room asked for is left.
        QFile filler(disk + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'f');
        while (QStorageInfo(disk).bytesAvailable() > qint64(freeKiB) * 1024 && filler.write(block) == block.size())
            QVERIFY(filler.flush() || QStorageInfo(disk).bytesAvailable() <= qint64(freeKiB) * 1024);
        filler.close();

        UrlRecorder browser;
        remind(kToday, answer(true));
        QCOMPARE(m_asked, 1);
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        const QByteArray now = after.readAll();
        if (written) {
            QCOMPARE(stored(), QString("2026-12-18"));
            QCOMPARE(QSettings(file, QSettings::IniFormat).value("Other/padding").toString().size(), 30 * 1024);
            QCOMPARE(browser.urls, QList<QUrl>{QUrl(kDownload)});
        } else {
            QCOMPARE(now, before);
            QVERIFY(browser.urls.isEmpty());
        }
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"filler", "kestrune.conf"}));
    }

    // Qt writes the settings' last block as the file is closed and takes a
    // failure of that write for success: the file is then short. A store
    // that cannot grow to hold the new date (a file-size limit, which cuts
    // the write where the limit falls) is left as it was, and no page opens.
    // The file grows as Qt writes it back: a name written by hand with
    // spaces takes "%20" for each.
    void aStoreCutShortIsNeverTakenForWritten_data()
    {
        QTest::addColumn<int>("room");
        QTest::newRow("no growth") << 0;
        QTest::newRow("a few bytes of growth") << 4;
    }
    void aStoreCutShortIsNeverTakenForWritten()
    {
        QFETCH(int, room);
        {
            QSettings raw(m_file, QSettings::IniFormat);
            raw.setValue("Settings/" + Scrambler::Scramble("Duration"), Scrambler::Scramble("2026-11-08"));
        }
        QFile original(m_file);
        QVERIFY(original.open(QIODevice::ReadWrite));
        const QByteArray before = "[Hand]\na note written by hand=" + QByteArray(20 * 1024, 'p') + "\n\n" + original.readAll();
        QVERIFY(original.seek(0) && original.write(before) == before.size());
        original.close();
        UrlRecorder browser;
        {
            const FileSizeLimit limit(rlim_t(before.size() + room));
            QVERIFY(limit.held());
            remind(kToday, answer(true));
        }
        QCOMPARE(m_asked, 1);
        QFile after(m_file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QVERIFY(browser.urls.isEmpty());
        QCOMPARE(QDir(m_dir.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
    }

#endif

#ifndef Q_OS_WIN
    // The system's folders of settings files are the XDG ones.
    // The one setting is the user's own: a file of the same name in the
    // system's configuration folders is never read, not even a pipe that
    // would hold start-up.
    void systemFoldersAreNeverRead_data()
    {
        QTest::addColumn<QString>("node");
        QTest::newRow("a due date") << "file";
        QTest::newRow("a pipe") << "fifo";
    }
    void systemFoldersAreNeverRead()
    {
        QFETCH(QString, node);
        SettingsStore::UseFileForTesting(QString());
        const auto restore = qScopeGuard([this] {
            qunsetenv("XDG_CONFIG_DIRS");
            SettingsStore::UseFileForTesting(m_file);
        });
        QFile::remove(SettingsStore::Path());
        const QString system = m_dir.filePath(QStringLiteral("xdg-") + node);
        QVERIFY(QDir().mkpath(system));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
        const QString systemFile = system + '/' + QFileInfo(SettingsStore::Path()).fileName();
        if (node == "fifo") {
            QVERIFY(makeNode("fifo", systemFile));
        } else {
            QSettings raw(systemFile, QSettings::IniFormat);
            raw.setValue("Settings/" + Scrambler::Scramble("Duration"), Scrambler::Scramble("2026-11-08"));
        }
        UrlRecorder browser;
        remind(kToday, answer(true));
        QCOMPARE(m_asked, 0);
        QCOMPARE(stored(), QString("2026-12-18"));
        QFile::remove(SettingsStore::Path());
    }

#endif

    void theDefaultStoreIsThePlatformsOwn()
    {
        SettingsStore::UseFileForTesting(QString());
        const QString app = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        QCOMPARE(SettingsStore::Path(), QSettings(QSettings::NativeFormat, QSettings::UserScope, app).fileName());
        SettingsStore::UseFileForTesting(m_file);
    }

#ifdef Q_OS_WIN
    // On Windows the setting is a value of the user's registry, under the
    // executable's name and "Settings", its name and its data scrambled.
    void theSettingIsInTheUsersRegistry()
    {
        SettingsStore::UseFileForTesting(QString());
        const QString app = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, app);
        const auto restore = qScopeGuard([&] {
            raw.remove(QString());
            raw.sync();
            SettingsStore::UseFileForTesting(m_file);
        });
        QVERIFY(raw.fileName().startsWith("\\HKEY_CURRENT_USER\\Software\\"));
        UrlRecorder browser;
        remind(kToday, answer(true));
        QCOMPARE(m_asked, 0);
        raw.sync();
        QCOMPARE(raw.value("Settings/" + Scrambler::Scramble("Duration")).toString(), Scrambler::Scramble("2026-12-18"));
        QVERIFY(!raw.contains("Settings/Duration"));
        QCOMPARE(raw.allKeys().size(), 1);
        // A date written there by hand is what the reminder goes by.
        raw.setValue("Settings/" + Scrambler::Scramble("Duration"), Scrambler::Scramble("2026-11-01"));
        raw.sync();
        remind(kToday, answer(false));
        QCOMPARE(m_asked, 1);
        QCOMPARE(stored(), QString("2026-12-18"));
        QVERIFY(browser.urls.isEmpty());
    }
#endif

    // The stored date reads back as the same day whatever the locale, also
    // when the locale changed between two runs.
    void dateSurvivesEveryLocale()
    {
        const QStringList locales{"C", "en_US", "de_DE", "hi_IN", "ar_EG", "fa_IR", "ja_JP"};
        for (const QString& writer : locales) {
            QLocale::setDefault(QLocale(writer));
            store(UpdateReminder::DateToText(kToday.addDays(-20)));
            for (const QString& reader : locales) {
                QLocale::setDefault(QLocale(reader));
                QCOMPARE(UpdateReminder::DateFromText(stored()), kToday.addDays(-20));
            }
            remind(kToday, answer(false));
        }
        QCOMPARE(m_asked, locales.size());
    }

    void theQuestionAsAsked()
    {
        store(QDate::currentDate().addDays(-30).toString(Qt::ISODate));
        UrlRecorder browser;
        SeenBox box;
        AnswerNextBox(&box, QMessageBox::No);
        RemindOfUpdate();
        QVERIFY(box.seen);
        QCOMPARE(box.text, QString("There maybe an update to this software available\rDo you want to check for an update?"));
        QCOMPARE(box.title, QString("Kestrune"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
        QVERIFY(browser.urls.isEmpty());
        QCOMPARE(stored(), QDate::currentDate().toString(Qt::ISODate));
    }
};

QTEST_MAIN(TestUpdateReminder)
#include "test_update_reminder.moc"
