#include <QtTest>

#include "tests/support/FakeWaitClock.h"
#include "toolkit/Shutdown.h"
#include "toolkit/WaitSeconds.h"

using namespace std::chrono_literals;

class TestWaitSeconds : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Shutdown::ResetForTesting();
        Shutdown::SetEndHandler([](int) {});
    }

    void waitsTheWholeTimeAndHandlesEventsMeanwhile()
    {
        FakeWaitClock clock(50ms);
        bool posted = false, atTwoSeconds = false;
        QTimer::singleShot(0, [&] { posted = true; });
        clock.at(2s, [&] { atTwoSeconds = true; });
        WaitSeconds(4);
        QVERIFY(posted);
        QVERIFY(atTwoSeconds);
        QVERIFY(clock.sinceStart() >= 4s);
        QVERIFY(clock.sinceStart() < 4s + 50ms);
    }

    void zeroSecondsReturnsAtOnce()
    {
        FakeWaitClock clock;
        WaitSeconds(0);
        QCOMPARE(clock.pauses(), 0);
    }

    // A modal window opened during the wait holds it; once closed after the
    // time ran out, the wait ends straight away.
    void aWaitThatRanOutWhileHeldEndsAtOnce()
    {
        FakeWaitClock clock(50ms);
        clock.at(1s, [&] { clock.advance(30s); });
        WaitSeconds(4);
        QVERIFY(clock.sinceStart() >= 31s);
        QVERIFY(clock.pauses() <= 21);
    }

    void theEndStopsAWait()
    {
        FakeWaitClock clock(50ms);
        clock.at(1s, [] { Shutdown::End(0); });
        WaitSeconds(10);
        QVERIFY(clock.sinceStart() < 2s);
    }

    // With the real monotonic clock the wait sleeps until something happens:
    // an event that arrives meanwhile is handled inside the wait, and the wait
    // still lasts its seconds.
    void realClockHandlesEventsAsTheyComeAndWaitsItsSeconds()
    {
        QElapsedTimer timer;
        timer.start();
        qint64 handledAt = -1;
        QTimer::singleShot(300, [&] { handledAt = timer.elapsed(); });
        WaitSeconds(1);
        QVERIFY(timer.elapsed() >= 1000);
        QVERIFY(handledAt >= 300 && handledAt < 1000);
    }

    void realClockStopsAtTheEnd()
    {
        QElapsedTimer timer;
        timer.start();
        // An hour's wait: one that the end does not stop outlasts the test's
        // time limit; the bound below only says it stopped well before.
        QTimer::singleShot(200, [] { Shutdown::End(0); });
        WaitSeconds(3600);
        QVERIFY(Shutdown::HasEnded());
        QVERIFY(timer.elapsed() < 60000);
    }
};

QTEST_MAIN(TestWaitSeconds)
#include "test_wait_seconds.moc"
