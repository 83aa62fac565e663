#pragma once

#include <QMainWindow>
#include <QRect>
#include <memory>

#include "links/BannerStrip.h"
#include "toolkit/Form.h"

class ChartWindow;
namespace Ui {
class MainWindow;
}

// The main window: the invitation to a reading and its preparation sequence.
// It makes each reading's chart window, answers the chart's Back and About,
// takes the chart's place again on Back, and brings up the exit screen when
// it or a chart is closed for good.
class MainWindow : public QMainWindow, public Form {
    Q_OBJECT

public:
    // The program's one main window, made when first asked for.
    static MainWindow& instance();
    ~MainWindow() override;

    // The start-up draw of which offer the bottom banner shows.
    void drawBannerOffer();
    // That draw, 1 to 6 (0 before it).
    int offerDraw() const { return m_offerDraw; }

public slots:
    // The reading button: the preparation texts one after the other, then
    // the reading in a new chart window in this window's place.
    void requestReading();
    void closeWindow();
    void showAbout();

protected:
    void unloadEvent() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend MainWindow& Forms::OneWindow<MainWindow>();
    MainWindow();
    void applyLook();
    BannerStrip bannerStrip() const;
    // Back on a chart this window made: back to Ready, in the chart's place.
    void returnFromChart(ChartWindow* chart);
    void showExitScreen();
    void showReadyState();
    // Makes the coming reading's chart window, not yet loaded.
    void prepareChart();

    std::unique_ptr<Ui::MainWindow> ui;
    bool m_preparing = false;
    bool m_returning = false;
    int m_offerDraw = 0;
    std::unique_ptr<ChartWindow> m_nextChart;
    // Where this window's frame stood when it handed over to a chart, and
    // where the chart's frame was put then.
    QRect m_frameBeforeChart;
    QRect m_chartFrameAtStart;
};
