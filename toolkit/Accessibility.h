#pragma once

#include <QString>

class QWidget;

// What a screen reader needs beyond what Qt tells it by itself.
namespace Accessibility {
// Once at start-up: plain frames (containers drawn as boxes) are panels to a
// screen reader, not windows that would confine its review to them; Enter,
// Return and keypad Enter press the focused push button in every window, as
// Space does; and the focus shows from the first key pressed, not only after
// Tab.
void Install();

// Makes a screen reader see every control of a window just shown as on
// screen. Qt tells it so only of the window itself; a screen reader that saw
// the controls while the window was hidden (made and filled ahead of time)
// would otherwise keep them as not showing and leave them out of its review.
// Clients' references to the window's controls lapse: they look them up anew.
void AnnounceShown(QWidget* window);

// Has a screen reader speak `text` now, as a notification of `window`'s
// (nothing is drawn).
void Announce(QWidget* window, const QString& text);
} // namespace Accessibility
