#include "toolkit/ShownWindows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kFirstLook = 1s;
constexpr std::chrono::milliseconds kLongestPause = 5s;
constexpr std::chrono::milliseconds kGivesUpAfter = 60s;

// Watches one window from the moment it is shown until it is on screen.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("showWatch"));
        m_look.setSingleShot(true);
        connect(&m_look, &QTimer::timeout, this, &ShowWatch::look);
    }

    void restart()
    {
        if (m_reshowing)
            return;
        m_pause = kFirstLook;
        m_waited = 0ms;
        m_look.start(m_pause);
    }

private:
    void look()
    {
        QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
        if (!m_window || !handle || !m_window->isVisible() || handle->isExposed() ||
            (m_window->windowState() & Qt::WindowMinimized) || m_waited >= kGivesUpAfter)
            return;
        // A window manager that has put its frame around the window has it,
        // however long it takes to show it.
        if (m_window->frameGeometry() != m_window->geometry())
            return;
        // Asked to show, and still neither on screen nor framed: the request
        // to map it went unheard. Withdrawn and shown again, it is asked anew.
        m_reshowing = true;
        m_window->hide();
        m_window->show();
        m_reshowing = false;
        m_waited += m_pause;
        m_pause = std::min(m_pause * 2, kLongestPause);
        m_look.start(m_pause);
    }

    QPointer<QWidget> m_window;
    QTimer m_look;
    std::chrono::milliseconds m_pause = kFirstLook;
    std::chrono::milliseconds m_waited = 0ms;
    bool m_reshowing = false;
};

class ShowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            const Qt::WindowType type = window->windowType();
            if (window->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen) {
                auto* watch = window->findChild<ShowWatch*>(QStringLiteral("showWatch"), Qt::FindDirectChildrenOnly);
                if (!watch)
                    watch = new ShowWatch(window);
                watch->restart();
            }
        }
        return false;
    }
};

} // namespace

namespace ShownWindows {

void Install()
{
    // Only X11 lets a window manager lose a window; elsewhere the system
    // shows what it is asked to.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !qApp)
        return;
    qApp->installEventFilter(new ShowWatcher(qApp));
}

} // namespace ShownWindows
