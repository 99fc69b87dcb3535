// The settings as the menus and the buttons show them, and the handlers that change them.
#pragma once

class QPushButton;

namespace pelizo {
class Game;
}

namespace pelizo::ui {

class MainMenus;

// The only writer of the settings after start-up. It keeps them consistent (積: ２桁 and 練習 or
// 初級; 商: １桁), shows them as check marks and button captions, disables the items a setting
// forbids, and starts a new game when a choice really changed a value.
class SettingsMenus final {
  public:
    SettingsMenus(Game& game, MainMenus& menus, QPushButton& startButton,
                  QPushButton& digitsButton);

    // The check marks of the settings as they are at start-up.
    void showStartSettings();

    void showDigits();
    void applyOperation();
    void enableSettings();

    void chooseOperation(int index);
    void chooseLevel(int index);
    void chooseDigits(int index);
    // The digits button: flips １桁 and ２桁 under 和 and 差, does nothing under 積 and 商.
    void toggleDigits();

    // Opening スタート: 再開 only once a pair has been erased.
    void updateStartMenu();
    // Opening ヘルプ: サーチ once a pair has been erased and one is known, １つ前 after a pair.
    void updateHelpMenu();

  private:
    void checkLevel(int index);
    void checkOperation();

    Game& game_;
    MainMenus& menus_;
    QPushButton& startButton_;
    QPushButton& digitsButton_;
};

}  // namespace pelizo::ui
