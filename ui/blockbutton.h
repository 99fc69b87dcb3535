// One block of the grid: a push button that acts the moment any mouse button goes down on it.
#pragma once

#include <QPushButton>

class QKeyEvent;
class QMouseEvent;

namespace pelizo::ui {

// The block reports a press of any mouse button, with any modifier, as blockPressed(index).
// It never reacts to the release, to keyboard activation, or to anything while it is hidden:
// the rules read a press as a move, so a click or a key must not count a second time.
class BlockButton final : public QPushButton {
    Q_OBJECT
  public:
    BlockButton(int index, QWidget* parent);

    int index() const { return index_; }

  signals:
    void blockPressed(int index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void handlePress(QMouseEvent* event);

    int index_;
};

}  // namespace pelizo::ui
