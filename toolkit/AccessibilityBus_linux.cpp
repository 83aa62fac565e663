#include "toolkit/AccessibilityBus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QEvent>
#include <QStringList>
#include <QWidget>

namespace {

// An object on the accessibility bus as the bus names it: the application's
// connection and the object's path.
struct BusObject {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& out, const BusObject& object)
{
    out.beginStructure();
    out << object.service << object.path;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, BusObject& object)
{
    in.beginStructure();
    in >> object.service >> object.path;
    in.endStructure();
    return in;
}

} // namespace

Q_DECLARE_METATYPE(BusObject)

namespace {

void collectPaths(QAccessibleInterface* iface, QStringList& paths, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 64)
        return;
    if (iface->role() != QAccessible::Application)
        paths << QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
    for (int i = 0, n = iface->childCount(); i < n; ++i)
        collectPaths(iface->child(i), paths, depth + 1);
}

// A window that goes is destroyed with every control in it, but Qt does not
// say so on the accessibility bus: a screen reader would keep each of them
// in its cache for the rest of the session, a new set with every window.
// Just before a closed window is deleted, its objects are taken out of the
// listeners' caches with the bus's own signal for that (the Cache interface's
// RemoveAccessible), on the connection Qt's bridge made to the bus ("a11y").
class ForgetClosedWindowsFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && QAccessible::isActive())
            forget(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void forget(QWidget* window)
    {
        QDBusConnection bus(QStringLiteral("a11y"));
        if (!bus.isConnected())
            return;
        QStringList paths;
        collectPaths(QAccessible::queryAccessibleInterface(window), paths);
        static const QMetaType registered = qDBusRegisterMetaType<BusObject>();
        Q_UNUSED(registered);
        for (const QString& path : paths) {
            QDBusMessage signal = QDBusMessage::createSignal(
                QStringLiteral("/org/a11y/atspi/cache"), QStringLiteral("org.a11y.atspi.Cache"),
                QStringLiteral("RemoveAccessible"));
            signal << QVariant::fromValue(BusObject{bus.baseService(), QDBusObjectPath(path)});
            bus.send(signal);
        }
    }
};

} // namespace

namespace AccessibilityBus {

void ForgetClosedWindows(QCoreApplication* app) { app->installEventFilter(new ForgetClosedWindowsFilter(app)); }

} // namespace AccessibilityBus
