// The settings as the menus and the buttons show them, and the handlers of the choices.
#pragma once

class QPushButton;

namespace pelizo {
class Game;
}

namespace pelizo::ui {

class MainMenus;

// Hands each choice of the player to the game, which keeps the settings consistent and says
// whether a new game is due, and mirrors the settings: check marks, the captions of Command1 and
// Command2, and the items the operation does not allow disabled.
class SettingsMenus final {
  public:
    SettingsMenus(Game& game, MainMenus& menus, QPushButton& startButton,
                  QPushButton& digitsButton);

    // Check marks and enabled items of the settings as they are (at start-up, after a choice).
    void showSettings();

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
    void showLevel();
    void showDigits();
    void showOperation();
    void enableSettings();
    // The settings and the state are only read here; the game's operations change them.
    const Game& game() const { return game_; }

    Game& game_;
    MainMenus& menus_;
    QPushButton& startButton_;
    QPushButton& digitsButton_;
};

}  // namespace pelizo::ui
