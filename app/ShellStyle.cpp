#include "app/ShellStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

// A chevron pointing right (horizontal bars) or down (vertical bars).
class ChevronEngine : public QIconEngine {
public:
    explicit ChevronEngine(bool horizontal) : m_horizontal(horizontal) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor color(60, 60, 60);
        if (mode == QIcon::Disabled)
            color.setAlpha(110);
        painter->setPen(QPen(color, qMax(1.0, rect.width() / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QRectF r = QRectF(rect).adjusted(rect.width() * 0.3, rect.height() * 0.3, -rect.width() * 0.3,
                                              -rect.height() * 0.3);
        QPainterPath path;
        if (m_horizontal) {
            path.moveTo(r.left(), r.top());
            path.lineTo(r.center().x(), r.center().y());
            path.lineTo(r.left(), r.bottom());
            path.moveTo(r.center().x(), r.top());
            path.lineTo(r.right(), r.center().y());
            path.lineTo(r.center().x(), r.bottom());
        } else {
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
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new ChevronEngine(m_horizontal); }

private:
    bool m_horizontal;
};

} // namespace

QIcon ShellStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new ChevronEngine(icon == SP_ToolBarHorizontalExtensionButton));
    return QProxyStyle::standardIcon(icon, option, widget);
}
