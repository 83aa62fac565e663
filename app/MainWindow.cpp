#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>

#include "app/AboutBox.h"
#include "chart/ChartWindow.h"
#include "engine/Interpretation.h"
#include "engine/RandomSource.h"
#include "engine/Reading.h"
#include "links/WebMenu.h"
#include "outreach/ExitScreen.h"
#include "toolkit/Caption.h"
#include "toolkit/ShellColours.h"
#include "toolkit/Shutdown.h"
#include "toolkit/WaitSeconds.h"
#include "toolkit/WindowLook.h"
#include "ui_MainWindow.h"

MainWindow& MainWindow::instance() { return Forms::OneWindow<MainWindow>(); }

MainWindow::MainWindow() : QMainWindow(nullptr), Form(this), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    setWindowTitle(ProgramCaption());
    applyLook();
    // A new window shows the fully-branded offer until the start-up draw.
    bannerStrip().setUp();
    WindowLook::Apply(this, ui->centralwidget, QSize(523, 401));
    // Enter or Space at once asks for a reading (the Tab order is in the design).
    ui->readingButton->setFocus();

    connect(ui->readingButton, &QPushButton::clicked, this, &MainWindow::requestReading);
    connect(ui->exitButton, &QPushButton::clicked, this, &MainWindow::closeWindow);
    connect(ui->exitAction, &QAction::triggered, this, &MainWindow::closeWindow);
    connect(ui->aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    WebMenu{ui->onlineHelpAction, ui->visitUsAction, ui->checkForUpdateAction, ui->donateAction,
            ui->makeMoneyAction}
        .connect();
}

BannerStrip MainWindow::bannerStrip() const
{
    return {ui->topBanner, ui->forumBanner, ui->bottomBanner, ui->coBrandBanner, ui->fullBrandBanner};
}

MainWindow::~MainWindow() = default;

void MainWindow::applyLook()
{
    using namespace ShellColours;
    WindowLook::SetLooks({
        {ui->centralwidget, {8.25, false, false, {}, Cream}},
        {ui->welcomeLabel, {9.75, true, false, Pine, {}}},
        {ui->thinkLabel, {8.25, false, false, Ink, {}}},
        {ui->breatheLabel, {8.25, false, false, Ink, {}}},
        {ui->clickMessageLabel, {8.25, false, false, Ink, {}}},
        {ui->pleaseWaitPanel, {8.25, false, false, {}, Forest}},
        {ui->pleaseWaitLabel, {8.25, true, false, Qt::white, {}}},
        {ui->readingButton, {9.75, true, false, {}, {}}},
        {ui->exitButton, {8.25, true, false, {}, {}}},
    });
}

void MainWindow::drawBannerOffer() { m_offerDraw = bannerStrip().drawOffer(ProgramRandom()); }

void MainWindow::requestReading()
{
    // One reading per request: a second press by any means (the hidden
    // button's accessible action included) while this one runs does nothing.
    if (m_preparing || Shutdown::HasEnded())
        return;
    m_preparing = true;

    // The waits below run other handlers; the user may close this window
    // meanwhile. The reading is then abandoned: `self` tells whether the window
    // is still there, and nothing touches it through `this` after a wait.
    QPointer<MainWindow> self(this);
    const auto waitAndCheck = [&self](std::int16_t seconds) {
        WaitSeconds(seconds);
        return self && self->isLoaded() && !Shutdown::HasEnded();
    };

    // The first text takes the focus before the button goes, so the focus
    // never passes to Exit or a link: a Space or Enter pressed while the user
    // takes a breath ends nothing, and a screen reader reads the text.
    ui->thinkLabel->show();
    ui->thinkLabel->setFocus(Qt::OtherFocusReason);
    ui->readingButton->hide();
    ui->readingButton->setEnabled(false);
    // This reading's chart window is made, hidden and empty, during the first
    // wait (while the user reads), so that only filling and showing it remain
    // after the last one; the exit screen that the hand-over hides is made too.
    QMetaObject::invokeMethod(this, &MainWindow::prepareChart, Qt::QueuedConnection);
    if (!waitAndCheck(4))
        return;
    // Each text takes the focus as it comes, so a screen reader reads it.
    self->ui->breatheLabel->show();
    self->ui->breatheLabel->setFocus(Qt::OtherFocusReason);
    if (!waitAndCheck(4))
        return;
    self->ui->pleaseWaitPanel->show();
    self->ui->pleaseWaitLabel->setFocus(Qt::OtherFocusReason);
    if (!waitAndCheck(2))
        return;

    const Reading reading = CastReading();
    const Interpretation interpretation = InterpretReading(reading);
    if (!self->m_nextChart)
        self->prepareChart();
    ChartWindow* shown = self->m_nextChart.release();
    Forms::Load(*shown);
    shown->showReading(reading, interpretation);
    connect(shown, &ChartWindow::backRequested, self, [main = self.data(), shown] { main->returnFromChart(shown); });
    connect(shown, &ChartWindow::aboutRequested, self, &MainWindow::showAbout);
    connect(shown, &ChartWindow::closed, self, &MainWindow::showExitScreen);
    // The chart takes this window's place on the screen.
    self->m_frameBeforeChart = WindowLook::FrameRect(self);
    self->m_chartFrameAtStart = WindowLook::TakePlaceOf(shown, self->m_frameBeforeChart);
    Forms::Hide(*self);
    Forms::Hide(ExitScreen::instance());
    Forms::Show(*shown);
    self->m_preparing = false;
}

void MainWindow::prepareChart()
{
    if (!m_preparing || m_nextChart)
        return;
    m_nextChart = std::make_unique<ChartWindow>();
    (void)m_nextChart->winId();
    ExitScreen::instance();
}

void MainWindow::showReadyState()
{
    ui->readingButton->setEnabled(true);
    ui->readingButton->show();
    ui->thinkLabel->hide();
    ui->breatheLabel->hide();
    ui->pleaseWaitPanel->hide();
    ui->readingButton->setFocus(Qt::OtherFocusReason);
}

void MainWindow::returnFromChart(ChartWindow* chart)
{
    if (m_returning)
        return;
    m_returning = true;
    // Where the chart stands now: if the user moved it, this window goes there.
    // What the window system said of the chart is taken in first: a press
    // through the accessibility bus can overtake it.
    QPointer<MainWindow> self(this);
    QPointer<ChartWindow> guard(chart);
    QGuiApplication::sync();
    if (!self || Shutdown::HasEnded())
        return;
    m_returning = false;
    if (!guard || !guard->isLoaded())
        return;
    const QRect chartFrame = WindowLook::FrameRect(chart);
    showReadyState();
    Forms::Unload(*chart);
    if (isLoaded()) {
        // The chart cannot be resized: a frame of another size is not one the
        // window system has settled yet, and says nothing of a move.
        const bool moved = chartFrame != m_chartFrameAtStart && chartFrame.size() == m_chartFrameAtStart.size();
        const QRect target = moved ? chartFrame : m_frameBeforeChart;
        WindowLook::TakePlaceOf(this, target);
        Forms::Show(*this);
        activateWindow();
    }
    Forms::Hide(ExitScreen::instance());
}

void MainWindow::closeWindow() { Forms::Unload(*this); }

void MainWindow::showAbout() { AboutBox::showModal(); }

// Closing this window or a chart for good leads to the exit screen.
void MainWindow::showExitScreen() { Forms::Show(ExitScreen::instance()); }

void MainWindow::unloadEvent() { showExitScreen(); }

void MainWindow::closeEvent(QCloseEvent* event) { closeFromTitleBar(event); }
