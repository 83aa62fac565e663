#include "frmMain.h"

#include <QCloseEvent>
#include <QPointer>

#include "Interpretation.h"
#include "LinkCaptions.h"
#include "Reading.h"
#include "Shutdown.h"
#include "WaitSeconds.h"
#include "WebCommands.h"
#include "WindowLook.h"
#include "frmDisplay.h"
#include "frmNagScreen2.h"
#include "ui_frmMain.h"

FrmMain& FrmMain::instance()
{
    static QPointer<FrmMain> current;
    if (!current || current->isUnloaded())
        current = new FrmMain;
    return *current;
}

FrmMain::FrmMain() : QMainWindow(nullptr), Form(this), ui(new Ui::frmMain)
{
    ui->setupUi(this);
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
    Forms::Hide(*self);
    Forms::Hide(FrmNagScreen2::instance());
    Forms::Show(*chart);
}

void FrmMain::cmdExit_Click() { Forms::Unload(*this); }

void FrmMain::mnuExit_Click() { Forms::Unload(*this); }

void FrmMain::Form_Unload() { Forms::Show(FrmNagScreen2::instance()); }

void FrmMain::closeEvent(QCloseEvent* event) { closeFromTitleBar(event); }
