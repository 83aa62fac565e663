#include "links/BannerStrip.h"

#include <QObject>

#include "engine/RandomSource.h"
#include "links/LinkCaptions.h"
#include "links/LinkLabel.h"
#include "links/Pages.h"
#include "toolkit/ShellColours.h"
#include "toolkit/WindowLook.h"

namespace {

void showOnly(QWidget* top, QWidget* covered)
{
    // Both offers share one rectangle; the covered one is also taken out of
    // sight of the keyboard and of screen readers, so only the top one can be used.
    top->show();
    top->raise();
    covered->hide();
}

} // namespace

void BannerStrip::setUp() const
{
    using namespace ShellColours;
    WindowLook::SetLooks({
        {topBand, {8.25, false, false, {}, Night}},
        {bottomBand, {8.25, false, false, {}, Night}},
        {forumBanner, {8.25, true, false, Straw, {}}},
        {coBrandBanner, {8.25, true, true, Qt::white, Night}},
        {fullBrandBanner, {8.25, true, true, Qt::white, Night}},
    });
    LinkCaptions::SetForumBoard(forumBanner);
    showOnly(fullBrandBanner, coBrandBanner);
    QObject::connect(forumBanner, &LinkLabel::clicked, forumBanner, [] { OpenPage(Page::ForumHome); });
    QObject::connect(coBrandBanner, &LinkLabel::clicked, coBrandBanner, [] { OpenPage(Page::CoBrand); });
    QObject::connect(fullBrandBanner, &LinkLabel::clicked, fullBrandBanner, [] { OpenPage(Page::FullBrand); });
}

int BannerStrip::drawOffer(RandomSource& random) const
{
    const int draw = 1 + bucketOf(random.next(), 6);
    if (draw % 2 == 1)
        showOnly(coBrandBanner, fullBrandBanner);
    else
        showOnly(fullBrandBanner, coBrandBanner);
    return draw;
}
