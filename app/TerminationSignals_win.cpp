#include "app/TerminationSignals.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <atomic>
#include <utility>
#include <vector>

#include <windows.h>


// Windows has no signals: a console's Ctrl+C, Ctrl+Break or its closing come
// to a console control handler, on a thread of the system's; log-off and
// shutdown come to the windows as WM_ENDSESSION. Each ends the program the
// way SIGINT and SIGTERM do on Unix.

namespace {

std::atomic<int> g_received{0};
// Set once the program has ended, for a handler that the system ends the
// process after.
HANDLE g_ended = nullptr;
// What ends the program, each for as long as its context lives; touched on
// the main thread only.
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> g_ends;
// The main thread's object the system's thread posts to, once there is one.
std::atomic<QObject*> g_relay{nullptr};

void runEnds()
{
    const auto ends = g_ends;
    for (const auto& [context, end] : ends) {
        if (context)
            end();
    }
    if (g_ended)
        ::SetEvent(g_ended);
}

void endFromTheEventLoop()
{
    if (QObject* relay = g_relay.load())
        QMetaObject::invokeMethod(relay, runEnds, Qt::QueuedConnection);
}

BOOL WINAPI onConsoleEvent(DWORD kind)
{
    switch (kind) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        break;
    default:
        return FALSE;
    }
    // A second one while the first has not ended the program yet goes to
    // the system's own handler, which ends the process at once.
    if (g_received.exchange(1) != 0)
        return FALSE;
    endFromTheEventLoop();
    // After these the system ends the process as soon as the handler
    // returns: the program is given a moment to end first.
    if (kind == CTRL_CLOSE_EVENT || kind == CTRL_LOGOFF_EVENT || kind == CTRL_SHUTDOWN_EVENT) {
        if (g_ended)
            ::WaitForSingleObject(g_ended, 4000);
    }
    return TRUE;
}

// The session is ending (log-off, shutdown): the system ends the process
// once the windows have answered, so the program ends before answering.
class SessionEnd : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override
    {
        if (type != "windows_generic_MSG" && type != "windows_dispatcher_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_ENDSESSION || msg->wParam == FALSE)
            return false;
        g_received = 1;
        runEnds();
        if (result)
            *result = 0;
        return true;
    }
};

} // namespace

void CatchTerminationSignals()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_ended = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void EndOnTerminationSignals(QObject* context, std::function<void()> end)
{
    CatchTerminationSignals();
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    g_ends.emplace_back(context, std::move(end));
    if (!g_relay.load()) {
        static SessionEnd sessionEnd;
        app->installNativeEventFilter(&sessionEnd);
        g_relay = new QObject(app);
        // One that came while the program was starting is acted on now.
        if (g_received)
            endFromTheEventLoop();
    }
}

void ForgetTerminationSignalsForTesting()
{
    g_received = 0;
    if (g_ended)
        ::ResetEvent(g_ended);
}
