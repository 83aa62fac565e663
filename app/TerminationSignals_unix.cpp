#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_received = 0;

void onSignal(int signal)
{
    // Only what is safe in a signal handler. A second signal while the first
    // has not ended the program yet (its main thread is blocked, or busy)
    // ends the process at once, as the signal does by default.
    if (g_received) {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        ::sigaction(signal, &byDefault, nullptr);
        ::raise(signal);
        return;
    }
    g_received = 1;
    // One write, errno kept.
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
    // Never on the standard streams' numbers, even where they could not be
    // opened: a warning written to standard error would go into the pipe.
    for (int& fd : g_pipe) {
        if (fd <= 2) {
            const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
            if (moved >= 0) {
                ::close(fd);
                fd = moved;
            }
        }
    }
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

void EndOnTerminationSignals(QObject* context, std::function<void()> end)
{
    CatchTerminationSignals();
    if (g_pipe[0] < 0)
        return;
    // A signal kept from before is acted on as soon as events are handled.
    static QPointer<QSocketNotifier> notifier;
    if (!notifier) {
        notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char bytes[16];
            while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
            }
        });
    }
    QObject::connect(notifier, &QSocketNotifier::activated, context, std::move(end));
}

void ForgetTerminationSignalsForTesting() { g_received = 0; }
