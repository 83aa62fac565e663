#include "WaitClock.h"

#include <QThread>

namespace {

class SteadyWaitClock final : public WaitClock {
public:
    std::chrono::microseconds now() override
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    // Short enough that clicks and repaints still feel immediate (a user
    // notices delays from about 50 ms), long enough that a ten-second wait
    // wakes the processor only 50 times a second.
    void pause() override { QThread::msleep(20); }
};

WaitClock* g_clock = nullptr;

} // namespace

WaitClock& CurrentWaitClock()
{
    static SteadyWaitClock steady;
    return g_clock ? *g_clock : steady;
}

void SetWaitClock(WaitClock* clock) { g_clock = clock; }
