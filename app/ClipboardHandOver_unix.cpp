/*
 * Asks the X11 clipboard manager to save what the program holds, then clears the selections the
 * program still owns. HandOver sends the request from a small window of its own and runs the event
 * loop by hand until an answer or a timeout. Meanwhile Watch, installed as a native event filter,
 * sets the two flags that steer the wait. Qt must still be handling events at that point, because
 * it is Qt that supplies the data the manager asks for.
 */
#include "app/ClipboardHandOver.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    // The 0 has the server create the atom if it does not exist yet, so XCB_ATOM_NONE comes back
    // only when the request failed. xcb leaves the reply to the caller to free, and free accepts
    // null.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t ownerOf(xcb_connection_t* connection, xcb_atom_t selection)
{
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_NONE);
    std::free(reply);
    return owner;
}

// Watches, before Qt handles them, the manager's requests for the clipboard's
// data (Qt answers them) and its answer to this window.
class Watch : public QAbstractNativeEventFilter {
public:
    explicit Watch(xcb_window_t window) : m_window(window) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, as a selection's answer is: 159 &
        // 0x7f gives 31, XCB_SELECTION_NOTIFY. Unmasked, the answer would never match.
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_SELECTION_REQUEST)
            asked = true;
        else if (kind == XCB_SELECTION_NOTIFY &&
                 reinterpret_cast<const xcb_selection_notify_event_t*>(event)->requestor == m_window)
            answered = true;
        // False passes the event on; swallowing a request here would leave the manager without its
        // data.
        return false;
    }
    bool asked = false;
    bool answered = false;

private:
    xcb_window_t m_window;
};

} // namespace

namespace ClipboardHandOver {

void HandOver(std::chrono::milliseconds quiet)
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!x11 || !x11->connection() || !clipboard)
        return;
    const bool ownsClipboard = clipboard->ownsClipboard();
    const bool ownsSelection = clipboard->supportsSelection() && clipboard->ownsSelection();
    if (!ownsClipboard && !ownsSelection)
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t manager = atomNamed(connection, "CLIPBOARD_MANAGER");
    const xcb_atom_t clipboardAtom = atomNamed(connection, "CLIPBOARD");
    // Remembered before any events run, so that the clearing below can tell this owner from a
    // client that took the selection over meanwhile.
    const xcb_window_t ourOwner = ownerOf(connection, ownsClipboard ? clipboardAtom : xcb_atom_t(XCB_ATOM_PRIMARY));
    if (manager != XCB_ATOM_NONE && ownerOf(connection, manager) != XCB_NONE) {
        const xcb_atom_t saveTargets = atomNamed(connection, "SAVE_TARGETS");
        const xcb_atom_t property = atomNamed(connection, "_KESTRUNE_SAVE_TARGETS");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t window = xcb_generate_id(connection);
        // Never mapped, so nothing appears on screen; it exists to be the requestor the answer is
        // addressed to.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        Watch watch(window);
        qApp->installNativeEventFilter(&watch);
        xcb_convert_selection(connection, window, manager, saveTargets, property, XCB_CURRENT_TIME);
        // xcb buffers requests, and the wait below counts on this one having left.
        xcb_flush(connection);
        // As long as Qt's own wait at most, and no longer than `quiet` after
        // the last sign of the manager.
        const QDeadlineTimer limit(std::chrono::seconds(5));
        // With 500 ms, requests seen at 300 and 700 ms move the end to 1200 ms; with none it stays
        // at 500 ms.
        QDeadlineTimer silence(quiet);
        // The end lets no timer through (Shutdown), so the wait looks in turn.
        while (!watch.answered && !limit.hasExpired() && !silence.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (watch.asked) {
                watch.asked = false;
                silence.setRemainingTime(quiet);
            } else if (!watch.answered) {
                // Keeps the loop from spinning; skipped right after a request, since more may
                // follow at once.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        qApp->removeNativeEventFilter(&watch);
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }
    // A manager that keeps the clipboard may take it over by now; Qt lets go
    // only of what is still its own.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (clipboard->ownsClipboard() && ownerOf(connection, clipboardAtom) == ourOwner)
        clipboard->clear(QClipboard::Clipboard);
    if (clipboard->supportsSelection() && clipboard->ownsSelection() && ownerOf(connection, XCB_ATOM_PRIMARY) == ourOwner)
        clipboard->clear(QClipboard::Selection);
    xcb_flush(connection);
}

} // namespace ClipboardHandOver
