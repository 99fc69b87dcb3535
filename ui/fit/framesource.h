// Where the frame around a window comes from once the window manager has drawn it.
#pragma once

#include <QMargins>
#include <QObject>

namespace pelizo::ui {

// Tells the frame the window system reports around one window, in logical pixels, each time
// it may have become known or changed; a frame that is not known yet is never told. What it
// tells is as the window manager gave it, reasonable or not.
class FrameSource : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  signals:
    void frameReported(const QMargins& frame);
};

}  // namespace pelizo::ui
