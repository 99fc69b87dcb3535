// Keeps the one help window: loads it on the first showing and again after a frame close
// unloaded it; 戻る only hides it.
#pragma once

#include <QPointer>

class QWidget;

namespace pelizo::ui {

class HelpWindow;

class HelpHost final {
  public:
    explicit HelpHost(QWidget* owner);
    // 説明: shows the window, loading it first when needed, and brings it to the front.
    void show();
    // The loaded window, or nullptr when none is loaded (or the one there is being unloaded).
    HelpWindow* current() const;

  private:
    QWidget* owner_;
    QPointer<HelpWindow> window_;
};

}  // namespace pelizo::ui
