// The frame around a real window, told as the window system learns it, without waiting for it.
#include "windowframewatcher.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef PELIZO_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#endif

namespace pelizo::ui {

#ifdef PELIZO_HAVE_XCB

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window manager lists `request` among what it supports.
bool offers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t supportedAtom = atom(connection, "_NET_SUPPORTED");
    const ReplyPointer<xcb_get_property_reply_t> supported(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, supportedAtom, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    if (!supported || supported->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

}  // namespace

// The X11 side: the window manager is asked for the frame of a window it does not manage yet
// (it answers by setting _NET_FRAME_EXTENTS, as it does again whenever the frame changes), and
// each change of that property is noticed as it arrives.
class WindowFrameWatcher::X11Notices final : public QAbstractNativeEventFilter {
  public:
    static std::unique_ptr<X11Notices> start(WId window, std::function<void()> changed) {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) return nullptr;
        return std::unique_ptr<X11Notices>(new X11Notices(
            x11->connection(), static_cast<xcb_window_t>(window), std::move(changed)));
    }

    ~X11Notices() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->window == window_ && notify->atom == extents_) changed_();
        return false;  // Qt still handles it, and marks the frame it knows as out of date
    }

  private:
    X11Notices(xcb_connection_t* connection, xcb_window_t window, std::function<void()> changed)
        : window_(window),
          extents_(atom(connection, "_NET_FRAME_EXTENTS")),
          changed_(std::move(changed)) {
        qApp->installNativeEventFilter(this);
        ask(connection);
    }

    void ask(xcb_connection_t* connection) const {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
        if (!screen || request == XCB_ATOM_NONE || !offers(connection, screen->root, request)) {
            return;
        }
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window_;
        event.type = request;
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection);
    }

    xcb_window_t window_;
    xcb_atom_t extents_;
    std::function<void()> changed_;
};

#else

// Built without xcb: the window's exposes and moves alone bring the frame.
class WindowFrameWatcher::X11Notices final {
  public:
    template <typename Changed>
    static std::unique_ptr<X11Notices> start(WId, Changed) {
        return nullptr;
    }
};

#endif

WindowFrameWatcher::WindowFrameWatcher(QWidget& window, QObject* parent) : FrameSource(parent) {
    const WId id = window.winId();
    handle_ = window.windowHandle();
    handle_->installEventFilter(this);
    x11_ = X11Notices::start(id, [this] { checkSoon(); });
}

WindowFrameWatcher::~WindowFrameWatcher() = default;

bool WindowFrameWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == handle_ && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
        checkSoon();
    }
    return false;
}

void WindowFrameWatcher::checkSoon() {
    if (checkQueued_) return;
    checkQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        checkQueued_ = false;
        check();
    });
}

void WindowFrameWatcher::check() {
    if (!handle_) return;
    const QMargins frame = handle_->frameMargins();
    if (frame.isNull() || frame == told_) return;
    told_ = frame;
    emit frameReported(frame);
}

}  // namespace pelizo::ui
