/*
 * Draws the tool bar extension arrows and the message box icons from shapes, and adds a focus ring
 * to push buttons; other requests go to the base style. standardIcon() chooses an engine by the
 * kind of icon and gives it to a QIcon, which owns it from then on. Qt then calls the engine's
 * paint() directly, or pixmap(), which runs that same paint() on an empty image. An engine keeps
 * nothing but the value it was made with, so clone() needs only that.
 */
#include "app/ShellStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace {

// An icon drawn by its paint() at whatever size it is asked for.
class PaintedIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new QPixmap holds undefined pixels; without the fill they would show around the shape.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
};

// A chevron pointing right (horizontal bars) or down (vertical bars).
class ChevronEngine : public PaintedIconEngine {
public:
    explicit ChevronEngine(bool horizontal) : m_horizontal(horizontal) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The painter belongs to the caller, so its pen, brush and hints are put back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor color(60, 60, 60);
        if (mode == QIcon::Disabled)
            color.setAlpha(110);
        // A tenth of the width, but at least 1: 1.6 for an icon 16 wide, 1 for one 8 wide.
        painter->setPen(QPen(color, qMax(1.0, rect.width() / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Cuts 30% off each side and keeps the middle 40%: a 20 by 20 rect leaves 6 to 14 both
        // ways.
        const QRectF r = QRectF(rect).adjusted(rect.width() * 0.3, rect.height() * 0.3, -rect.width() * 0.3,
                                              -rect.height() * 0.3);
        QPainterPath path;
        if (m_horizontal) {
            // Two arrowheads, the second half the inner width further on. In that 20 by 20 rect
            // the first runs (6,6), (10,10), (6,14) and the second starts at (10,6).
            path.moveTo(r.left(), r.top());
            path.lineTo(r.center().x(), r.center().y());
            path.lineTo(r.left(), r.bottom());
            path.moveTo(r.center().x(), r.top());
            path.lineTo(r.right(), r.center().y());
            path.lineTo(r.center().x(), r.bottom());
        } else {
            // The same pair turned downwards: (6,6), (10,10), (14,6), then again 4 lower.
            path.moveTo(r.left(), r.top());
            path.lineTo(r.center().x(), r.center().y());
            path.lineTo(r.right(), r.top());
            path.moveTo(r.left(), r.center().y());
            path.lineTo(r.center().x(), r.bottom());
            path.lineTo(r.right(), r.center().y());
        }
        painter->drawPath(path);
        painter->restore();
    }
    // QIcon asks for a copy when an icon that shares its engine is about to be changed.
    QIconEngine* clone() const override { return new ChevronEngine(m_horizontal); }

private:
    bool m_horizontal;
};

// The message boxes' icons, drawn at whatever size and scale they are asked
// for, so that they stay crisp on screens of any density.
class MessageIconEngine : public PaintedIconEngine {
public:
    explicit MessageIconEngine(QStyle::StandardPixmap kind) : m_kind(kind) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Half of the outline's width falls outside the shape; the margin of 1 gives it room.
        const QRectF r = QRectF(rect).adjusted(1, 1, -1, -1);
        const qreal w = r.width();
        QFont font = painter->font();
        font.setBold(true);
        // QFont needs a pixel size above 0, hence the lower limit for tiny icons. A rect 32 wide
        // gives w = 30 and a size of 19.
        font.setPixelSize(qMax(1, qRound(w * 0.62)));
        painter->setFont(font);
        if (m_kind == QStyle::SP_MessageBoxWarning) {
            QPainterPath triangle;
            triangle.moveTo(r.center().x(), r.top() + w * 0.04);
            triangle.lineTo(r.right(), r.bottom() - w * 0.06);
            triangle.lineTo(r.left(), r.bottom() - w * 0.06);
            triangle.closeSubpath();
            painter->setPen(QPen(QColor(140, 100, 0), qMax(1.0, w / 24.0)));
            painter->setBrush(QColor(250, 200, 40));
            painter->drawPath(triangle);
            painter->setPen(Qt::black);
            // Moving only the top edge down shifts the centred mark by half as much, 1.8 for w =
            // 30, into the wider part of the triangle.
            painter->drawText(r.adjusted(0, w * 0.12, 0, 0), Qt::AlignCenter, QStringLiteral("!"));
        } else {
            // Information and question share the blue disc and differ only in their letter.
            const bool critical = m_kind == QStyle::SP_MessageBoxCritical;
            painter->setPen(QPen(critical ? QColor(150, 20, 20) : QColor(20, 60, 140), qMax(1.0, w / 24.0)));
            painter->setBrush(critical ? QColor(210, 40, 40) : QColor(50, 110, 200));
            painter->drawEllipse(r);
            if (critical) {
                // Each arm reaches 0.22 of the width from the centre both ways: 6.6 for w = 30,
                // well inside the disc's radius of 15.
                const qreal d = w * 0.22;
                painter->setPen(QPen(Qt::white, w * 0.11, Qt::SolidLine, Qt::RoundCap));
                painter->drawLine(r.center() + QPointF(-d, -d), r.center() + QPointF(d, d));
                painter->drawLine(r.center() + QPointF(d, -d), r.center() + QPointF(-d, d));
            } else {
                painter->setPen(Qt::white);
                painter->drawText(r, Qt::AlignCenter,
                                  m_kind == QStyle::SP_MessageBoxQuestion ? QStringLiteral("?") : QStringLiteral("i"));
            }
        }
        painter->restore();
    }
    QIconEngine* clone() const override { return new MessageIconEngine(m_kind); }

private:
    QStyle::StandardPixmap m_kind;
};

} // namespace

int ShellStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    // Buttons of message boxes carry their text alone, as the designs have them.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ShellStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    // The base style draws first, or its bevel would cover the ring.
    QProxyStyle::drawControl(element, option, painter, widget);
    // A push button with the keyboard focus gets a ring in its own text
    // colour, which stands out on any face the designs give a button.
    if (element == CE_PushButtonBevel && option->state.testFlag(State_HasFocus) &&
        option->state.testFlag(State_KeyboardFocusChange)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // With a pen 1 wide, drawRect() covers one pixel more than the rect's width and height, so
        // -4 balances the 3 on the other side: on a button 80 wide the ring spans columns 3 to 76,
        // leaving 3 free at each end.
        painter->drawRect(option->rect.adjusted(3, 3, -4, -4));
        painter->restore();
    }
}

QIcon ShellStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new ChevronEngine(icon == SP_ToolBarHorizontalExtensionButton));
    // MessageIconEngine draws any kind but warning and critical as a blue disc, so only these four
    // may reach it.
    if (icon == SP_MessageBoxCritical || icon == SP_MessageBoxInformation || icon == SP_MessageBoxWarning ||
        icon == SP_MessageBoxQuestion)
        return QIcon(new MessageIconEngine(icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}
