#include "app/frmAbout.h"

#include <QPointer>

#include "links/SiteSettings.h"
#include "app/forms/WindowLook.h"
#include "links/modHelpLinks.h"
#include "ui_frmAbout.h"

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent), Form(this), ui(new Ui::frmAbout)
{
    ui->setupUi(this);
    const QColor forest(28, 68, 53), mint(192, 255, 192);
    WindowLook::SetLooks({
        {this, {8.25, false, false, {}, forest}},
        {ui->Label2, {9.75, true, false, Qt::white, {}}},
        {ui->Label1, {8.25, false, false, mint, {}}},
        {ui->lblHomePage, {8.25, true, true, Qt::white, {}}},
        {ui->Label6, {8.25, true, false, mint, {}}},
        {ui->Label5, {8.25, true, true, Qt::white, {}}},
        {ui->Line2, {8.25, false, false, {}, QColor(128, 255, 128)}},
        {ui->cmdOK, {8.25, true, false, Qt::black, QColor(171, 218, 210)}},
    });
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    WindowLook::ApplyFixed(this, QSize(423, 264));
    ui->picIcon->setPixmap(WindowLook::ProgramPicture(this, 34));
    ui->lblHomePage->setText(QStringLiteral("Click here to visit ") + QLatin1String(SiteSettings::ForumSite));
    // Labels that take the size of their text, kept inside the window.
    for (QLabel* label : std::initializer_list<QLabel*>{ui->Label2, ui->lblHomePage, ui->Label5}) {
        label->resize(width() - label->x() - 4, label->height());
        WindowLook::FitTextWidth(label);
        label->adjustSize();
    }

    // Enter presses OK: the box opens with the focus there; Tab reaches the
    // links (the order is in the design).
    ui->cmdOK->setFocus();

    connect(ui->lblHomePage, &LinkLabel::clicked, this, &FrmAbout::lblHomePage_Click);
    connect(ui->Label5, &LinkLabel::clicked, this, &FrmAbout::Label5_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);
}

FrmAbout::~FrmAbout() = default;

void FrmAbout::ShowModal()
{
    auto* about = new FrmAbout;
    if (!Forms::Load(*about)) {
        delete about;
        return;
    }
    QPointer<FrmAbout> guard(about);
    // Placed before it is shown, so that it comes up where it belongs.
    WindowLook::CentreOnScreen(about);
    about->exec();
    if (guard)
        Forms::Unload(*guard);
}

void FrmAbout::lblHomePage_Click() { modHelp::OpenForumHome(); }

void FrmAbout::Label5_Click() { modHelp::OpenFullBrandPage(); }

void FrmAbout::cmdOK_Click() { accept(); }
