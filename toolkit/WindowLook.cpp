#include "toolkit/WindowLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace WindowLook {

void Apply(QMainWindow* window, QWidget* central, const QSize& client)
{
    central->setFixedSize(client);
    window->setWindowIcon(QApplication::windowIcon());
    window->adjustSize();
    window->setFixedSize(window->sizeHint());
}

void ApplyFixed(QWidget* window, const QSize& client)
{
    window->setFixedSize(client);
    window->setWindowIcon(QApplication::windowIcon());
}

namespace {

bool isFramed(const QWidget* window) { return window->frameGeometry() != window->geometry(); }

// The frame the window manager put around the last window seen framed.
QMargins& lastSeenMargins()
{
    static QMargins margins;
    return margins;
}

QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins own(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                       frame.bottom() - client.bottom());
    if (!own.isNull()) {
        lastSeenMargins() = own;
        return own;
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->frameGeometry() != other->geometry())
            return frameMargins(other);
    }
    return lastSeenMargins();
}

// Keeps a window that is shown again where it was placed: a window manager
// may place a window it shows again afresh, and say so only after the first
// frame is painted; the window is then moved back. It watches only what the
// window system reports, and only for a moment once the window manager has
// framed the window (on a busy machine that can come well after the first
// frame), so it never fights a user who moves the window.
class PlaceKeeper : public QObject {
    Q_OBJECT

public:
    PlaceKeeper(QWidget* window, const QPoint& frameTopLeft) : QObject(window), m_window(window), m_frame(frameTopLeft)
    {
        window->installEventFilter(this);
        m_done.setSingleShot(true);
        connect(&m_done, &QTimer::timeout, this, [this] {
            putBack();
            deleteLater();
        });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_window->isVisible())
            return false;
        const bool reported = event->type() == QEvent::Paint || (event->type() == QEvent::Move && event->spontaneous());
        if (!reported)
            return false;
        if (isFramed(m_window) && !m_done.isActive())
            m_done.start(1000);
        putBack();
        return false;
    }

private:
    void putBack()
    {
        if (m_window->isVisible() && isFramed(m_window) && m_window->frameGeometry().topLeft() != m_frame)
            m_window->move(m_frame);
    }

    QWidget* m_window;
    QPoint m_frame;
    QTimer m_done;
};

QScreen* screenAt(const QRect& place, const QWidget* window)
{
    if (QScreen* screen = QGuiApplication::screenAt(place.center()))
        return screen;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

QRect FrameRect(const QWidget* window)
{
    if (isFramed(window))
        return window->frameGeometry();
    return window->geometry().marginsAdded(frameMargins(window));
}

QRect TakePlaceOf(QWidget* window, const QRect& place)
{
    // Made now, so that the position below is always read the same way.
    (void)window->winId();
    const QMargins margins = frameMargins(window);
    QRect frame(QPoint(), window->size().grownBy(margins));
    frame.moveCenter(place.center());
    if (QScreen* screen = screenAt(place, window)) {
        const QRect room = screen->availableGeometry();
        frame.moveLeft(qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width() + 1)));
        frame.moveTop(qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height() + 1)));
    }
    const QPoint client = frame.topLeft() + QPoint(margins.left(), margins.top());
    const bool framedBefore = isFramed(window);
    if (window->isVisible()) {
        // Qt moves a framed window by its frame, one not framed yet by its
        // client area.
        window->move(framedBefore ? frame.topLeft() : client);
    } else {
        // A hidden window is always placed by its client area, and the
        // window system is told so: whether Qt still counts a frame for a
        // window that the window manager unframed when it was hidden depends
        // on how soon the manager answered, and a place taken for the frame's
        // would bring the window up lower by a title bar's height.
        window->setGeometry(QRect(client, window->size()));
        window->windowHandle()->setPosition(client);
    }
    delete window->findChild<PlaceKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    if (framedBefore && !window->isVisible())
        new PlaceKeeper(window, frame.topLeft());
    return frame;
}

void SetLooks(std::initializer_list<ControlLook> looks)
{
    for (const auto& [control, look] : looks)
        SetLook(control, look);
}

void SetLook(QWidget* control, const Look& look)
{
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
    if (look.background.isValid() && qobject_cast<QAbstractButton*>(control)) {
        palette.setColor(QPalette::Button, look.background);
    } else if (look.background.isValid()) {
        palette.setColor(QPalette::Window, look.background);
        palette.setColor(QPalette::Base, look.background);
        control->setAutoFillBackground(true);
    }
    if (look.text.isValid())
        palette.setColor(QPalette::ButtonText, look.text);
    control->setPalette(palette);
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        TakePlaceOf(window, screen->availableGeometry());
}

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
        control->setFont(font);
}

} // namespace WindowLook

#include "WindowLook.moc"
