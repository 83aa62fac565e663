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
    if (holder.said.isEmpty()) {
        QDeadlineTimer deadline(20000);
        while (!holder.process->canReadLine() && !deadline.hasExpired())
            holder.process->waitForReadyRead(100);
        holder.said = QString::fromLatin1(holder.process->readLine()).trimmed();
    }
    return holder.said;
}

void release(Holder& holder)
{
    holder.process->closeWriteChannel();
    holder.process->waitForFinished(10000);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString lockPath() { return m_dir.filePath(QString("kestrune-%1.lock").arg(QTest::currentTestFunction())); }

private slots:
    void secondCopyIsTurnedAwayUntilTheFirstEnds()
    {
        auto first = start(lockPath());
        QCOMPARE(answer(*first), QString("locked"));
        auto second = start(lockPath());
        QCOMPARE(answer(*second), QString("busy"));
        release(*first);
        auto third = start(lockPath());
        QCOMPARE(answer(*third), QString("locked"));
        release(*third);
    }

    void aKilledCopyNeverLocksTheUserOut()
    {
        auto first = start(lockPath());
        QCOMPARE(answer(*first), QString("locked"));
        // SIGKILL on Unix, TerminateProcess on Windows: no clean-up of its own.
        first->process->kill();
        first->process->waitForFinished(10000);
        QVERIFY(QFile::exists(lockPath()));
        auto next = start(lockPath());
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
    // The default places are folders of this user's own that no one else can write to.
    void theDefaultLocksArePrivate()
    {
        const QStringList paths = SingleInstance::defaultLockPaths();
        QVERIFY(!paths.isEmpty());
        for (const QString& path : paths) {
            const QFileInfo folder(QFileInfo(path).absolutePath());
            QVERIFY2(folder.isDir(), qPrintable(path));
            QCOMPARE(folder.ownerId(), ::getuid());
            QCOMPARE(folder.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        }
    }
#endif

    void copiesStartedTogetherLeaveExactlyOne()
    {
        std::vector<std::unique_ptr<Holder>> holders;
        for (int i = 0; i < 8; ++i)
            holders.push_back(start(lockPath()));
        int locked = 0;
        for (auto& holder : holders)
            locked += answer(*holder) == QLatin1String("locked");
        QCOMPARE(locked, 1);
        for (auto& holder : holders)
            release(*holder);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
