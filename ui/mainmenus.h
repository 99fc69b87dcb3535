// The menu bar of the main window: the five menus with their items, check marks and separators.
#pragma once

#include <array>

#include "gamesettings.h"

class QAction;
class QMenu;
class QMenuBar;

namespace pelizo::ui {

// Builds the menus in the given bar and keeps the items for the handlers. The items have no
// accelerators and no shortcut keys; the window connects them.
class MainMenus final {
  public:
    explicit MainMenus(QMenuBar& bar);

    QMenu* startMenu;  // m1 スタート
    QAction* startItem;
    QAction* replayItem;
    QAction* listItem;
    QAction* quitItem;

    QMenu* levelMenu;  // m2 レベル
    std::array<QAction*, levelTable.size()> levelItems;

    QMenu* digitsMenu;  // m3 桁数
    std::array<QAction*, digitsNames.size()> digitsItems;

    QMenu* operationMenu;  // m4 演算
    std::array<QAction*, operationNames.size()> operationItems;

    QMenu* helpMenu;  // m5 ヘルプ
    QAction* hintItem;
    QAction* undoItem;
    QAction* explainItem;
};

}  // namespace pelizo::ui
