#include "outreach/CoBrand.h"

#include <QWidget>

#include "engine/RandomSource.h"

std::int16_t intCoBrandRandomNumber = 0;

void CoBrand_Randomize(QWidget* lblCobrand, QWidget* lblFullBrand, RandomSource& random)
{
    intCoBrandRandomNumber = std::int16_t(1 + bucketOf(random.next(), 6));
    QWidget* top = intCoBrandRandomNumber % 2 == 1 ? lblCobrand : lblFullBrand;
    QWidget* covered = top == lblCobrand ? lblFullBrand : lblCobrand;
    // Both banners share one rectangle; the covered one is also taken out of
    // sight of the keyboard and of screen readers, so only the top one can be used.
    top->show();
    top->raise();
    covered->hide();
}
