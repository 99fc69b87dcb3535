// Keeps the one help window: loads it on the first showing and again after a frame close
// unloaded it; 戻る only hides it.
#pragma once

#include <QPointer>

#include "windowplacement.h"

class QWidget;

namespace pelizo::ui {

class HelpWindow;

class HelpHost final {
  public:
    // A new window opens beside `owner`, off its controls at `ownerControls`.
    explicit HelpHost(QWidget* owner, ControlsOnScreen ownerControls = noControls);
    // 説明: shows the window, loading it first when needed, and brings it to the front.
    void show();
    // The loaded window, or nullptr when none is loaded (or the one there is being unloaded).
    HelpWindow* current() const;

  private:
    QWidget* owner_;
    ControlsOnScreen ownerControls_;
    QPointer<HelpWindow> window_;
};

}  // namespace pelizo::ui
