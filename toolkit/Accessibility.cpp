#include "toolkit/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

QAccessibleInterface* frameAsPanel(const QString& className, QObject* object)
{
    if (className == QLatin1String("QFrame") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

// A control that draws nothing and that a screen reader takes for a
// notification, spoken as soon as it is shown.
class Notice : public QWidget {
public:
    explicit Notice(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("screenReaderNotice"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }
};

QAccessibleInterface* noticeAccessible(const QString&, QObject* object)
{
    if (object && object->objectName() == QLatin1String("screenReaderNotice") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

class KeyboardHelper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // The focus shows from the first key on, in the window that has it.
        if (QWidget* window = widget->window(); !window->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            if (QWidget* focus = window->focusWidget())
                focus->update();
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        auto* button = qobject_cast<QPushButton*>(widget);
        // Buttons of dialogs and message boxes already take Enter themselves.
        if (!enter || modifiers != Qt::NoModifier || !button || button->autoDefault() || key->isAutoRepeat() ||
            !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

} // namespace

namespace Accessibility {

void Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(frameAsPanel);
    QAccessible::installFactory(noticeAccessible);
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(new KeyboardHelper(app));
}

void Announce(QWidget* window, const QString& text)
{
    if (!window)
        return;
    QWidget* notice = window->findChild<QWidget*>(QStringLiteral("screenReaderNotice"), Qt::FindDirectChildrenOnly);
    if (!notice)
        notice = new Notice(window);
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

} // namespace Accessibility
