/*
 * Takes the main window through its ready state, the timed preparation, the chart and back, and
 * the ways of leaving it. Every test gets a newly started Program, and those with waits use a
 * FakeWaitClock: actions are set for given moments, then advance() moves the time on, so no test
 * sits through the real ten seconds. What the window shows is read as a four-digit string, and the
 * program's endings are read from the shared ProgramState.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "app/AppSetup.h"
#include "chart/BeanGrid.h"
#include "tests/support/FakeWaitClock.h"
#include "engine/Interpretation.h"
#include "links/LinkLabel.h"
#include "engine/Reading.h"
#include "tests/support/ProgramState.h"
#include "toolkit/Shutdown.h"
#include "tests/support/UseControl.h"
#include "chart/ChartWindow.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "outreach/ExitScreen.h"
#include "tests/support/Built.h"

using namespace std::chrono_literals;

namespace {

// The order fixes the digits of state(): "0110" means the button hidden, both texts shown and the
// wait box hidden.
const char* kSteps[] = {"readingButton", "thinkLabel", "breatheLabel", "pleaseWaitPanel"};

// The windows of a type that are there now (not destroyed yet), and how many are on screen.
template <class W>
QList<W*> windowsOf()
{
    QList<W*> found;
    // Hidden windows are found too, so a count of one also rules out a second window waiting
    // unseen.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(window))
            found << w;
    return found;
}

} // namespace

// QtTest runs the private slots as tests, with init() and cleanup() around each; a slot with a
// _data partner runs once per row.
class TestMainWindow : public QObject {
    Q_OBJECT

    ProgramState m_state;
    std::unique_ptr<Program> m_program;

    // Needs a main window to be there, so tests that let it go hold a QPointer instead. The chart
    // and exit screen getters give pointers that may be null, and are checked.
    MainWindow& main() { return *m_program->mainWindow(); }
    ChartWindow* loadedChart() { return m_program->chart(); }
    ExitScreen* exitScreen() { return m_program->exitScreen(); }
    QWidget* control(const char* name) { return main().findChild<QWidget*>(name); }
    // Which of button, first text, second text, wait box the window shows.
    QString state()
    {
        QString s;
        // isVisibleTo() asks whether the control would show if the main window did, so the string
        // can still be read while the chart has the main window hidden.
        for (const char* name : kSteps)
            s += control(name)->isVisibleTo(&main()) ? '1' : '0';
        return s;
    }
    // The cast is unchecked: the name must belong to an existing QPushButton.
    void click(const char* name) { static_cast<QPushButton*>(control(name))->click(); }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init()
    {
        m_state.reset();
        m_program = std::make_unique<Program>();
        m_program->start();
    }
    void cleanup()
    {
        // The windows are destroyed while their Program still exists, and only then is it dropped.
        ProgramState::destroyWindows();
        m_program.reset();
    }

    void readyState()
    {
        QCOMPARE(state(), QString("1000"));
        QCOMPARE(main().windowTitle(), BuiltCaption());
        QCOMPARE(static_cast<QLabel*>(control("welcomeLabel"))->text(),
                 QString("Welcome to Kestrune! Use this Persian form of divination to know more about your future. "
                         "Get your reading today!"));
        QCOMPARE(static_cast<QPushButton*>(control("readingButton"))->text(), QString("Get My Kumalak Reading"));
        QCOMPARE(main().findChild<QLabel*>("pleaseWaitLabel")->text(), QString("Please Wait"));
        QCOMPARE(main().centralWidget()->size(), QSize(523, 401));
        // Enter or Space at once asks for a reading.
        QCOMPARE(main().focusWidget(), control("readingButton"));
    }

    void preparationSequenceStepByStep()
    {
        FakeWaitClock clock;
        // Sightings are collected here and compared afterwards, since a failing QCOMPARE inside
        // the lambda would leave only the lambda, not the test.
        QMap<int, QString> seen;
        bool textsStayed = true;
        // The moments lie 100 ms either side of each change: the second text comes at 4 s and the
        // wait box at 8 s, and the last look is 100 ms before the chart at 10 s.
        for (int at : {100, 3900, 4100, 7900, 8100, 9900}) {
            clock.at(std::chrono::milliseconds(at), [&, at] {
                seen[at] = state();
                // One false sticks, so the two texts must be visible at all six moments.
                textsStayed &= control("welcomeLabel")->isVisible() && control("clickMessageLabel")->isVisible();
                // The key -1 is no time; it holds whether a chart existed at the last look.
                if (at == 9900)
                    seen[-1] = loadedChart() ? "chart" : "no chart";
            });
        }
        click("readingButton");
        // One millisecond short of 4 + 4 + 2 seconds there must be no chart; the next millisecond
        // brings it.
        clock.advance(9999ms);
        QVERIFY(!loadedChart());
        clock.advance(1ms);
        QCOMPARE(seen.value(100), QString("0100"));
        QCOMPARE(seen.value(3900), QString("0100"));
        QCOMPARE(seen.value(4100), QString("0110"));
        QCOMPARE(seen.value(7900), QString("0110"));
        QCOMPARE(seen.value(8100), QString("0111"));
        QCOMPARE(seen.value(9900), QString("0111"));
        QCOMPARE(seen.value(-1), QString("no chart"));
        QVERIFY(textsStayed);

        // The chart is made when the reading is cast, and only then.
        ChartWindow* chart = loadedChart();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QCOMPARE(windowsOf<ChartWindow>().size(), 1);
        QVERIFY(!main().isVisible());
        QVERIFY(windowsOf<ExitScreen>().isEmpty());
        // The window waits hidden in its last state; Back restores it.
        QCOMPARE(state(), QString("0111"));
    }

    // The chart shows what it was filled with: its beans agree with its texts.
    void backAndASecondReading()
    {
        FakeWaitClock clock;
        click("readingButton");
        clock.advance(10s);
        QPointer<ChartWindow> first = loadedChart();
        QVERIFY(first);
        first->findChild<QPushButton*>("backButton")->click();
        // The closed chart is destroyed by a deferred delete, so the pointer is sure to be null
        // only after this.
        ProgramState::flushDeletes();
        QVERIFY(main().isVisible());
        QCOMPARE(state(), QString("1000"));
        QVERIFY(first.isNull());
        QVERIFY(windowsOf<ExitScreen>().isEmpty());

        click("readingButton");
        // The second reading must take the full ten seconds again, not go on from the first.
        clock.advance(9999ms);
        QVERIFY(!loadedChart());
        clock.advance(1ms);
        ChartWindow* second = loadedChart();
        QVERIFY(second);
        // The cast is not known beforehand, so the reading is rebuilt from the beans on the grid,
        // square 1 into counts[0] up to square 9 into counts[8]. Interpreting it again must give
        // the texts on the chart.
        Reading shown{};
        for (int square = 1; square <= 9; ++square)
            shown.counts[std::size_t(square - 1)] = std::int16_t(second->grid()->pile(square)->visibleBeans());
        const Interpretation expected = InterpretReading(shown);
        QCOMPARE(second->findChild<QLabel*>("pastCodeLabel")->text(), QString::fromStdString(expected.rowCodes[0]));
        QCOMPARE(second->findChild<QLabel*>("pastBottomElementLabel")->text(), QString::fromStdString(expected.titles[0]));
    }

    // During the preparation the focus rests on the first text: keys that a
    // person taking a breath may press (or a second press of the hidden
    // button by any means) neither leave nor start a second reading.
    void keysAndPressesDuringThePreparation_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("space") << "space";
        QTest::newRow("enter") << "enter";
        QTest::newRow("double space") << "space space";
        QTest::newRow("second press of the button") << "press";
    }
    void keysAndPressesDuringThePreparation()
    {
        QFETCH(QString, what);
        FakeWaitClock clock;
        // Noted during the first wait and compared later, because the focus moves on as the
        // sequence does.
        QWidget* focusedWhilePreparing = nullptr;
        clock.at(1s, [&] {
            focusedWhilePreparing = main().focusWidget();
            // "space space" becomes two key strokes, each sent to whatever has the focus at that
            // moment.
            for (const QString& step : what.split(' ')) {
                // The button is hidden by now, so the second press calls the request directly.
                if (step == "press")
                    main().requestReading();
                else
                    QTest::keyClick(main().focusWidget(), step == "space" ? Qt::Key_Space : Qt::Key_Return);
            }
        });
        click("readingButton");
        // Twenty seconds would be long enough for a wrongly started second reading to bring up its
        // own chart.
        clock.advance(20s);
        QCOMPARE(focusedWhilePreparing, control("thinkLabel"));
        QVERIFY(windowsOf<ExitScreen>().isEmpty());
        QVERIFY(m_state.ends.isEmpty());
        QCOMPARE(windowsOf<ChartWindow>().size(), 1);
        QVERIFY(loadedChart() && loadedChart()->isVisible());
        // Back gives the focus back to the reading button.
        loadedChart()->findChild<QPushButton*>("backButton")->click();
        QCOMPARE(main().focusWidget(), control("readingButton"));
        QVERIFY(control("readingButton")->isEnabled());
    }

    // Leaving during the preparation abandons the reading: no chart comes up
    // behind the exit screen.
    void leavingDuringTheWaitAbandonsTheReading_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("atMs");
        // The three times fall one in each wait: 2 s before the change at 4 s, 6 s before the one
        // at 8 s, and 9 s before the chart is due at 10 s.
        QTest::newRow("close box, first wait") << "close" << 2000;
        QTest::newRow("exit button, second wait") << "exitButton" << 6000;
        QTest::newRow("file exit, last wait") << "exitAction" << 9000;
    }
    void leavingDuringTheWaitAbandonsTheReading()
    {
        QFETCH(QString, how);
        QFETCH(int, atMs);
        FakeWaitClock clock;
        clock.at(std::chrono::milliseconds(atMs), [&] {
            UseControl(&main(), how);
        });
        // Leaving may destroy the window while the clock runs, so from here on it is reached
        // through a pointer that turns null.
        QPointer<MainWindow> window(&main());
        window->findChild<QPushButton*>("readingButton")->click();
        clock.advance(30s);
        QVERIFY(windowsOf<ChartWindow>().isEmpty());
        QVERIFY(exitScreen() && exitScreen()->isVisible());
        QVERIFY(!window || !window->isVisible());
        // Leaving the main window only brings up the exit screen; the program has not ended yet.
        QVERIFY(m_state.ends.isEmpty());
        QCOMPARE(clock.pending(), 0);
    }

    void endingDuringTheWaitStopsEverything()
    {
        FakeWaitClock clock;
        clock.at(1s, [&] {
            // Closing the main window must bring up the exit screen at once, since the next line
            // closes it in the same handler.
            main().close();
            exitScreen()->close();
        });
        click("readingButton");
        clock.advance(30s);
        // Exactly one ending, with code 0: the interrupted sequence must not add another.
        QCOMPARE(m_state.ends, QList<int>{0});
        ProgramState::flushDeletes();
        QVERIFY(windowsOf<ChartWindow>().isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void leavingTheMainWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("exit button") << "exitButton";
        QTest::newRow("file exit") << "exitAction";
        QTest::newRow("close box") << "close";
    }
    void leavingTheMainWindow()
    {
        QFETCH(QString, how);
        QPointer<MainWindow> window(&main());
        UseControl(window, how);
        QVERIFY(exitScreen() && exitScreen()->isVisible());
        QVERIFY(m_state.ends.isEmpty());
        // The window must be destroyed, not merely hidden, once the pending deletes have run.
        ProgramState::flushDeletes();
        QVERIFY(window.isNull());
    }

    void leavingFromTheChartThenClosingTheExitScreenEnds()
    {
        FakeWaitClock clock;
        click("readingButton");
        clock.advance(10s);
        QVERIFY(loadedChart());
        // Closing the chart, unlike its Back button, leads to the exit screen and leaves the main
        // window hidden.
        loadedChart()->close();
        QVERIFY(exitScreen() && exitScreen()->isVisible());
        QVERIFY(!main().isVisible());
        QPointer<ExitScreen> shown(exitScreen());
        shown->findChild<QPushButton*>("exitButton")->click();
        QCOMPARE(m_state.ends, QList<int>{0});
        // The hidden main window closed at the end and asked for the exit
        // screen again; no new one was made for it.
        QCOMPARE(windowsOf<ExitScreen>().size(), 1);
        ProgramState::flushDeletes();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
};

// Supplies main() with the application object; the moc include below is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
