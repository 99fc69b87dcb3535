// Application-wide set-up shared by the program and its GUI tests: Japanese texts and fonts.
#pragma once

class QApplication;

namespace pelizo::ui {

// Loads Qt's own Japanese translation and registers the fonts that stand in for the design font.
void setUpApplication(QApplication& app);

}  // namespace pelizo::ui
