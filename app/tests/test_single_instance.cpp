#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <memory>
#include <vector>

#include "app/SingleInstance.h"

namespace {

// Owns one helper process and remembers its answer. The destructor of QProcess kills a process
// still running, so a test that leaves early at a failed check leaves no helper behind.
struct Holder {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString said;
};

std::unique_ptr<Holder> start(const QString& lockPath)
{
    auto holder = std::make_unique<Holder>();
    // The holder is built beside the test.
    holder->process->start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(LOCK_HOLDER)), {lockPath});
    return holder;
}

QString answer(Holder& holder)
{
    // The line can be read only once, so it is kept for later calls.
    if (holder.said.isEmpty()) {
        QDeadlineTimer deadline(20000);
        // Waits for a complete line, in slices of 100 ms and for 20 s at most. After that the
        // answer stays empty and the caller's comparison fails.
        while (!holder.process->canReadLine() && !deadline.hasExpired())
            holder.process->waitForReadyRead(100);
        holder.said = QString::fromLatin1(holder.process->readLine()).trimmed();
    }
    return holder.said;
}

void release(Holder& holder)
{
    // The end of its input tells the helper to quit. Waiting for the exit ensures that the lock is
    // free before another copy starts.
    holder.process->closeWriteChannel();
    holder.process->waitForFinished(10000);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Named after the running test, so tests sharing the folder do not meet each other's locks.
    // Data rows of one test do share the name.
    QString lockPath() { return m_dir.filePath(QString("kestrune-%1.lock").arg(QTest::currentTestFunction())); }

    // A lock in a file, or a name of the kernel's own (no file at all).
    void kinds()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("file") << false;
#ifndef Q_OS_WIN
        // Abstract socket names are Linux's.
        QTest::newRow("kernel name") << true;
#endif
    }
    QString lockFor(bool named)
    {
        if (!named)
            return lockPath();
        return QString("@kestrune-test/%1/%2/%3").arg(QCoreApplication::applicationPid()).arg(QTest::currentTestFunction(),
                                                                                          QTest::currentDataTag());
    }

