// The frame around a real window, told as the window system learns it, without waiting for it.
#pragma once

#include <QMargins>
#include <QPointer>
#include <memory>

#include "framesource.h"

class QWidget;
class QWindow;

namespace pelizo::ui {

// Reads the frame Qt reports for `window` whenever it may have become known: after each expose
// and move of the window and, on X11 where the program was built with xcb, when the window
// manager sets the window's _NET_FRAME_EXTENTS, which it is asked for at once where it offers
// that. Nothing here waits: each is an event the window's own events bring.
class WindowFrameWatcher final : public FrameSource {
    Q_OBJECT
  public:
    explicit WindowFrameWatcher(QWidget& window, QObject* parent = nullptr);
    ~WindowFrameWatcher() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class X11Notices;

    // After the event that brought it news has been handled, so that Qt has read it.
    void checkSoon();
    void check();

    QPointer<QWindow> handle_;
    QMargins told_;
    bool checkQueued_ = false;
    std::unique_ptr<X11Notices> x11_;
};

}  // namespace pelizo::ui
