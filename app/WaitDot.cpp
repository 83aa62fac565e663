/*
 * Paints a borderless pale green ellipse, inset half a pixel so that its smoothed edge stays
 * inside the widget.
 */
#include "app/WaitDot.h"

#include <QPainter>

void WaitDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 255, 192));
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
