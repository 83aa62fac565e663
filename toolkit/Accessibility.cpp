#include "toolkit/Accessibility.h"
#include "toolkit/AccessibilityBus.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>

namespace {

QAccessibleInterface* frameAsPanel(const QString& className, QObject* object)
{
    if (className == QLatin1String("QFrame") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

// The part of a main window's menu bar that no menu's title takes, in the
// window's coordinates; empty when there is none worth the name.
QRect freeMenuBarRoom(const QWidget* window)
{
    const auto* main = qobject_cast<const QMainWindow*>(window);
    const auto* bar = main ? qobject_cast<const QMenuBar*>(main->menuWidget()) : nullptr;
    if (!bar || !bar->isVisible())
        return QRect();
    int taken = 0;
    for (QAction* action : bar->actions()) {
        if (action->isVisible())
            taken = std::max(taken, bar->actionGeometry(action).right());
    }
    const QRect room(QPoint(taken + 24, 1), QPoint(bar->width() - 9, bar->height() - 2));
    if (room.width() < 160 || room.height() < 12)
        return QRect();
    return room.translated(bar->mapTo(window, QPoint(0, 0)));
}

// A short-lived notice that a screen reader takes for a notification,
// spoken as soon as it is shown. When a sighted user is to see it too it is
// drawn as a small label where it covers nothing: at the free end of the
// window's menu bar, or at the foot of a window that has none; otherwise it
// draws nothing.
class Notice : public QLabel {
public:
    explicit Notice(QWidget* parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("screenReaderNotice"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setAlignment(Qt::AlignCenter);
        // As a tooltip is drawn: it stands out over light and dark alike.
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(255, 250, 220));
        colours.setColor(QPalette::WindowText, QColor(30, 30, 30));
        setPalette(colours);
        setMargin(6);
        m_lasts.setSingleShot(true);
        connect(&m_lasts, &QTimer::timeout, this, &QWidget::hide);
        hide();
    }

    void tell(const QString& text, bool onScreen, std::chrono::milliseconds lasts)
    {
        hide();
        setAccessibleName(text);
        if (onScreen) {
            const QWidget* window = parentWidget();
            const QRect room = freeMenuBarRoom(window);
            setMargin(room.isEmpty() ? 6 : 1);
            const int widest = (room.isEmpty() ? window->width() - 16 : room.width());
            // Drawn whole: a name too long for the room loses its middle on
            // screen, never its end; the screen reader hears it all.
            const int chrome = 2 * (margin() + frameWidth()) + 8;
            setText(fontMetrics().elidedText(text, Qt::ElideMiddle, widest - chrome));
            const QSize wanted(std::min(sizeHint().width(), widest), sizeHint().height());
            if (room.isEmpty()) {
                setGeometry(QRect(QPoint((window->width() - wanted.width()) / 2,
                                         window->height() - wanted.height() - 12),
                                  wanted));
            } else {
                const int height = std::min(wanted.height(), room.height());
                setGeometry(QRect(QPoint(room.right() + 1 - wanted.width(), room.center().y() - height / 2 + 1),
                                  QSize(wanted.width(), height)));
            }
            raise();
        } else {
            setText(QString());
            setGeometry(0, 0, 1, 1);
        }
        show();
        m_lasts.start(lasts);
    }

private:
    QTimer m_lasts;
};

QAccessibleInterface* noticeAccessible(const QString&, QObject* object)
{
    if (object && object->objectName() == QLatin1String("screenReaderNotice") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

// A line box as a screen reader reads it. Qt 6.4's own interface for
// QLineEdit answers every question about text attributes with an empty run
// at the offset asked (start = end = offset); Orca splits the line it speaks
// by those runs and so leaves the last character out ("Ann Blin" for
// "Ann Blind") whenever the focus enters a filled box. This one gives the
// whole text as one run and answers the rest from QLineEdit's own API.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->displayText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    // Text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = *startOffset + int(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = edit()->displayText();
        if (startOffset < 0 || endOffset < startOffset || startOffset > shown.size())
            return {};
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->displayText().size()); }
    QRect characterRect(int offset) const override
    {
        // Where the character stands, by the box's font, from the left of the
        // text as the box lays it out now (the cursor's place gives the scroll).
        const QString shown = edit()->displayText();
        const QFontMetrics metrics(edit()->font());
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursorX = metrics.horizontalAdvance(shown.left(edit()->cursorPosition()));
        const int x = cursor.center().x() - cursorX + metrics.horizontalAdvance(shown.left(offset));
        const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 1;
        const QRect local(x, cursor.top(), width, cursor.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int endIndex) override { edit()->setCursorPosition(endIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One run over the whole text: the box has one font and one colour.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Editable text.
    void deleteText(int startOffset, int endOffset) override
    {
        const QString t = edit()->text();
        edit()->setText(t.left(startOffset) + t.mid(endOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        const QString t = edit()->text();
        edit()->setText(t.left(offset) + text + t.mid(offset));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const QString t = edit()->text();
        edit()->setText(t.left(startOffset) + text + t.mid(endOffset));
    }
};

QAccessibleInterface* lineEditAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLineEdit") && object && object->isWidgetType())
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

const char* const kCarriedElsewhere = "kestrune-carried-elsewhere";

// A control whose text another control's name carries: on screen, but not
// showing to a screen reader.
class CarriedAccessible : public QAccessibleWidget {
public:
    explicit CarriedAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.offscreen = true;
        return state;
    }
};

QAccessibleInterface* carriedAccessible(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && object->property(kCarriedElsewhere).toBool())
        return new CarriedAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// Long enough for a screen reader on a busy machine to take a notice in, and
// for a sighted user to read one.
constexpr std::chrono::milliseconds kNoticeLasts{5000};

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
    QAccessible::installFactory(lineEditAccessible);
    QAccessible::installFactory(carriedAccessible);
    if (auto* app = QCoreApplication::instance()) {
        app->installEventFilter(new KeyboardHelper(app));
        AccessibilityBus::ForgetClosedWindows(app);
    }
}

void CarriedElsewhere(QWidget* label)
{
    label->setProperty(kCarriedElsewhere, true);
    // An interface Qt made for it already (a screen reader was told of the
    // label as the window was filled) gives way to the one above.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
    if (made && !dynamic_cast<CarriedAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

NoticeHidden::NoticeHidden(QWidget* window)
{
    QWidget* notice =
        window ? window->findChild<QLabel*>(QStringLiteral("screenReaderNotice"), Qt::FindDirectChildrenOnly)
               : nullptr;
    if (notice && notice->isVisible()) {
        m_notice = notice;
        notice->setVisible(false);
    }
}

NoticeHidden::~NoticeHidden()
{
    if (m_notice)
        m_notice->setVisible(true);
}

void Announce(QWidget* window, const QString& text, Shown shown)
{
    if (!window)
        return;
    auto* notice = static_cast<Notice*>(
        window->findChild<QLabel*>(QStringLiteral("screenReaderNotice"), Qt::FindDirectChildrenOnly));
    if (!notice)
        notice = new Notice(window);
    // Spoken once: it does not stay for flat review or Say All to read again
    // (beside the text it repeats, or after what it said is no longer so).
    notice->tell(text, shown == Shown::OnScreen, kNoticeLasts);
}

} // namespace Accessibility
