#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// What a screen reader needs beyond what Qt tells it by itself.
namespace Accessibility {
// Once at start-up: plain frames (containers drawn as boxes) are panels to a
// screen reader, not windows that would confine its review to them; Enter,
// Return and keypad Enter press the focused push button in every window, as
// Space does; and the focus shows from the first key pressed, not only after
// Tab.
void Install();

// `label` shows what another control's accessible name already says (read
// there, with all there is to it): a screen reader does not meet it as an
// object of its own, so flat review and Say All read the text once. It stays
// on screen as it is. Call when the label is made.
void CarriedElsewhere(QWidget* label);

// Has a screen reader speak `text` now, as a notification of `window`'s; with
// Shown::OnScreen it is also drawn for a while where it covers nothing of
// the window's: at the free end of a main window's menu bar, else at the
// foot of the window.
enum class Shown { ToScreenReaderOnly, OnScreen };
void Announce(QWidget* window, const QString& text, Shown shown = Shown::ToScreenReaderOnly);

// While it lives, `window`'s passing notice is off the screen (so that a
// picture of the window shows the window alone); it comes back after.
class NoticeHidden {
public:
    explicit NoticeHidden(QWidget* window);
    ~NoticeHidden();
    NoticeHidden(const NoticeHidden&) = delete;
    NoticeHidden& operator=(const NoticeHidden&) = delete;

private:
    QPointer<QWidget> m_notice;
};
} // namespace Accessibility
