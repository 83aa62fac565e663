#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <vector>

class QWidget;

// Steps that run one after the other, each a set time after the one before
// it, from the event loop and paced by the current WaitClock; the windows stay
// responsive throughout. The times add up from the start: a step that ran a
// little late, or took a while, does not put off the ones after it. A step
// that falls due while a modal window is open (the about box) waits for it to
// close and then runs at once; the steps after it keep their full time from
// then. Nothing runs once the program is
// ending, and destroying the object (its owner closing) drops what is left.
class PacedSteps : public QObject {
    Q_OBJECT

public:
    explicit PacedSteps(QObject* parent);
    void add(std::chrono::milliseconds after, std::function<void()> step);
    void start();
    bool finished() const { return m_next >= m_steps.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule();
    void due();
    void release();
    void modalGone();

    struct Step {
        std::chrono::milliseconds after;
        std::function<void()> run;
    };
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    // When the step before the next one was due (or ran, if it was held).
    std::chrono::microseconds m_origin{};
    bool m_held = false;
    bool m_wasHeld = false;
    QPointer<QWidget> m_heldBy;
    QMetaObject::Connection m_heldByGone;
};
