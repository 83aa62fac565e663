#include "toolkit/WaitClock.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdint>

namespace {

class SteadyWaitClock final : public WaitClock {
public:
    std::chrono::microseconds now() override
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

    void waitForEvents(std::chrono::microseconds remaining) override
    {
        // A timer of this wait's own wakes the event loop when the time is up;
        // until then the loop sleeps in the system and wakes for each event.
        // The system lets a long sleep overrun by up to a thousandth of its
        // length (4 ms in 4 s), so a long one is cut short by 1/256 of it, a
        // little more than four times that, and a second, short one finishes
        // the wait on time. Rounded up, so a
        // timer never fires before its time and leaves the wait sleeping with
        // no wake-up to come.
        if (remaining > std::chrono::milliseconds(40))
            remaining -= remaining / 256;
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(int(std::clamp<std::int64_t>(ms, 1, 24 * 3600 * 1000)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
};

WaitClock* g_clock = nullptr;

} // namespace

WaitClock& CurrentWaitClock()
{
    static SteadyWaitClock steady;
    return g_clock ? *g_clock : steady;
}

void SetWaitClock(WaitClock* clock) { g_clock = clock; }
