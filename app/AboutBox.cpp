#include "app/AboutBox.h"

#include "config/SiteSettings.h"
#include "links/Pages.h"
#include "toolkit/Caption.h"
#include "toolkit/Shutdown.h"
#include "toolkit/WindowLook.h"
#include "ui_AboutBox.h"

AboutBox::AboutBox(QWidget* parent) : QDialog(parent), ui(new Ui::AboutBox)
{
    ui->setupUi(this);
    setWindowTitle(ProgramCaption());
    ui->versionLabel->setText(ProgramCaption());
    const QColor forest(28, 68, 53), mint(192, 255, 192);
    WindowLook::SetLooks({
        {this, {8.25, false, false, {}, forest}},
        {ui->versionLabel, {9.75, true, false, Qt::white, {}}},
        {ui->descriptionLabel, {8.25, false, false, mint, {}}},
        {ui->homePageLink, {8.25, true, true, Qt::white, {}}},
        {ui->opportunityLabel, {8.25, true, false, mint, {}}},
        {ui->detailsLink, {8.25, true, true, Qt::white, {}}},
        {ui->separator, {8.25, false, false, {}, QColor(128, 255, 128)}},
        {ui->okButton, {8.25, true, false, Qt::black, QColor(171, 218, 210)}},
    });
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    WindowLook::ApplyFixed(this, QSize(423, 264));
    ui->iconLabel->setPixmap(WindowLook::ProgramPicture(this, 34));
    ui->homePageLink->setText(QStringLiteral("Click here to visit ") + QLatin1String(SiteSettings::ForumSite));
    // Labels that take the size of their text, kept inside the window.
    for (QLabel* label : std::initializer_list<QLabel*>{ui->versionLabel, ui->homePageLink, ui->detailsLink}) {
        label->resize(width() - label->x() - 4, label->height());
        WindowLook::FitTextWidth(label);
        label->adjustSize();
    }

    // Enter presses OK: the box opens with the focus there; Tab reaches the
    // links (the order is in the design).
    ui->okButton->setFocus();

    connect(ui->homePageLink, &LinkLabel::clicked, this, [] { OpenPage(Page::ForumHome); });
    connect(ui->detailsLink, &LinkLabel::clicked, this, [] { OpenPage(Page::FullBrand); });
    connect(ui->okButton, &QPushButton::clicked, this, &AboutBox::accept);
}

AboutBox::~AboutBox() = default;

void AboutBox::showModal()
{
    if (Shutdown::HasEnded())
        return;
    AboutBox about;
    // Placed before it is shown, on the screen as it is now.
    WindowLook::CentreOnScreen(&about);
    about.exec();
}
