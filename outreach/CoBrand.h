#pragma once

#include <cstdint>

class QWidget;
class RandomSource;

// The start-up draw of the main window's banner, 1 to 6, kept for the run.
extern std::int16_t intCoBrandRandomNumber;

// Draws 1 to 6 from the shared random source and brings the main window's
// co-branding banner (odd) or fully-branded banner (even) to the top.
void CoBrand_Randomize();
void CoBrand_Randomize(QWidget* mainWindow, RandomSource& random);
