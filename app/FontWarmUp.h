#pragma once

// Loads the system's font configuration on a thread of its own while the
// application object connects to the display, so the first window does not
// wait for it. Wait() returns once it is done; both are safe to call once each.
namespace FontWarmUp {
void Start();
void Wait();
} // namespace FontWarmUp
