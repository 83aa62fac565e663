#pragma once

// SIGTERM, SIGINT and SIGHUP (a session logging out, Ctrl+C in a terminal)
// end the program the way its own shutdown does: every window unloaded, the
// single-instance lock released, exit code 0, without the exit screen. The
// signal only writes a byte to a pipe; the ending runs on the main thread from
// the event loop. Called once, after the application object is made.
void EndOnTerminationSignals();