private slots:
    void secondCopyIsTurnedAwayUntilTheFirstEnds_data() { kinds(); }
    void secondCopyIsTurnedAwayUntilTheFirstEnds()
    {
        QFETCH(bool, named);
        auto first = start(lockFor(named));
        QCOMPARE(answer(*first), QString("locked"));
        auto second = start(lockFor(named));
        QCOMPARE(answer(*second), QString("busy"));
        release(*first);
        auto third = start(lockFor(named));
        QCOMPARE(answer(*third), QString("locked"));
        release(*third);
    }

    void aKilledCopyNeverLocksTheUserOut_data() { kinds(); }
    void aKilledCopyNeverLocksTheUserOut()
    {
        QFETCH(bool, named);
        auto first = start(lockFor(named));
        QCOMPARE(answer(*first), QString("locked"));
        // SIGKILL on Unix, TerminateProcess on Windows: no clean-up of its own.
        first->process->kill();
        first->process->waitForFinished(10000);
        if (!named)
            QVERIFY(QFile::exists(lockPath()));
        auto next = start(lockFor(named));
        QCOMPARE(answer(*next), QString("locked"));
        release(*next);
    }

    void aLockHeldForLongIsNotStale()
    {
        auto first = start(lockPath());
        QCOMPARE(answer(*first), QString("locked"));
        // An old modification time alone must not make a live lock stale.
        QFile lock(lockPath());
#ifdef Q_OS_WIN
        // On Windows no other process can even open a live lock.
        QVERIFY(!lock.open(QIODevice::ReadWrite));
#else
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        lock.close();
#endif
        auto second = start(lockPath());
        QCOMPARE(answer(*second), QString("busy"));
        release(*first);
    }

    // What a leftover file holds never matters; something that is no file at
    // all in the lock's place lets the program start (without a lock) rather
    // than keep the user out.
    void leftoversNeverLockTheUserOut_data()
    {
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<QString>("said");
        QTest::newRow("empty file") << "empty" << "locked";
        QTest::newRow("garbage") << "garbage" << "locked";
        QTest::newRow("another host") << "1\nkestrune\nelsewhere\n" << "locked";
        QTest::newRow("a dead owner") << "999999999\nkestrune\n" << "locked";
        QTest::newRow("a folder") << "folder" << "open";
#ifndef Q_OS_WIN
        QTest::newRow("a pipe") << "fifo" << "open";
        QTest::newRow("a link") << "link" << "open";
#endif
    }
    void leftoversNeverLockTheUserOut()
    {
        QFETCH(QString, leftover);
        QFETCH(QString, said);
        const QString path = lockPath() + QTest::currentDataTag();
        const QByteArray native = QFile::encodeName(path);
        if (leftover == "folder") {
            QVERIFY(QDir().mkdir(path));
#ifndef Q_OS_WIN
        } else if (leftover == "fifo") {
            QVERIFY(::mkfifo(native.constData(), 0600) == 0);
#endif
        } else if (leftover == "link") {
            QVERIFY(QFile::link(m_dir.filePath("elsewhere"), path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(leftover == "empty" ? QByteArray() : leftover.toLatin1());
        }
        auto first = start(path);
        QCOMPARE(answer(*first), said);
        if (said == "locked") {
            auto second = start(path);
            QCOMPARE(answer(*second), QString("busy"));
        } else {
            QVERIFY(!QFile::exists(m_dir.filePath("elsewhere")));
        }
        release(*first);
    }

#ifndef Q_OS_WIN
    // Files of other users and flock(1) are Unix's.
    // A file of another user's in the lock's place, even one that user holds,
    // is not this user's lock: it neither keeps the user out nor stays.
    void anotherUsersLockIsNotOurs()
    {
        if (::getuid() != 0)
            QSKIP("only root can make a file of another user's");
        const QString path = lockPath();
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(::chown(QFile::encodeName(path).constData(), 4242, 4242) == 0);
        QProcess foreign;
        foreign.start(QStringLiteral("flock"), {QStringLiteral("--exclusive"), path, QStringLiteral("cat")});
        QVERIFY(foreign.waitForStarted(10000));
        // flock(1) has the lock once it runs cat; wait until the lock is taken.
        QTRY_VERIFY_WITH_TIMEOUT(QProcess::execute(QStringLiteral("flock"), {QStringLiteral("--nonblock"), path,
                                                                          QStringLiteral("true")}) != 0,
                                 10000);
        auto first = start(path);
        QCOMPARE(answer(*first), QString("locked"));
        QCOMPARE(QFileInfo(path).ownerId(), ::getuid());
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        auto second = start(path);
        QCOMPARE(answer(*second), QString("busy"));
        release(*first);
        foreign.closeWriteChannel();
        QVERIFY(foreign.waitForFinished(10000));
    }

    // What holds the kernel's name is asked who it is: another user's socket
    // there, listening or not, is not this user's copy and keeps no one out.
    void anotherUsersNameIsNotOurs_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("listening") << true;
        QTest::newRow("bound only") << false;
    }
    void anotherUsersNameIsNotOurs()
    {
        QFETCH(bool, listening);
        if (::getuid() != 0)
            QSKIP("only root can start a process of another user's");
        const QString name = lockFor(true);
        Holder foreign;
        const QStringList asAnother{"--reuid", "4242", "--regid", "4242", "--clear-groups"};
        if (listening) {
            foreign.process->start("setpriv", asAnother + QStringList{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(LOCK_HOLDER)), name});
        } else {
            foreign.process->start("setpriv", asAnother + QStringList{"/usr/bin/python3", "-c",
                "import socket, sys\n"
                "s = socket.socket(socket.AF_UNIX)\n"
                "s.bind(b'\\0' + sys.argv[1].encode()[1:])\n"
                "print('locked', flush=True)\n"
                "sys.stdin.read()\n", name});
        }
        QCOMPARE(answer(foreign), QString("locked"));
        auto ours = start(name);
        QCOMPARE(answer(*ours), QString("open"));
        release(*ours);
        release(foreign);
    }

#endif

