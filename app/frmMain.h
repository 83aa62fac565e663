#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <memory>

#include "chart/frmDisplay.h"

#include "app/forms/Form.h"

namespace Ui {
class frmMain;
}

// The main window: the invitation to a reading and its preparation sequence.
// It makes each reading's chart window, answers the chart's Back and About,
// and takes the chart's place again on Back.
class FrmMain : public QMainWindow, public Form {
    Q_OBJECT

public:
    // The program's one main window, made when first asked for.
    static FrmMain& instance();
    ~FrmMain() override;

    // The start-up draw of which banner this window shows.
    void CoBrand_Randomize();
    // True from the press of the reading button until its chart is shown (or
    // the reading was abandoned).
    bool isPreparing() const { return m_preparing; }

public slots:
    void cmdProceed_Click();
    void cmdExit_Click();
    void mnuExit_Click();
    void mnuAbout_Click();

protected:
    void Form_Unload() override;
    void closeEvent(QCloseEvent* event) override;

private:
    FrmMain();
    void applyLook();
    // Back on a chart this window made: back to Ready, in the chart's place.
    void chart_Back(FrmDisplay* chart);
    void showReadyState();
    // Makes the coming reading's chart window, not yet loaded.
    void prepareChart();

    std::unique_ptr<Ui::frmMain> ui;
    bool m_preparing = false;
    bool m_returning = false;
    std::unique_ptr<FrmDisplay> m_nextChart;
    // Where this window's frame stood when it handed over to a chart, and
    // where the chart's frame was put then.
    QRect m_frameBeforeChart;
    QRect m_chartFrameAtStart;
};
