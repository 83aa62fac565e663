#pragma once

#include <functional>

// The end of the process. Once ended, no window loads, no wait goes on and no
// input reaches a window; the event loops return and main() returns the code.
namespace Shutdown {
bool HasEnded();
// Ends at most once; later calls do nothing.
void End(int exitCode);
// Replaces how the end is carried out (tests record it instead of leaving the loop).
void SetEndHandler(std::function<void(int)> handler);
void ResetForTesting();
} // namespace Shutdown
