#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "toolkit/Form.h"

namespace {

int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    // Only what is safe in a signal handler: one write, errno kept.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void CatchTerminationSignals()
{
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&handled, signal);
    }
    // Handled now, so never left blocked by whoever started the program; one
    // that came before is delivered here and kept.
    ::sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

void EndOnTerminationSignals()
{
    CatchTerminationSignals();
    static bool connected = false;
    if (g_pipe[0] < 0 || connected)
        return;
    connected = true;
    // A signal kept from before is acted on as soon as events are handled.
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        Forms::UnloadAllAndEnd();
    });
}
