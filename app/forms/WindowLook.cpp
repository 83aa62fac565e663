#include "WindowLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

namespace WindowLook {

void Apply(QMainWindow* window, QWidget* central, const QSize& client)
{
    central->setFixedSize(client);
    window->setWindowIcon(QApplication::windowIcon());
    window->adjustSize();
    window->setFixedSize(window->sizeHint());
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void ApplyFixed(QWidget* window, const QSize& client)
{
    window->setFixedSize(client);
    window->setWindowIcon(QApplication::windowIcon());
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

void FitTextWidth(QWidget* control, int extraWidth)
{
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
    while (size > 6.0 && QFontMetrics(font).horizontalAdvance(text) > room) {
        size -= 0.25;
        font.setPointSizeF(size);
        changed = true;
    }
    if (changed)
        control->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(size));
}

} // namespace WindowLook
