#include "app/MainWindow.h"

#include <QCloseEvent>

#include "app/AboutBox.h"
#include "engine/Interpretation.h"
#include "engine/RandomSource.h"
#include "engine/Reading.h"
#include "links/WebMenu.h"
#include "toolkit/PacedSteps.h"
#include "toolkit/Caption.h"
#include "toolkit/ShellColours.h"
#include "toolkit/Shutdown.h"
#include "toolkit/WindowLook.h"
#include "ui_MainWindow.h"

MainWindow::MainWindow() : QMainWindow(nullptr), ui(new Ui::MainWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setWindowTitle(ProgramCaption());
    applyLook();
    // A new window shows the fully-branded offer until the start-up draw.
    bannerStrip().setUp();
    WindowLook::Apply(this, ui->centralwidget, QSize(523, 401));
    // Enter or Space at once asks for a reading (the Tab order is in the design).
    ui->readingButton->setFocus();
    // The focus starts on the button, so a screen reader would say nothing of
    // the welcome and the prompt around it: they are its description, heard
    // after its name.
    ui->readingButton->setAccessibleDescription(ui->welcomeLabel->text() + QLatin1Char(' ') +
                                                ui->clickMessageLabel->text());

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
    if (m_preparation || Shutdown::HasEnded())
        return;
    using namespace std::chrono_literals;
    // The first text takes the focus before the button goes, so the focus
    // never passes to Exit or a link: a Space or Enter pressed while the user
    // takes a breath ends nothing, and a screen reader reads the text.
    ui->thinkLabel->show();
    ui->thinkLabel->setFocus(Qt::OtherFocusReason);
    ui->readingButton->hide();
    ui->readingButton->setEnabled(false);
    // Owned by this window: closing it drops what is left of the sequence.
    m_preparation = new PacedSteps(this);
    // Each text takes the focus as it comes, so a screen reader reads it.
    m_preparation->add(4s, [this] {
        ui->breatheLabel->show();
        ui->breatheLabel->setFocus(Qt::OtherFocusReason);
    });
    m_preparation->add(4s, [this] {
        ui->pleaseWaitPanel->show();
        ui->pleaseWaitLabel->setFocus(Qt::OtherFocusReason);
    });
    m_preparation->add(2s, [this] { castReading(); });
    m_preparation->start();
}

void MainWindow::castReading()
{
    const Reading reading = CastReading();
    const Interpretation interpretation = InterpretReading(reading);
    // The window waits in its last state until Back brings it back to Ready.
    m_preparation->deleteLater();
    m_preparation = nullptr;
    emit readingCast(reading, interpretation);
}

bool MainWindow::isPreparing() const { return !m_preparation.isNull(); }

void MainWindow::showReadyState()
{
    ui->readingButton->setEnabled(true);
    ui->readingButton->show();
    ui->thinkLabel->hide();
    ui->breatheLabel->hide();
    ui->pleaseWaitPanel->hide();
    ui->readingButton->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeWindow() { close(); }

void MainWindow::showAbout() { AboutBox::showModal(); }

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A reading under way is abandoned.
    delete m_preparation;
    emit closed();
}
