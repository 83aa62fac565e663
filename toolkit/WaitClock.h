#pragma once

#include <chrono>

// The clock that paced waits read, and how a wait spends the time between two
// checks of it. The program uses a monotonic clock, so a wait is not shortened
// or stretched by midnight or by a change of the system time; tests install one
// that they advance themselves.
class WaitClock {
public:
    virtual ~WaitClock() = default;
    virtual std::chrono::microseconds now() = 0;
    // Handles window events as they arrive and returns once some were handled
    // or `remaining` has passed, whichever comes first. Nothing runs while
    // nothing happens.
    virtual void waitForEvents(std::chrono::microseconds remaining) = 0;
};

// The clock in use; the monotonic system clock unless a test set another.
WaitClock& CurrentWaitClock();
// Installs `clock` (nullptr puts the system clock back). Not owned.
void SetWaitClock(WaitClock* clock);
