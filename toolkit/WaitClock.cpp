/*
 * Provides the default clock and the switch that puts another in its place.
 */
#include "toolkit/WaitClock.h"

#include <QTimer>
#include <algorithm>

namespace {

class SystemWaitClock final : public WaitClock {
public:
    std::chrono::microseconds now() override
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

    void after(std::chrono::milliseconds length, QObject* context, std::function<void()> done) override
    {
        // A negative length becomes 0 and one above 86,400,000 ms becomes that, which still fits
        // an int.
        QTimer::singleShot(std::clamp(length, std::chrono::milliseconds(0), std::chrono::milliseconds(24 * 3600 * 1000)),
                           Qt::PreciseTimer, context, std::move(done));
    }
};

WaitClock* g_clock = nullptr;

} // namespace

WaitClock& CurrentWaitClock()
{
    static SystemWaitClock system;
    // Looked up on each call, so a clock set later applies from the next call.
    return g_clock ? *g_clock : system;
}

void SetWaitClock(WaitClock* clock) { g_clock = clock; }
