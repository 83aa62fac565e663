/*
 * Waits without freezing the program, handling events between short pauses until the time is up or
 * the program ends.
 */
#include "WaitSeconds.h"

#include <QCoreApplication>

#include "Shutdown.h"
#include "WaitClock.h"

void WaitSeconds(std::int16_t seconds)
{
    WaitClock& clock = CurrentWaitClock();
    const auto start = clock.now();
    const std::chrono::microseconds length = std::chrono::seconds(seconds);
    while (!Shutdown::HasEnded() && clock.now() - start < length) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Handling events may itself have ended the program or used up the time, so both are asked
        // again before another pause.
        if (Shutdown::HasEnded() || clock.now() - start >= length)
            break;
        clock.pause();
    }
}
