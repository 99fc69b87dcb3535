// Counts the paint events a widget receives, to see that a window goes on painting.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace pelizo::ui::testing {

class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count() const { return count_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

  private:
    int count_ = 0;
};

}  // namespace pelizo::ui::testing
