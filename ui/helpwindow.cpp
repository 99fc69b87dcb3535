// Placeholder until the help window is built.
#include "helpwindow.h"

namespace pelizo::ui {

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Pelizo"));
}

HelpHost::HelpHost(QWidget* owner) : owner_(owner) {}
void HelpHost::show() {
    if (!window_) window_ = new HelpWindow(owner_);
    window_->show();
}
HelpWindow* HelpHost::current() const { return window_; }

}  // namespace pelizo::ui
