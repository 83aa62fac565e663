#pragma once

#include <chrono>
#include <functional>

class QObject;

// What paces the program's timed steps. The program's clock is Qt's precise
// timers on the monotonic clock, so a step is not moved by midnight or by a
// change of the system time; tests install one that they move themselves.
class WaitClock {
public:
    virtual ~WaitClock() = default;
    // The time now on this clock (monotonic; only differences mean anything).
    virtual std::chrono::microseconds now() = 0;
    // Runs `done` from the event loop once `length` has passed, unless
    // `context` has been destroyed by then.
    virtual void after(std::chrono::milliseconds length, QObject* context, std::function<void()> done) = 0;
};

// The clock in use; the system's unless a test set another.
WaitClock& CurrentWaitClock();
// Installs `clock` (nullptr puts the system's back). Not owned.
void SetWaitClock(WaitClock* clock);
