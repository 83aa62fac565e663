#pragma once

// Windows that were asked to show come on screen. Under X11 a window
// manager that is starting (a session's autostart, `openbox & kestrune`) or
// restarting can lose the request to map a window: the window is made, the
// program believes it shown, and nothing appears. Once at start-up, after
// the application is made: every top-level window that is shown and has
// neither come on screen nor been framed a moment later is shown again, with
// growing pauses, until it comes, is hidden or minimized, or a minute has
// passed.
namespace ShownWindows {
void Install();
}
