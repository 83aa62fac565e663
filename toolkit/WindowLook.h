#pragma once

#include <QColor>
#include <QRect>

class QMainWindow;
class QPixmap;
class QSize;
class QWidget;

#include <initializer_list>

// Every window is styled one way: fonts and palettes set on its controls, over
// the platform's own style. Style sheets would do the same in fewer lines, but
// a window with one is polished through Qt's style-sheet style, which costs
// the first frame on screen a good part of the start-up time.
namespace WindowLook {
// How a control looks: its font (the program's font family at `points`) and
// its colours; an invalid colour keeps the style's own. For a button the
// background is its face.
struct Look {
    qreal points = 8.25;
    bool bold = false;
    bool underline = false;
    QColor text;
    QColor background;
};
void SetLook(QWidget* control, const Look& look);
struct ControlLook {
    QWidget* control;
    Look look;
};
void SetLooks(std::initializer_list<ControlLook> looks);

// Gives a window with a menu bar its fixed client area below the menu bar and
// the program icon; the window cannot be resized.
void Apply(QMainWindow* window, QWidget* central, const QSize& client);
// Fixed-size window (no menu bar) with the program icon.
void ApplyFixed(QWidget* window, const QSize& client);
// The rectangle a top-level window's frame, title bar included, covers or
// will cover once shown. Before the window manager has framed it the first
// time, the frame is estimated from the windows it has framed already.
QRect FrameRect(const QWidget* window);
// Places a top-level window's frame in the middle of the screen it will appear on.
void CentreOnScreen(QWidget* window);
// Centres `window`'s frame on `place` and keeps it wholly on that screen;
// returns the frame rectangle it was given.
QRect TakePlaceOf(QWidget* window, const QRect& place);
// The program icon as a crisp picture of `size` device-independent pixels on `widget`'s screen.
QPixmap ProgramPicture(const QWidget* widget, int size);
// Shrinks the font of a one-line control until its text fits its width, for
// the cases where the design's font is missing and a wider one stands in.
void FitTextWidth(QWidget* control, int extraWidth = 0);
} // namespace WindowLook
