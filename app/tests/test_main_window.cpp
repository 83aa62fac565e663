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
#include "outreach/ExitScreen.h"
#include "tests/support/Built.h"

using namespace std::chrono_literals;

namespace {

const char* kSteps[] = {"readingButton", "thinkLabel", "breatheLabel", "pleaseWaitPanel"};

ChartWindow* loadedChart()
{
    for (Form* form : Forms::Loaded())
        if (auto* chart = dynamic_cast<ChartWindow*>(form))
            return chart;
    return nullptr;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    ProgramState m_state;

    MainWindow& main() { return MainWindow::instance(); }
    QWidget* control(const char* name) { return main().findChild<QWidget*>(name); }
    // Which of button, first text, second text, wait box the window shows.
    QString state()
    {
        QString s;
        for (const char* name : kSteps)
            s += control(name)->isVisibleTo(&main()) ? '1' : '0';
        return s;
    }
    void click(const char* name) { static_cast<QPushButton*>(control(name))->click(); }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init()
    {
        m_state.reset();
        Forms::Show(main());
    }
    void cleanup() { ProgramState::destroyWindows(); }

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
        FakeWaitClock clock(50ms);
        QMap<int, QString> seen;
        bool textsStayed = true;
        for (int at : {100, 3900, 4100, 7900, 8100, 9900}) {
            clock.at(std::chrono::milliseconds(at), [&, at] {
                seen[at] = state();
                textsStayed &= control("welcomeLabel")->isVisible() && control("clickMessageLabel")->isVisible();
                if (at == 9900)
                    seen[-1] = loadedChart() ? "chart" : "no chart";
            });
        }
        click("readingButton");
        QCOMPARE(seen.value(100), QString("0100"));
        QCOMPARE(seen.value(3900), QString("0100"));
        QCOMPARE(seen.value(4100), QString("0110"));
        QCOMPARE(seen.value(7900), QString("0110"));
        QCOMPARE(seen.value(8100), QString("0111"));
        QCOMPARE(seen.value(9900), QString("0111"));
        QCOMPARE(seen.value(-1), QString("no chart"));
        QVERIFY(textsStayed);
        QVERIFY(clock.sinceStart() >= 10s && clock.sinceStart() < 10s + 150ms);

        ChartWindow* chart = loadedChart();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QVERIFY(!main().isVisible());
        QVERIFY(ExitScreen::instance().isLoaded());
        QVERIFY(!ExitScreen::instance().isVisible());
        // The window waits hidden in its last state; Back restores it.
        QCOMPARE(state(), QString("0111"));
    }

    // The chart shows what it was filled with: its beans agree with its texts.
    void backAndASecondReading()
    {
        FakeWaitClock clock(100ms);
        click("readingButton");
        ChartWindow* first = loadedChart();
        QVERIFY(first);
        first->findChild<QPushButton*>("backButton")->click();
        ProgramState::flushDeletes();
        QVERIFY(main().isVisible());
        QCOMPARE(state(), QString("1000"));
        QVERIFY(!loadedChart());
        QVERIFY(!ExitScreen::instance().isVisible());

        const auto start = clock.sinceStart();
        click("readingButton");
        QVERIFY(clock.sinceStart() - start >= 10s);
        ChartWindow* second = loadedChart();
        QVERIFY(second && second != first);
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
        FakeWaitClock clock(50ms);
        QWidget* focusedWhilePreparing = nullptr;
        clock.at(1s, [&] {
            focusedWhilePreparing = main().focusWidget();
            for (const QString& step : what.split(' ')) {
                if (step == "press")
                    main().requestReading();
                else
                    QTest::keyClick(main().focusWidget(), step == "space" ? Qt::Key_Space : Qt::Key_Return);
            }
        });
        click("readingButton");
        QCOMPARE(focusedWhilePreparing, control("thinkLabel"));
        QVERIFY(!ExitScreen::instance().isVisible());
        QVERIFY(m_state.ends.isEmpty());
        int charts = 0;
        for (Form* form : Forms::Loaded())
            charts += dynamic_cast<ChartWindow*>(form) != nullptr;
        QCOMPARE(charts, 1);
        QVERIFY(loadedChart()->isVisible());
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
        QTest::newRow("close box, first wait") << "close" << 2000;
        QTest::newRow("exit button, second wait") << "exitButton" << 6000;
        QTest::newRow("file exit, last wait") << "exitAction" << 9000;
    }
    void leavingDuringTheWaitAbandonsTheReading()
    {
        QFETCH(QString, how);
        QFETCH(int, atMs);
        FakeWaitClock clock(50ms);
        clock.at(std::chrono::milliseconds(atMs), [&] {
            UseControl(&main(), how);
        });
        QPointer<MainWindow> window(&main());
        window->findChild<QPushButton*>("readingButton")->click();
        QVERIFY(!loadedChart());
        QVERIFY(ExitScreen::instance().isVisible());
        QVERIFY(!window || !Forms::IsLoaded(window.data()));
        QVERIFY(m_state.ends.isEmpty());
    }

    void endingDuringTheWaitStopsEverything()
    {
        FakeWaitClock clock(50ms);
        clock.at(1s, [&] {
            main().close();
            ExitScreen::instance().close();
        });
        click("readingButton");
        QCOMPARE(m_state.ends, QList<int>{0});
        QVERIFY(!loadedChart());
        QVERIFY(Forms::Loaded().empty());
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
        QVERIFY(!Forms::IsLoaded(window.data()));
        QVERIFY(ExitScreen::instance().isVisible());
        QVERIFY(m_state.ends.isEmpty());
        ProgramState::flushDeletes();
        QVERIFY(window.isNull());
    }

    void leavingFromTheChartThenClosingTheExitScreenEnds()
    {
        FakeWaitClock clock(100ms);
        click("readingButton");
        loadedChart()->close();
        QVERIFY(ExitScreen::instance().isVisible());
        QVERIFY(!main().isVisible());
        QVERIFY(Forms::IsLoaded(&main()));
        QPointer<ExitScreen> exitScreen(&ExitScreen::instance());
        exitScreen->findChild<QPushButton*>("exitButton")->click();
        QCOMPARE(m_state.ends, QList<int>{0});
        QVERIFY(Forms::Loaded().empty());
        // The hidden main window asked for the exit screen again while it was
        // unloaded; no new exit screen was made for it.
        QCOMPARE(&ExitScreen::instance(), exitScreen.data());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
