// Shows and hides the blocks of the main window without asking the X server, for each of
// them, where the pointer is.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <optional>

class QWindow;
class QWidget;

namespace pelizo::ui {

// Whenever a child widget is shown, and whenever the one under the pointer is hidden, the
// toolkit asks the window system where the pointer is, so that it can send the enter and leave
// events a change under the pointer causes. On X11 that is a round trip to the server, and its
// wait is what made a move that closes up a column (dozens of blocks shown) take over a
// millisecond. The window's own pointer events already tell where the pointer is: a block
// that changes away from it changes while a stand-in holds the toolkit's mouse grab, with which
// the toolkit skips the question; a block that may lie under the pointer changes as usual, so
// the light under the pointer is always right.
class BlockVisibility final : public QObject {
  public:
    explicit BlockVisibility(QWidget& window);

    // Shows or hides `block`, a child of the window, when it is not so already.
    void setHidden(QWidget& block, bool hidden);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watchWindow();
    bool mayBeUnderPointer(const QWidget& block) const;

    QWidget& window_;
    QPointer<QWindow> watched_;
    bool pointerKnown_ = false;
    // Where the pointer is in the window's coordinates; empty while it is outside.
    std::optional<QPointF> pointer_;
};

}  // namespace pelizo::ui
