#include <QtTest>

#include <QDialog>
#include <QTimer>

#include "tests/support/FakeWaitClock.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ProgramState.h"
#include "toolkit/PacedSteps.h"
#include "toolkit/Shutdown.h"

using namespace std::chrono_literals;

class TestPacedSteps : public QObject {
    Q_OBJECT

    ProgramState m_state;

    // Steps of 4, 4 and 2 s, each noting the clock's time when it ran.
    static void addSteps(PacedSteps& steps, FakeWaitClock& clock, QList<qint64>& ran)
    {
        for (auto length : {4s, 4s, 2s})
            steps.add(length, [&] { ran << qint64(clock.sinceStart().count()); });
    }

    // The 4, 4 and 2 s steps started on a fake clock whose timers fire `late`.
    struct StartedSteps {
        FakeWaitClock clock;
        QObject owner;
        PacedSteps* steps = new PacedSteps(&owner);
        QList<qint64> ran;

        explicit StartedSteps(std::chrono::milliseconds late = 0ms)
        {
            clock.fireLateBy(late);
            addSteps(*steps, clock, ran);
            steps->start();
        }
    };

private slots:
    void init() { m_state.reset(); }
    void cleanup() { ProgramState::destroyWindows(); }

    void eachStepComesItsTimeAfterTheOneBefore()
    {
        StartedSteps started;
        auto& [clock, owner, steps, ran] = started;
        clock.advance(3999ms);
        QCOMPARE(ran, QList<qint64>{});
        clock.advance(1ms);
        QCOMPARE(ran, QList<qint64>{4000});
        clock.advance(6s);
        QCOMPARE(ran, (QList<qint64>{4000, 8000, 10000}));
        QVERIFY(steps->finished());
        QCOMPARE(clock.pending(), 0);
    }

    // A timer that fires late (a busy machine) makes its own step late, not
    // every one after it: each runs at most that much after its time.
    void aLateTimerDoesNotShiftTheStepsAfterIt_data()
    {
        QTest::addColumn<int>("late");
        QTest::newRow("a little") << 30;
        QTest::newRow("much") << 900;
    }
    void aLateTimerDoesNotShiftTheStepsAfterIt()
    {
        QFETCH(int, late);
        StartedSteps started{std::chrono::milliseconds(late)};
        started.clock.advance(12s);
        QCOMPARE(started.ran, (QList<qint64>{4000 + late, 8000 + late, 10000 + late}));
    }

    // A step that takes its time (a window made, a screen reader answered)
    // does not put off the ones after it: the times count from the start.
    void aSlowStepDoesNotPutOffTheNext()
    {
        FakeWaitClock clock;
        QObject owner;
        auto* steps = new PacedSteps(&owner);
        QList<qint64> ran;
        for (auto length : {4s, 4s, 2s}) {
            steps->add(length, [&] {
                ran << qint64(clock.sinceStart().count());
                clock.advance(300ms);
            });
        }
        steps->start();
        clock.advance(11s);
        QCOMPARE(ran, (QList<qint64>{4000, 8000, 10000}));
    }

    // A modal window open when a step falls due holds it; the step runs as
    // soon as the window closes, and the steps after it keep their full time.
    void aModalWindowHoldsTheStep()
    {
        StartedSteps started;
        auto& [clock, owner, steps, ran] = started;
        QList<qint64> ranWhileOpen{-1};
        clock.at(2s, [&] {
            AnswerNextModal([&](QWidget* box) {
                clock.advance(60s);
                ranWhileOpen = ran;
                box->close();
            });
            QDialog dialog;
            dialog.exec();
        });
        clock.advance(62s);
        QCOMPARE(ranWhileOpen, QList<qint64>{});
        QCOMPARE(ran, QList<qint64>{62000});
        clock.advance(6s);
        QCOMPARE(ran, (QList<qint64>{62000, 66000, 68000}));
    }

    void destroyingTheOwnerOrEndingStopsTheSteps_data()
    {
        QTest::addColumn<bool>("end");
        QTest::newRow("owner destroyed") << false;
        QTest::newRow("program ended") << true;
    }
    void destroyingTheOwnerOrEndingStopsTheSteps()
    {
        QFETCH(bool, end);
        FakeWaitClock clock;
        auto owner = std::make_unique<QObject>();
        auto* steps = new PacedSteps(owner.get());
        QList<qint64> ran;
        addSteps(*steps, clock, ran);
        steps->start();
        clock.advance(5s);
        if (end)
            Shutdown::End(0);
        else
            owner.reset();
        clock.advance(60s);
        QCOMPARE(ran, QList<qint64>{4000});
    }

    // The system's clock: real timers, nothing run before its time.
    void theSystemClockUsesRealTimers()
    {
        QObject owner;
        auto* steps = new PacedSteps(&owner);
        QElapsedTimer elapsed;
        qint64 at = -1;
        steps->add(50ms, [&] { at = elapsed.elapsed(); });
        elapsed.start();
        steps->start();
        QTRY_VERIFY_WITH_TIMEOUT(at >= 0, 5000);
        QVERIFY(at >= 50);
    }
};

QTEST_MAIN(TestPacedSteps)
#include "test_paced_steps.moc"
