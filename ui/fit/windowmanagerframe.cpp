// The frame an X11 window manager will put around a window that is not on screen yet.
#include "windowmanagerframe.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pelizo::ui {

namespace {

// How long the answer may take: window managers answer at once, but a busy machine may keep
// one waiting; a start-up on a small screen should not wait longer than this for it.
constexpr int answerTries = 50;
// Up to 50 reads with this pause after each unsuccessful one come to about 200 ms of sleep, plus
// the round trip of each read; the calling thread is blocked meanwhile.
constexpr unsigned long answerPollMs = 4;

// xcb hands out replies allocated with malloc, which the caller has to release with free; a null
// reply is simply not freed.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only when
// no reply arrived.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// `length` counts units of 32 bits, not bytes: 4 asks for up to 16 bytes. The property stays on
// the window after the read.
ReplyPointer<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t name, xcb_atom_t type,
                                                std::uint32_t length) {
    return {
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, type, 0, length), nullptr),
        &std::free};
}

// Whether the window manager lists the request among what it supports.
bool offersRequest(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const auto supported =
        property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    // A property that is not set still gives a reply, but with format 0, so a null check alone
    // would not do.
    if (!supported || supported->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    // The length is in bytes and an atom takes four: 240 bytes are 60 atoms.
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

void sendRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                 xcb_atom_t request) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = request;
    // The message goes to the root window with the substructure masks, because that is where a
    // window manager listens; `event.window` tells it which window is meant.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// _NET_FRAME_EXTENTS: left, right, top, bottom in device pixels.
std::optional<QMargins> waitForExtents(xcb_connection_t* connection, xcb_window_t window,
                                       qreal ratio) {
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    for (int attempt = 0; attempt < answerTries; ++attempt) {
        const auto reply = property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
        // Four values of 32 bits make 16 bytes; a property that is missing, shorter or of another
        // type fails this test and is read again after the pause.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto* side =
                static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            // Rounds up, so that the frame is not taken for thinner than it is: 37 device pixels
            // at ratio 1.5 give 24.67, hence 25. The tiny subtraction keeps a quotient that
            // floating point leaves just above a whole number from gaining a pixel.
            const auto logical = [ratio](std::uint32_t device) {
                return static_cast<int>(std::ceil(device / ratio - 1e-9));
            };
            // The property's order differs from that of QMargins: 6, 6, 36, 6 at ratio 1 becomes
            // left 6, top 36, right 6, bottom 6.
            return QMargins(logical(side[0]), logical(side[2]), logical(side[1]), logical(side[3]));
        }
        QThread::msleep(answerPollMs);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QMargins> askWindowManagerForFrame(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    // winId creates the platform window if there is none yet, which also makes windowHandle usable
    // below.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return std::nullopt;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Asking a window manager that does not offer this would cost the whole wait for nothing.
    if (request == XCB_ATOM_NONE || !offersRequest(connection, screen->root, request)) {
        return std::nullopt;
    }
    sendRequest(connection, screen->root, id, request);
    return waitForExtents(connection, id, window.windowHandle()->devicePixelRatio());
}

}  // namespace pelizo::ui
