#pragma once

#include <functional>

class QObject;

// SIGTERM, SIGINT and SIGHUP (a session logging out, Ctrl+C in a terminal)
// end the program the way its own shutdown does: every window unloaded, the
// single-instance lock released, exit code 0, without the exit screen. The
// signal only writes a byte to a pipe; the ending runs on the main thread from
// the event loop.
//
// A second signal while the first has not yet ended the program ends the
// process at once, as the signal's default does.
//
// CatchTerminationSignals() is called first thing in main(), so that a signal
// that comes while the program is still starting is kept, not fatal;
// EndOnTerminationSignals() once the application object is made, from when
// on the kept and later signals run `end` from the event loop, for as long as
// `context` lives.
void CatchTerminationSignals();
void EndOnTerminationSignals(QObject* context, std::function<void()> end);
// Forgets the signals taken so far: the next one is a first again (tests).
void ForgetTerminationSignalsForTesting();
