#include "app/frmMain.h"

#include <QCloseEvent>
#include <QPointer>

#include "engine/Interpretation.h"
#include "links/LinkCaptions.h"
#include "engine/Reading.h"
#include "app/forms/Shutdown.h"
#include "app/forms/WaitSeconds.h"
#include "links/WebCommands.h"
#include "app/forms/WindowLook.h"
#include "chart/frmDisplay.h"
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

    // The reading button first, then Exit, then the links.
    setTabOrder(ui->cmdProceed, ui->cmdExit);
    setTabOrder(ui->cmdExit, ui->Label61);
    setTabOrder(ui->Label61, ui->lblCobrand);
    setTabOrder(ui->lblCobrand, ui->lblFullBrand);
    ui->cmdProceed->setFocus();

    connect(ui->cmdProceed, &QPushButton::clicked, this, &FrmMain::cmdProceed_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &FrmMain::cmdExit_Click);
    connect(ui->mnuExit, &QAction::triggered, this, &FrmMain::mnuExit_Click);
    ConnectWebCommands(this);
}

FrmMain::~FrmMain() = default;

void FrmMain::applyLook()
{
    using WindowLook::Look;
    const QColor night(22, 37, 27), forest(28, 68, 53), cream(247, 243, 232);
    const QColor ink(40, 40, 40), pine(22, 60, 40), straw(255, 240, 200);
    const struct {
        QWidget* control;
        Look look;
    } looks[] = {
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
    };
    for (const auto& [control, look] : looks)
        WindowLook::SetLook(control, look);
}

void FrmMain::cmdProceed_Click()
{
    // The waits below run other handlers; the user may close this window
    // meanwhile. The reading is then abandoned: `self` tells whether the window
    // is still there, and nothing touches it through `this` after a wait.
    QPointer<FrmMain> self(this);
    const auto waitAndCheck = [&self](std::int16_t seconds) {
        WaitSeconds(seconds);
        return self && self->isLoaded() && !Shutdown::HasEnded();
    };

    ui->cmdProceed->hide();
    ui->lblMessageOne->show();
    if (!waitAndCheck(4))
        return;
    self->ui->lblMessageTwo->show();
    if (!waitAndCheck(4))
        return;
    self->ui->picMessage->show();
    if (!waitAndCheck(2))
        return;

    const Reading reading = CastReading();
    const Interpretation interpretation = InterpretReading(reading);
    auto* chart = new FrmDisplay;
    Forms::Load(*chart);
    chart->ShowReading(reading, interpretation);
    // The chart takes the main window's place on the screen.
    WindowLook::TakePlaceOf(chart, self);
    Forms::Hide(*self);
    Forms::Hide(FrmNagScreen2::instance());
    Forms::Show(*chart);
}

void FrmMain::cmdExit_Click() { Forms::Unload(*this); }

void FrmMain::mnuExit_Click() { Forms::Unload(*this); }

void FrmMain::Form_Unload() { Forms::Show(FrmNagScreen2::instance()); }

void FrmMain::closeEvent(QCloseEvent* event) { closeFromTitleBar(event); }
