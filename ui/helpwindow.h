// The help window Form2: the rules of the game in four fixed texts.
#pragma once

#include <QPointer>
#include <QWidget>

namespace pelizo::ui {

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    // A top-level window owned by `owner`; its caption becomes "Pelizo".
    explicit HelpWindow(QWidget* owner);
};

// Keeps the one help window: loads it on the first showing and again after a frame close
// unloaded it; 戻る only hides it.
class HelpHost final {
public:
    explicit HelpHost(QWidget* owner);
    // 説明: shows the window, loading it first when needed, and brings it to the front.
    void show();
    HelpWindow* current() const;

private:
    QWidget* owner_;
    QPointer<HelpWindow> window_;
};

}  // namespace pelizo::ui
