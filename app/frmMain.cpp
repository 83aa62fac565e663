#include "app/frmMain.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>

#include "app/forms/Shutdown.h"
#include "app/forms/WaitSeconds.h"
#include "app/forms/WindowLook.h"
#include "app/frmAbout.h"
#include "chart/frmDisplay.h"
#include "engine/Interpretation.h"
#include "engine/Reading.h"
#include "engine/RandomSource.h"
#include "links/LinkCaptions.h"
#include "links/WebCommands.h"
#include "outreach/CoBrand.h"
#include "outreach/frmNagScreen2.h"
#include "ui_frmMain.h"

FrmMain& FrmMain::instance()
{
    static QPointer<FrmMain> current;
    // While the program ends, an unloaded window stays gone: nothing new is made.
    if (!current || (current->isUnloaded() && !Forms::LoadsRefused()))
        current = new FrmMain;
    return *current;
}

FrmMain::FrmMain() : QMainWindow(nullptr), Form(this), ui(new Ui::frmMain)
{
    ui->setupUi(this);
    applyLook();
    WindowLook::Apply(this, ui->centralwidget, QSize(523, 401));
    LinkCaptions::SetForumBoard(ui->Label61);
    // A new window shows the fully-branded offer until the start-up draw.
    ui->lblFullBrand->raise();
    ui->lblCobrand->hide();
    // Enter or Space at once asks for a reading (the Tab order is in the design).
    ui->cmdProceed->setFocus();

    connect(ui->cmdProceed, &QPushButton::clicked, this, &FrmMain::cmdProceed_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &FrmMain::cmdExit_Click);
    connect(ui->mnuExit, &QAction::triggered, this, &FrmMain::mnuExit_Click);
    connect(ui->mnuAbout, &QAction::triggered, this, &FrmMain::mnuAbout_Click);
    WebCommands::Connect(this, {ui->mnuOnline, ui->mnuVisit, ui->mnuUpdate, ui->mnuDonate,
                                ui->mnuMakeMoneyOnline, ui->Label61, ui->lblCobrand, ui->lblFullBrand});
}

FrmMain::~FrmMain() = default;

void FrmMain::applyLook()
{
    const QColor night(22, 37, 27), forest(28, 68, 53), cream(247, 243, 232);
    const QColor ink(40, 40, 40), pine(22, 60, 40), straw(255, 240, 200);
    WindowLook::SetLooks({
        {ui->centralwidget, {8.25, false, false, {}, cream}},
        {ui->Frame1, {8.25, false, false, {}, night}},
        {ui->Frame5, {8.25, false, false, {}, night}},
        {ui->Label61, {8.25, true, false, straw, {}}},
        {ui->lblCobrand, {8.25, true, true, Qt::white, night}},
        {ui->lblFullBrand, {8.25, true, true, Qt::white, night}},
        {ui->Label1, {9.75, true, false, pine, {}}},
        {ui->lblMessageOne, {8.25, false, false, ink, {}}},
        {ui->lblMessageTwo, {8.25, false, false, ink, {}}},
        {ui->lblClickMessage, {8.25, false, false, ink, {}}},
        {ui->picMessage, {8.25, false, false, {}, forest}},
        {ui->pi, {8.25, true, false, Qt::white, {}}},
        {ui->cmdProceed, {9.75, true, false, {}, {}}},
        {ui->cmdExit, {8.25, true, false, {}, {}}},
    });
}

void FrmMain::CoBrand_Randomize() { ::CoBrand_Randomize(ui->lblCobrand, ui->lblFullBrand, ProgramRandom()); }

void FrmMain::cmdProceed_Click()
{
    // One reading per request: a second press by any means (the hidden
    // button's accessible action included) while this one runs does nothing.
    if (m_preparing || Shutdown::HasEnded())
        return;
    m_preparing = true;

    // The waits below run other handlers; the user may close this window
    // meanwhile. The reading is then abandoned: `self` tells whether the window
    // is still there, and nothing touches it through `this` after a wait.
    QPointer<FrmMain> self(this);
    const auto waitAndCheck = [&self](std::int16_t seconds) {
        WaitSeconds(seconds);
        return self && self->isLoaded() && !Shutdown::HasEnded();
    };

    // The first text takes the focus before the button goes, so the focus
    // never passes to Exit or a link: a Space or Enter pressed while the user
    // takes a breath ends nothing, and a screen reader reads the text.
    ui->lblMessageOne->show();
    ui->lblMessageOne->setFocus(Qt::OtherFocusReason);
    ui->cmdProceed->hide();
    ui->cmdProceed->setEnabled(false);
    // This reading's chart window is made, hidden and empty, during the first
    // wait (while the user reads), so that only filling and showing it remain
    // after the last one; the exit screen that the hand-over hides is made too.
    QMetaObject::invokeMethod(this, &FrmMain::prepareChart, Qt::QueuedConnection);
    if (!waitAndCheck(4))
        return;
    // Each text takes the focus as it comes, so a screen reader reads it.
    self->ui->lblMessageTwo->show();
    self->ui->lblMessageTwo->setFocus(Qt::OtherFocusReason);
    if (!waitAndCheck(4))
        return;
    self->ui->picMessage->show();
    self->ui->pi->setFocus(Qt::OtherFocusReason);
    if (!waitAndCheck(2))
        return;

    const Reading reading = CastReading();
    const Interpretation interpretation = InterpretReading(reading);
    if (!self->m_nextChart)
        self->prepareChart();
    FrmDisplay* shown = self->m_nextChart.release();
    Forms::Load(*shown);
    shown->ShowReading(reading, interpretation);
    connect(shown, &FrmDisplay::backRequested, self, [main = self.data(), shown] { main->chart_Back(shown); });
    connect(shown, &FrmDisplay::aboutRequested, self, &FrmMain::mnuAbout_Click);
    // The chart takes this window's place on the screen.
    self->m_frameBeforeChart = WindowLook::FrameRect(self);
    self->m_chartFrameAtStart = WindowLook::TakePlaceOf(shown, self->m_frameBeforeChart);
    Forms::Hide(*self);
    Forms::Hide(FrmNagScreen2::instance());
    Forms::Show(*shown);
    self->m_preparing = false;
}

void FrmMain::prepareChart()
{
    if (!m_preparing || m_nextChart)
        return;
    m_nextChart = std::make_unique<FrmDisplay>();
    (void)m_nextChart->winId();
    FrmNagScreen2::instance();
}

void FrmMain::showReadyState()
{
    ui->cmdProceed->setEnabled(true);
    ui->cmdProceed->show();
    ui->lblMessageOne->hide();
    ui->lblMessageTwo->hide();
    ui->picMessage->hide();
    ui->cmdProceed->setFocus(Qt::OtherFocusReason);
}

void FrmMain::chart_Back(FrmDisplay* chart)
{
    if (m_returning)
        return;
    m_returning = true;
    // Where the chart stands now: if the user moved it, this window goes there.
    // What the window system said of the chart is taken in first: a press
    // through the accessibility bus can overtake it.
    QPointer<FrmMain> self(this);
    QPointer<FrmDisplay> guard(chart);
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
    Forms::Hide(FrmNagScreen2::instance());
}

void FrmMain::cmdExit_Click() { Forms::Unload(*this); }

void FrmMain::mnuExit_Click() { Forms::Unload(*this); }

void FrmMain::mnuAbout_Click() { FrmAbout::ShowModal(); }

void FrmMain::Form_Unload() { Forms::Show(FrmNagScreen2::instance()); }

void FrmMain::closeEvent(QCloseEvent* event) { closeFromTitleBar(event); }
