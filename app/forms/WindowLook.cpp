/*
 * Gives windows and controls their fixed sizes, places, fonts, colours and pictures. The functions
 * keep no state of their own: each reads what it needs from the widget passed in and changes that
 * widget, or returns a picture made for it. Sizes and places count in logical pixels, and only the
 * program picture is worked out in device pixels.
 */
#include "app/forms/WindowLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

namespace WindowLook {

void Apply(QMainWindow* window, QWidget* central, const QSize& client)
{
    central->setFixedSize(client);
    window->setWindowIcon(QApplication::windowIcon());
    window->adjustSize();
    // The central widget is fixed by now, so the hint is its size plus what the main window lays
    // out around it, such as a menu bar.
    window->setFixedSize(window->sizeHint());
}

void ApplyFixed(QWidget* window, const QSize& client)
{
    window->setFixedSize(client);
    window->setWindowIcon(QApplication::windowIcon());
}

void TakePlaceOf(QWidget* window, const QWidget* previous)
{
    QScreen* screen = previous->screen() ? previous->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QRect frame(QPoint(), window->frameGeometry().size().expandedTo(window->size()));
    frame.moveCenter(previous->frameGeometry().center());
    // In a room from 0 to 1919, a frame 523 wide starts at 1396 at the latest. For a frame wider
    // than the room, qMax keeps the upper bound from falling below the lower one, and the frame
    // starts at the left edge.
    frame.moveLeft(qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width())));
    frame.moveTop(qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height())));
    window->move(frame.topLeft());
}

void SetLook(QWidget* control, const Look& look)
{
    // Starts from the control's own font and palette, so the family and any colour the look leaves
    // invalid stay as they were.
    QFont font = control->font();
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    control->setFont(font);
    QPalette palette = control->palette();
    if (look.text.isValid()) {
        palette.setColor(QPalette::WindowText, look.text);
        palette.setColor(QPalette::Text, look.text);
    }
    if (look.background.isValid()) {
        palette.setColor(QPalette::Window, look.background);
        // A child widget does not paint its Window colour by itself; without this the background
        // would not show.
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// The size is in logical pixels: 34 at a ratio of 2 gives 68 device pixels, scaled down from the
// 128 picture. A picture that cannot be loaded comes back null.
QPixmap ProgramPicture(const QWidget* widget, int size)
{
    const qreal ratio = widget->devicePixelRatioF();
    const int pixels = qRound(size * ratio);
    QPixmap source(pixels > 128 ? QStringLiteral(":/icons/kestrune-256.png") : QStringLiteral(":/icons/kestrune-128.png"), "PNG");
    if (source.isNull())
        return source;
    QPixmap picture = source.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void FitTextWidth(QWidget* control, int extraWidth)
{
    // Polishing first brings in any font set by a style sheet, so that the measuring uses the real
    // one.
    control->ensurePolished();
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    const int room = control->contentsRect().width() - extraWidth;
    QFont font = control->font();
    qreal size = font.pointSizeF();
    bool changed = false;
    // Shrinks in quarter points until the text fits or 6 points is reached, where a text still too
    // wide is left so.
    while (size > 6.0 && QFontMetrics(font).horizontalAdvance(text) > room) {
        size -= 0.25;
        font.setPointSizeF(size);
        changed = true;
    }
    // The new size replaces the control's whole style sheet; a text that already fits leaves it
    // alone.
    if (changed)
        control->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(size));
}

} // namespace WindowLook
