#include "app/Program.h"

#include <QScreen>

#include "app/AboutBox.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "chart/ChartWindow.h"
#include "outreach/ExitScreen.h"
#include "toolkit/Shutdown.h"
#include "toolkit/WindowLook.h"

Program::Program() = default;

Program::~Program()
{
    delete m_exitScreen;
    delete m_chart;
    delete m_main;
}

bool Program::takeInstanceLocks()
{
    bool anotherCopy = false;
    for (const QString& path : SingleInstance::defaultLockPaths()) {
        auto& lock = m_locks[path];
        if (!lock)
            lock = std::make_unique<SingleInstance>(path);
        anotherCopy = anotherCopy || !lock->acquire();
    }
    return !anotherCopy;
}

void Program::endOnTerminationSignals() { EndOnTerminationSignals(this, [this] { end(); }); }

MainWindow* Program::mainWindow() const { return m_main; }

ChartWindow* Program::chart() const { return m_chart; }

ExitScreen* Program::exitScreen() const { return m_exitScreen; }

MainWindow* Program::start()
{
    if (m_main || m_ending)
        return m_main;
    m_main = new MainWindow;
    connect(m_main, &MainWindow::readingCast, this, &Program::showChart);
    connect(m_main, &MainWindow::closed, this, &Program::showExitScreen);
    m_main->show();
    return m_main;
}

void Program::showChart(const Reading& reading, const Interpretation& interpretation)
{
    if (m_ending || !m_main || m_chart)
        return;
    auto* chart = new ChartWindow;
    chart->showReading(reading, interpretation);
    connect(chart, &ChartWindow::backRequested, this, &Program::returnFromChart);
    connect(chart, &ChartWindow::aboutRequested, this, [] { AboutBox::showModal(); });
    connect(chart, &ChartWindow::closed, this, &Program::showExitScreen);
    m_chart = chart;
    // The chart takes the main window's place on the screen.
    m_frameBeforeChart = WindowLook::FrameRect(m_main);
    m_chartFrameAtStart = WindowLook::TakePlaceOf(chart, m_frameBeforeChart);
    chart->show();
    // Hidden once the chart is on its way to the screen: what the hiding tells
    // a screen reader does not hold the chart up.
    m_main->hide();
}

void Program::returnFromChart()
{
    if (m_ending || !m_chart || !m_main)
        return;
    // Where the chart stands now: if the user moved it, the main window goes
    // there. The chart cannot be resized: a frame of another size is not one
    // the window system has settled yet, and says nothing of a move.
    const QRect chartFrame = WindowLook::FrameRect(m_chart);
    const bool moved = chartFrame != m_chartFrameAtStart && chartFrame.size() == m_chartFrameAtStart.size();
    // The chart leaves the screen before the main window takes its place (it
    // closes itself once this returns): with both up at once the window
    // manager can frame the main window a title bar away from its place.
    m_chart->hide();
    m_main->showReadyState();
    WindowLook::TakePlaceOf(m_main, moved ? chartFrame : m_frameBeforeChart);
    m_main->show();
    m_main->activateWindow();
}

void Program::showExitScreen()
{
    if (m_ending || m_exitScreen)
        return;
    // Comes up on the screen of the window that closed, as that screen is now.
    QScreen* screen = nullptr;
    if (auto* from = qobject_cast<QWidget*>(sender()))
        screen = from->screen();
    auto* exitScreen = new ExitScreen;
    if (screen)
        exitScreen->setScreen(screen);
    connect(exitScreen, &ExitScreen::closed, this, &Program::end);
    m_exitScreen = exitScreen;
    WindowLook::CentreOnScreen(exitScreen);
    exitScreen->show();
}

void Program::end()
{
    if (m_ending)
        return;
    m_ending = true;
    for (QWidget* window : {static_cast<QWidget*>(m_main), static_cast<QWidget*>(m_chart),
                            static_cast<QWidget*>(m_exitScreen)}) {
        if (window)
            window->close();
    }
    Shutdown::End(0);
}
