/*
 * Records the end of the program once and carries it out, either through an installed handler or
 * by filtering events and leaving the event loop.
 */
#include "toolkit/Shutdown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

bool g_ended = false;
std::function<void(int)>& endHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

// After the end only the deletion of objects still gets through.
class EndedFilter : public QObject {
public:
    using QObject::QObject;
    // Installed on the application object, it sees events before their receivers do; returning
    // true drops the event.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DeferredDelete:
        case QEvent::ChildRemoved:
        case QEvent::Destroy:
            return false;
        default:
            return true;
        }
    }
};

void leaveEventLoops(int exitCode)
{
    if (auto* app = QCoreApplication::instance()) {
        app->installEventFilter(new EndedFilter(app));
        QCoreApplication::exit(exitCode);
    }
}

} // namespace

namespace Shutdown {

bool HasEnded() { return g_ended; }

void End(int exitCode)
{
    if (g_ended)
        return;
    // Set first, so an End() called from the handler returns at once.
    g_ended = true;
    if (endHandler())
        endHandler()(exitCode);
    else
        leaveEventLoops(exitCode);
}

void SetEndHandler(std::function<void(int)> handler) { endHandler() = std::move(handler); }

// Clears the flag only; an installed handler stays.
void ResetForTesting() { g_ended = false; }

} // namespace Shutdown
