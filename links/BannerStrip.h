#pragma once

class LinkLabel;
class QWidget;
class RandomSource;

// The banners that the main window and the chart window share: the forum
// banner in a band across the top and, in a band at the bottom, the
// co-branding offer and the fully-branded offer, which share one place. Each
// banner opens its page when clicked.
struct BannerStrip {
    QWidget* topBand;
    LinkLabel* forumBanner;
    QWidget* bottomBand;
    LinkLabel* coBrandBanner;
    LinkLabel* fullBrandBanner;

    // Captions, looks and pages. A new strip shows the fully-branded offer.
    void setUp() const;
    // Draws 1 to 6 from `random` and brings the co-branding offer (odd) or the
    // fully-branded offer (even) to the top; returns the draw.
    int drawOffer(RandomSource& random) const;
};
