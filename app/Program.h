#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <map>
#include <memory>

class ChartWindow;
class ExitScreen;
class MainWindow;
class SingleInstance;
struct Interpretation;
struct Reading;

// The program's windows and what comes after what, decided from the windows'
// signals. The main window comes up at the start; each reading's chart is
// made when the reading is cast and takes the main window's place; Back
// brings the main window back in the chart's place; the main window or a
// chart closing for good brings up the exit screen, made then; the exit
// screen closing ends the program. Every window is made when it is to come
// up, placed on the screen as it is then, and destroyed when it closes.
//
// It also holds what the process holds while it runs: the locks that keep it
// the user's one copy, and its end, which it alone carries out; the windows
// learn of it through Shutdown.
class Program : public QObject {
    Q_OBJECT

public:
    Program();
    ~Program() override;

    // Takes every lock of the user's and holds them while the program lives.
    // False when another copy of the user's holds one.
    bool takeInstanceLocks();
    // From now on SIGTERM, SIGINT and SIGHUP end the program (see end()).
    void endOnTerminationSignals();
    // True once the end has begun: nothing more comes up.
    bool ending() const { return m_ending; }

    // Makes and shows the main window.
    MainWindow* start();
    MainWindow* mainWindow() const;
    ChartWindow* chart() const;
    ExitScreen* exitScreen() const;

public slots:
    // The end: every window closes in the order it was made (none brings up
    // another any more), then the process ends with code 0.
    void end();

private slots:
    void showChart(const Reading& reading, const Interpretation& interpretation);
    void returnFromChart();
    void showExitScreen();

private:
    QPointer<MainWindow> m_main;
    QPointer<ChartWindow> m_chart;
    QPointer<ExitScreen> m_exitScreen;
    // The instance locks by path.
    std::map<QString, std::unique_ptr<SingleInstance>> m_locks;
    bool m_ending = false;
    // Where the main window's frame stood when it handed over to a chart, and
    // where the chart's frame was put then.
    QRect m_frameBeforeChart;
    QRect m_chartFrameAtStart;
};
