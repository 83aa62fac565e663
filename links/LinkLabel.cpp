/*
 * Makes a text label answer to the mouse, the keyboard and assistive technology, with all three
 * paths ending in the same clicked() signal. A press is remembered in m_pressed until the next
 * release decides whether it was a click. The accessible side comes in through a factory that
 * InstallLinkLabelAccessibility hands to Qt.
 */
#include "links/LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::TabFocus); }

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Accepted, so that the key does not go on to the parent widget as well.
        event->accept();
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(palette().color(foregroundRole()), 1, Qt::DotLine);
    painter.setPen(pen);
    // With a 1-pixel pen, drawRect puts its right and bottom lines one pixel beyond the given
    // size: a 100 by 20 label has to pass 99 by 19 to keep them visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt keeps sending the mouse to the widget that was pressed, so a release can come from
    // outside it, such as x = 300 on a label 100 wide.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared on a release of any button, and before the signal, so that no slot finds an old
    // press still pending.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

namespace {

class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        // The link's own words, not the title of the group box around it.
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? static_cast<LinkLabel*>(widget())->text() : own;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            emit static_cast<LinkLabel*>(widget())->clicked();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* linkLabelFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("LinkLabel") && object && object->isWidgetType())
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void InstallLinkLabelAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(linkLabelFactory);
        installed = true;
    }
}
