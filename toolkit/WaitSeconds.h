#pragma once

#include <cstdint>

// Waits `seconds` while the windows stay responsive: pending window events
// (repaints, clicks, menu commands, closing) are handled throughout. Returns
// early only when the program is ending.
void WaitSeconds(std::int16_t seconds);
