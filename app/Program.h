#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class ChartWindow;
class ExitScreen;
class MainWindow;
struct Interpretation;
struct Reading;

// The program's windows and what comes after what, decided from the windows'
// signals. The main window comes up at the start; each reading's chart is
// made when the reading is cast and takes the main window's place; Back
// brings the main window back in the chart's place; the main window or a
// chart closing for good brings up the exit screen, made then; the exit
// screen closing ends the program. Every window is made when it is to come
// up, placed on the screen as it is then, and destroyed when it closes.
class Program : public QObject {
    Q_OBJECT

public:
    Program();
    ~Program() override;
    // The one program object, while there is one (signals end it).
    static Program* current();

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
    bool m_ending = false;
    // Where the main window's frame stood when it handed over to a chart, and
    // where the chart's frame was put then.
    QRect m_frameBeforeChart;
    QRect m_chartFrameAtStart;
};
