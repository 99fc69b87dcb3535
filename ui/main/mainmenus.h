// The menu bar of the main window: the five menus with their items, check marks and separators.
#pragma once

#include <array>

#include "gamesettings.h"

class QAction;
class QMenu;
class QMenuBar;

namespace pelizo::ui {

// Builds the menus in the given bar and keeps the items for the handlers; the window connects
// them. The captions carry no access keys. The usual shortcut keys of a desktop program, which
// leave every caption as it is and show beside the items: 開始 F2 and Ctrl+N, 終了 Ctrl+Q,
// １つ前 Ctrl+Z, 説明 F1. Level, digits and operation are each one exclusive group of radio
// items.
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
