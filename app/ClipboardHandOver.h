#pragma once

#include <chrono>

// Under X11, what the program put on the clipboard (a reading copied) goes
// when the program ends, unless a clipboard manager keeps it: Qt asks the
// manager at the destruction of its clipboard, and waits up to 5 s for an
// answer. Called once the event loop has returned, before the application
// object goes: the manager is asked here instead, and the end waits only
// while it answers (each request for the clipboard's data gives it `quiet`
// more), never for a manager that says nothing; then the clipboard is let go
// of, so that Qt asks nothing more. Elsewhere (Wayland, no manager, nothing
// of ours on the clipboard) it does nothing.
namespace ClipboardHandOver {
void HandOver(std::chrono::milliseconds quiet = std::chrono::milliseconds(500));
} // namespace ClipboardHandOver
