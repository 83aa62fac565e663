#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <map>
#include <tuple>

#include "toolkit/WaitClock.h"

// A clock that moves only when the test moves it. The program's timed steps
// and the test's own actions (as a user's clicks would come) run when the
// clock reaches their time, in time order, with the events pending before
// each one handled first.
class FakeWaitClock final : public WaitClock {
public:
    FakeWaitClock() { SetWaitClock(this); }
    ~FakeWaitClock() override { SetWaitClock(nullptr); }

    std::chrono::microseconds now() override { return m_now; }
    void after(std::chrono::milliseconds length, QObject* context, std::function<void()> done) override
    {
        m_due.emplace(std::make_tuple(m_now + length + m_late, m_serial++),
                      Due{QPointer<QObject>(context), true, std::move(done)});
    }
    // From now on every timer fires `late` after its time, as on a busy
    // machine.
    void fireLateBy(std::chrono::milliseconds late) { m_late = late; }
    // An action of the test's at `when` after the clock was made.
    void at(std::chrono::milliseconds when, std::function<void()> action)
    {
        m_due.emplace(std::make_tuple(kStart + when, m_serial++), Due{{}, false, std::move(action)});
    }
    // Moves the clock on by `by`; what falls due meanwhile runs at its time.
    void advance(std::chrono::milliseconds by)
    {
        const auto target = m_now + by;
        for (;;) {
            QCoreApplication::processEvents();
            if (m_due.empty() || std::get<0>(m_due.begin()->first) > target)
                break;
            const auto when = std::get<0>(m_due.begin()->first);
            Due due = std::move(m_due.begin()->second);
            m_due.erase(m_due.begin());
            m_now = std::max(m_now, when);
            if (!due.timer || due.context)
                due.run();
        }
        m_now = std::max(m_now, target);
        QCoreApplication::processEvents();
    }
    std::chrono::milliseconds sinceStart() const { return m_now - kStart; }
    // Steps of the program's still to come.
    int pending() const
    {
        int count = 0;
        for (const auto& [key, due] : m_due)
            count += due.timer && due.context;
        return count;
    }

private:
    struct Due {
        QPointer<QObject> context;
        bool timer;
        std::function<void()> run;
    };
    static constexpr std::chrono::milliseconds kStart{1'000'000};
    std::chrono::milliseconds m_now = kStart;
    std::chrono::milliseconds m_late{0};
    long m_serial = 0;
    std::map<std::tuple<std::chrono::milliseconds, long>, Due> m_due;
};
