#include "toolkit/WaitSeconds.h"

#include "toolkit/Shutdown.h"
#include "toolkit/WaitClock.h"

void WaitSeconds(std::int16_t seconds)
{
    WaitClock& clock = CurrentWaitClock();
    const auto start = clock.now();
    const std::chrono::microseconds length = std::chrono::seconds(seconds);
    // Each round handles what arrived; a modal window opened meanwhile holds
    // the round until it closes, and a wait whose time ran out then ends.
    for (auto elapsed = clock.now() - start; !Shutdown::HasEnded() && elapsed < length;
         elapsed = clock.now() - start)
        clock.waitForEvents(length - elapsed);
}
