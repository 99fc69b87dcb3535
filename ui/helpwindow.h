// The help window Form2: the rules of the game in four fixed texts.
#pragma once

#include <QPointer>
#include <QWidget>

#include "windowplacement.h"

class QCloseEvent;
class QLabel;

namespace pelizo::ui {

class HelpWindow final : public QWidget {
    Q_OBJECT
  public:
    // A top-level window owned by `owner`; its caption becomes "Pelizo".
    explicit HelpWindow(QWidget* owner);

    // The close box unloads the window; it is deleted once control returns to the event loop.
    bool isUnloading() const { return unloading_; }

    static const QString& headingText();
    static const QString& rulesText();
    static const QString& purposeText();
    static const QString& featuresText();
    static const QString& creditText();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* addLabel(const char* name, const QString& text, double points, bool wrapped = false);

    bool unloading_ = false;
};

// Keeps the one help window: loads it on the first showing and again after a frame close
// unloaded it; 戻る only hides it.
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
