#pragma once

#include <cstdint>

class QWidget;
class RandomSource;

// The start-up draw of the main window's banner, 1 to 6, kept for the run.
extern std::int16_t intCoBrandRandomNumber;

// Draws 1 to 6 from `random` and brings the co-branding banner (odd) or the
// fully-branded banner (even) of the two that share one place to the top.
void CoBrand_Randomize(QWidget* lblCobrand, QWidget* lblFullBrand, RandomSource& random);
