#include "outreach/CoBrand.h"

#include <QWidget>

#include "app/forms/Form.h"
#include "engine/RandomSource.h"

std::int16_t intCoBrandRandomNumber = 0;

void CoBrand_Randomize(QWidget* mainWindow, RandomSource& random)
{
    intCoBrandRandomNumber = std::int16_t(1 + bucketOf(random.next(), 6));
    if (!mainWindow)
        return;
    auto* cobrand = mainWindow->findChild<QWidget*>(QStringLiteral("lblCobrand"));
    auto* fullBrand = mainWindow->findChild<QWidget*>(QStringLiteral("lblFullBrand"));
    if (!cobrand || !fullBrand)
        return;
    QWidget* top = intCoBrandRandomNumber % 2 == 1 ? cobrand : fullBrand;
    QWidget* covered = top == cobrand ? fullBrand : cobrand;
    // Both banners share one rectangle; the covered one is also taken out of
    // sight of the keyboard and of screen readers, so only the top one can be used.
    top->show();
    top->raise();
    covered->hide();
}

void CoBrand_Randomize()
{
    Form* main = Forms::FindLoaded(QStringLiteral("frmMain"));
    CoBrand_Randomize(main ? main->window() : nullptr, ProgramRandom());
}