#ifdef Q_OS_WIN
    // The default place is the user's local application data, which the
    // system names for the account: a copy started with another environment
    // finds the same lock.
    void theDefaultLockIsTheAccountsWhateverTheEnvironment()
    {
        const QStringList paths = SingleInstance::defaultLockPaths();
        QCOMPARE(paths.size(), 1);
        QVERIFY2(QFileInfo(QFileInfo(paths.first()).absolutePath()).isDir(), qPrintable(paths.first()));
        QTemporaryDir elsewhere;
        const QByteArray local = qgetenv("LOCALAPPDATA"), profile = qgetenv("USERPROFILE");
        qputenv("LOCALAPPDATA", QFile::encodeName(elsewhere.path()));
        qputenv("USERPROFILE", QFile::encodeName(elsewhere.path()));
        const QStringList moved = SingleInstance::defaultLockPaths();
        qputenv("LOCALAPPDATA", local);
        qputenv("USERPROFILE", profile);
        QCOMPARE(moved, paths);
        // And it keeps a second copy out.
        auto first = start(paths.first());
        QCOMPARE(answer(*first), QString("locked"));
        auto second = start(paths.first());
        QCOMPARE(answer(*second), QString("busy"));
        release(*first);
    }
#else
    // The default places are folders of this user's own that no one else can write to,
    // and the kernel's name.
    void theDefaultLocksArePrivate()
    {
        const QStringList paths = SingleInstance::defaultLockPaths();
        QVERIFY(!paths.isEmpty());
        for (const QString& path : paths) {
            if (path.startsWith('@'))
                continue;
            const QFileInfo folder(QFileInfo(path).absolutePath());
            QVERIFY2(folder.isDir(), qPrintable(path));
            QCOMPARE(folder.ownerId(), ::getuid());
            QCOMPARE(folder.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        }
    }
#endif

#ifndef Q_OS_WIN
    // Every copy of the user with the same home finds the same name, however
    // its environment names the home and whatever runtime folder it has.
    void theKernelNameIsFoundByEveryCopy_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("another runtime folder") << QByteArray("XDG_RUNTIME_DIR") << QByteArray("elsewhere");
        QTest::newRow("no runtime folder") << QByteArray("XDG_RUNTIME_DIR") << QByteArray();
        QTest::newRow("the home through a link") << QByteArray("HOME") << QByteArray("link");
        QTest::newRow("the home spelt otherwise") << QByteArray("HOME") << QByteArray("spelt");
    }
    void theKernelNameIsFoundByEveryCopy()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        const auto named = [] {
            for (const QString& path : SingleInstance::defaultLockPaths())
                if (path.startsWith('@'))
                    return path;
            return QString();
        };
        const QString before = named();
        QVERIFY(!before.isEmpty());
        const QByteArray old = qgetenv(variable.constData());
        const QByteArray home = qgetenv("HOME");
        if (value == "elsewhere") {
            QVERIFY(QDir().mkpath(m_dir.filePath("elsewhere")));
            value = QFile::encodeName(m_dir.filePath("elsewhere"));
        } else if (value == "link") {
            const QString link = m_dir.filePath("home-link");
            QVERIFY(QFile::link(QFile::decodeName(home), link));
            value = QFile::encodeName(link);
        } else if (value == "spelt") {
            value = home + "/./";
        }
        if (value.isEmpty())
            qunsetenv(variable.constData());
        else
            qputenv(variable.constData(), value);
        const QString after = named();
        if (old.isNull())
            qunsetenv(variable.constData());
        else
            qputenv(variable.constData(), old);
        QCOMPARE(after, before);
    }
#endif

    void copiesStartedTogetherLeaveExactlyOne_data() { kinds(); }
    void copiesStartedTogetherLeaveExactlyOne()
    {
        QFETCH(bool, named);
        std::vector<std::unique_ptr<Holder>> holders;
        for (int i = 0; i < 8; ++i)
            holders.push_back(start(lockFor(named)));
        int locked = 0;
        for (auto& holder : holders)
            locked += answer(*holder) == QLatin1String("locked");
        QCOMPARE(locked, 1);
        for (auto& holder : holders)
            release(*holder);
    }
};

// No widgets are used here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
