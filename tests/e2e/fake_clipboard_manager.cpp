// A clipboard manager for the end-to-end scenarios: owns CLIPBOARD_MANAGER
// and, asked to save the clipboard (SAVE_TARGETS) when its owner ends,
//   fake_clipboard_manager silent <file>   never answers;
//   fake_clipboard_manager working <file>  fetches the clipboard's text, writes
//                                          it to <file> and answers.
// Says "ready" on standard output once it owns the selection, and writes
// "asked" to <file>.asked when it is asked.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// Sends one intern request and waits for its reply, so each call costs a round trip to the X
// server. The 0 means the atom is created if no client has named it yet; a failed request gives
// XCB_ATOM_NONE.
static xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

// Joins path and suffix into the file name and replaces what the file held, so after several saves
// only the last one remains.
static void note(const char* path, const char* suffix, const void* bytes, size_t size)
{
    char name[4096];
    snprintf(name, sizeof name, "%s%s", path, suffix);
    FILE* f = fopen(name, "wb");
    if (f) {
        fwrite(bytes, 1, size, f);
        fclose(f);
    }
}

int main(int argc, char* argv[])
{
    if (argc != 3 || (strcmp(argv[1], "silent") != 0 && strcmp(argv[1], "working") != 0))
        return 2;
    const int working = strcmp(argv[1], "working") == 0;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    // The window is never mapped: it exists to own the selection and to hold the property in which
    // the text arrives.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t manager = atom(c, "CLIPBOARD_MANAGER"), save = atom(c, "SAVE_TARGETS"),
                     clipboard = atom(c, "CLIPBOARD"), utf8 = atom(c, "UTF8_STRING"), into = atom(c, "FAKE_SAVED");
    // This request has no reply of its own, so the owner is read back to learn whether it took
    // effect before "ready" is printed.
    xcb_set_selection_owner(c, window, manager, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, manager), nullptr);
    if (!owner || owner->owner != window)
        return 1;
    free(owner);
    printf("ready\n");
    // Output to a pipe is buffered, so without the flush a waiting reader would not see "ready"
    // while the loop below runs.
    fflush(stdout);
    xcb_selection_request_event_t asked;
    // A zero requestor equals XCB_NONE, which stands for no save in progress.
    memset(&asked, 0, sizeof asked);
    // The event is freed in the loop's last clause, which `continue` also runs. The loop ends when
    // the connection fails and the wait returns null.
    for (xcb_generic_event_t* event; (event = xcb_wait_for_event(c)); free(event)) {
        // The top bit marks events sent by another client, as a selection owner's notify is: 159 &
        // 0x7f gives 31, XCB_SELECTION_NOTIFY.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const xcb_selection_request_event_t* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
            if (request->selection != manager || request->target != save)
                continue;
            note(argv[2], ".asked", "asked", 5);
            if (!working)
                continue;
            // Copied because the event is freed before the text arrives in a later pass.
            asked = *request;
            // Only starts the transfer; the clipboard's owner replies with the SelectionNotify
            // handled below.
            xcb_convert_selection(c, window, clipboard, utf8, into, XCB_CURRENT_TIME);
            xcb_flush(c);
        } else if (type == XCB_SELECTION_NOTIFY && asked.requestor != XCB_NONE) {
            const xcb_selection_notify_event_t* got = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            // No property means the owner refused the conversion; nothing is written then, but the
            // requestor is still answered.
            if (got->property != XCB_NONE) {
                // Deletes the property once it is read whole. The length counts 4-byte units, so 1
                // << 20 allows 4 MiB.
                xcb_get_property_reply_t* text =
                    xcb_get_property_reply(c, xcb_get_property(c, 1, window, into, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr);
                if (text) {
                    note(argv[2], "", xcb_get_property_value(text), std::size_t(xcb_get_property_value_length(text)));
                    free(text);
                }
            }
            xcb_selection_notify_event_t answer;
            memset(&answer, 0, sizeof answer);
            // The request's own fields are echoed so that the requestor can match the answer to
            // it.
            answer.response_type = XCB_SELECTION_NOTIFY;
            answer.time = asked.time;
            answer.requestor = asked.requestor;
            answer.selection = asked.selection;
            answer.target = asked.target;
            answer.property = asked.property;
            xcb_send_event(c, 0, asked.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
            xcb_flush(c);
            // Back to idle, so a stray notify is not answered a second time.
            asked.requestor = XCB_NONE;
        }
    }
    return 0;
}
