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
    // Short enough that clicks and repaints feel immediate, long enough that
    // a ten-second wait costs a fraction of a percent of one core.
    void pause() override { QThread::msleep(8); }
};

WaitClock* g_clock = nullptr;

} // namespace

WaitClock& CurrentWaitClock()
{
    static SteadyWaitClock steady;
    return g_clock ? *g_clock : steady;
}

void SetWaitClock(WaitClock* clock) { g_clock = clock; }
