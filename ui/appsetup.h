// Application-wide set-up shared by the program and its GUI tests: Japanese texts and fonts, the
// one style of every window, and what a screen reader hears of the blocks.
#pragma once

class QApplication;

namespace pelizo::ui {

// Loads Qt's own Japanese translation, registers the fonts that stand in for the design font,
// installs the application's style and registers the blocks' accessible interface.
void setUpApplication(QApplication& app);

}  // namespace pelizo::ui
