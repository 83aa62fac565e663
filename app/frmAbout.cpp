#include "app/frmAbout.h"

#include <QPointer>

#include "links/SiteSettings.h"
#include "app/forms/WindowLook.h"
#include "links/modHelpLinks.h"
#include "ui_frmAbout.h"

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent), Form(this), ui(new Ui::frmAbout)
{
    ui->setupUi(this);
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
    about->exec();
    if (guard)
        Forms::Unload(*guard);
}

void FrmAbout::showEvent(QShowEvent* event)
{
    WindowLook::CentreOnScreen(this);
    QDialog::showEvent(event);
}

void FrmAbout::lblHomePage_Click() { modHelp::OpenForumHome(); }

void FrmAbout::Label5_Click() { modHelp::OpenFullBrandPage(); }

void FrmAbout::cmdOK_Click() { accept(); }
