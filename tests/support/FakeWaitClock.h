#pragma once

#include <functional>
#include <map>

#include <QCoreApplication>

#include "toolkit/Shutdown.h"
#include "toolkit/WaitClock.h"

// A clock that moves only when a wait waits for events: each round handles
// what is pending, then advances the clock by one step. Actions scheduled for a
// time run when the clock reaches it, from inside the wait, as a user's clicks
// would.
class FakeWaitClock final : public WaitClock {
public:
    explicit FakeWaitClock(std::chrono::milliseconds step = std::chrono::milliseconds(50))
        : m_step(step)
    {
        SetWaitClock(this);
    }
    ~FakeWaitClock() override { SetWaitClock(nullptr); }

    std::chrono::microseconds now() override { return m_now; }
    void waitForEvents(std::chrono::microseconds) override
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (Shutdown::HasEnded())
            return;
        m_now += m_step;
        ++m_pauses;
        while (!m_actions.empty() && m_actions.begin()->first <= m_now) {
            auto action = m_actions.begin()->second;
            m_actions.erase(m_actions.begin());
            action();
        }
    }
    // `when` counts from the moment the clock was made.
    void at(std::chrono::milliseconds when, std::function<void()> action)
    {
        m_actions.emplace(kStart + when, std::move(action));
    }
    std::chrono::milliseconds sinceStart() const { return m_now - kStart; }
    void advance(std::chrono::milliseconds by) { m_now += by; }
    int pauses() const { return m_pauses; }

private:
    static constexpr std::chrono::milliseconds kStart{1'000'000};
    std::chrono::milliseconds m_now = kStart;
    std::chrono::milliseconds m_step;
    std::multimap<std::chrono::milliseconds, std::function<void()>> m_actions;
    int m_pauses = 0;
};
