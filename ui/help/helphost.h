// Keeps the one help window: loads it on the first showing and again after a frame close
// unloaded it; 戻る only hides it.
#pragma once

#include <QPointer>

#include "designscale.h"
#include "windowplacement.h"

class QWidget;

namespace pelizo::ui {

class HelpWindow;

class HelpHost final {
  public:
    // A new window opens beside `owner`, off its controls at `ownerControls`.
    explicit HelpHost(QWidget* owner, ControlsOnScreen ownerControls = noControls);
    // 説明: shows the window, loading it first when needed, and brings it to the front. A window
    // that opens, or opens again where it was last shown, goes beside the owner as it stands
    // now; one the player moved since it was last shown stays where the player put it.
    void show();

    // Where the owner's design shrank to fit its screen, the windows it opens from then on
    // shrink by the same factor.
    void setDesignScale(const DesignScale& scale) { scale_ = scale; }

  private:
    void placeBesideOwner();

    QWidget* owner_;
    ControlsOnScreen ownerControls_;
    DesignScale scale_;
    QPointer<HelpWindow> window_;
};

}  // namespace pelizo::ui
