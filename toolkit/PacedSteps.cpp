#include "toolkit/PacedSteps.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "toolkit/Shutdown.h"
#include "toolkit/WaitClock.h"

PacedSteps::PacedSteps(QObject* parent) : QObject(parent) {}

void PacedSteps::add(std::chrono::milliseconds after, std::function<void()> step)
{
    m_steps.push_back({after, std::move(step)});
}

void PacedSteps::start()
{
    m_origin = CurrentWaitClock().now();
    schedule();
}

void PacedSteps::schedule()
{
    if (finished())
        return;
    WaitClock& clock = CurrentWaitClock();
    const auto left = m_origin + m_steps[m_next].after - clock.now();
    clock.after(std::max(std::chrono::milliseconds(0), std::chrono::ceil<std::chrono::milliseconds>(left)), this,
                [this] { due(); });
}

void PacedSteps::due()
{
    if (Shutdown::HasEnded() || finished())
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Held until the modal window goes; then this step runs at once.
        m_held = true;
        if (m_heldBy != modal) {
            release();
            m_held = true;
            m_heldBy = modal;
            modal->installEventFilter(this);
            m_heldByGone = connect(modal, &QObject::destroyed, this, [this] { modalGone(); });
        }
        return;
    }
    // A step held by a modal window counts from when it ran; one on time
    // from when it was due.
    m_origin = m_held || m_wasHeld ? CurrentWaitClock().now() : m_origin + m_steps[m_next].after;
    m_wasHeld = false;
    release();
    // The step may destroy this object (it ends the sequence's window).
    QPointer<PacedSteps> self(this);
    const std::size_t index = m_next++;
    m_steps[index].run();
    if (self)
        schedule();
}

void PacedSteps::release()
{
    m_held = false;
    if (m_heldBy)
        m_heldBy->removeEventFilter(this);
    disconnect(m_heldByGone);
    m_heldBy = nullptr;
}

void PacedSteps::modalGone()
{
    // Looked at again once the modal window has gone: another one may have
    // come up in its place, which holds the step in turn.
    if (!m_held)
        return;
    m_held = false;
    m_wasHeld = true;
    QTimer::singleShot(0, this, [this] { due(); });
}

bool PacedSteps::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_heldBy && event->type() == QEvent::Hide)
        modalGone();
    return QObject::eventFilter(watched, event);
}
