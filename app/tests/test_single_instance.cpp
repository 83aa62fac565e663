#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <vector>

namespace {

struct Holder {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString said;
};

std::unique_ptr<Holder> start(const QString& lockPath)
{
    auto holder = std::make_unique<Holder>();
    holder->process->start(QStringLiteral(LOCK_HOLDER), {lockPath});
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
        ::kill(pid_t(first->process->processId()), SIGKILL);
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
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        lock.close();
        auto second = start(lockPath());
        QCOMPARE(answer(*second), QString("busy"));
        release(*first);
    }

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
