// The settings as the menus and the buttons show them, and the handlers that change them.
#include "settingsmenus.h"

#include <QAction>
#include <QPushButton>
#include <array>

#include "game.h"
#include "mainmenus.h"

namespace pelizo::ui {

namespace {

// Keeps the check marks, the enabled items and the two button captions in step with
// game_.settings, which holds the actual values. A handler stores the choice, redraws what shows
// it and starts a new game when the value really changed. Choosing an operation can also force the
// digits and the level, so applyOperation() runs before enableSettings() bars the items that do
// not fit. Levels are passed around as rows of levelTable, not as level codes.
constexpr int beginnerLevel = 1;

// Indexed by level row, so the order must match the level menu: row 0 is 練習, row 3 is 上級.
const std::array<QString, 4>& startCaptions() {
    static const std::array<QString, 4> captions{
        QStringLiteral("スタート：練習"), QStringLiteral("スタート：初級"),
        QStringLiteral("スタート：中級"), QStringLiteral("スタート：上級")};
    return captions;
}

// The row of the level table that holds `levelCode`.
int levelIndexOf(std::int16_t levelCode) {
    for (std::size_t i = 0; i < levelTable.size(); ++i) {
        if (levelTable[i].levelCode == levelCode) return static_cast<int>(i);
    }
    // An unknown code counts as the beginner row, so the menu still gets a check mark.
    return beginnerLevel;
}

}  // namespace

SettingsMenus::SettingsMenus(Game& game, MainMenus& menus, QPushButton& startButton,
                             QPushButton& digitsButton)
    : game_(game), menus_(menus), startButton_(startButton), digitsButton_(digitsButton) {}

void SettingsMenus::showStartSettings() {
    checkLevel(levelIndexOf(game_.settings.levelCode));
    showDigits();
    checkOperation();
}

// Writes every mark, not just the new one, so the former level loses its own.
void SettingsMenus::checkLevel(int index) {
    for (std::size_t i = 0; i < menus_.levelItems.size(); ++i) {
        menus_.levelItems[i]->setChecked(static_cast<int>(i) == index);
    }
}

void SettingsMenus::checkOperation() {
    for (std::size_t i = 0; i < menus_.operationItems.size(); ++i) {
        // The operation's value doubles as its place in the menu, as chooseOperation() stores the
        // index unchanged.
        menus_.operationItems[i]->setChecked(static_cast<int>(i) == game_.settings.operation);
    }
}

void SettingsMenus::showDigits() {
    const bool one = game_.settings.digits == 1;
    menus_.digitsItems[0]->setChecked(one);
    menus_.digitsItems[1]->setChecked(!one);
    digitsButton_.setText(one ? QStringLiteral("１桁") : QStringLiteral("２桁"));
}

// 乗法 fixes two digits and lowers a level above the beginner row to that row; a lower level stays.
// 除法 fixes one digit and leaves the level alone.
void SettingsMenus::applyOperation() {
    GameSettings& settings = game_.settings;
    checkOperation();
    if (settings.operation == opProduct) {
        settings.digits = 2;
        showDigits();
        if (settings.levelCode > levelTable[beginnerLevel].levelCode) {
            settings.applyLevel(beginnerLevel);
            startButton_.setText(QStringLiteral("設定：初級"));
            checkLevel(beginnerLevel);
        }
    }
    if (settings.operation == opQuotient) {
        settings.digits = 1;
        showDigits();
    }
}

// Sets each item both ways, so leaving 乗法 or 除法 frees what it had barred.
void SettingsMenus::enableSettings() {
    const std::int16_t operation = game_.settings.operation;
    const bool product = operation == opProduct;
    menus_.digitsItems[0]->setEnabled(!product);
    menus_.digitsItems[1]->setEnabled(operation != opQuotient);
    menus_.levelItems[2]->setEnabled(!product);
    menus_.levelItems[3]->setEnabled(!product);
}

// Qt has already flipped the check mark of the chosen item when this runs; every check mark
// of the group is written again, so picking the checked item leaves it checked.
void SettingsMenus::chooseOperation(int index) {
    const std::int16_t old = game_.settings.operation;
    game_.settings.operation = static_cast<std::int16_t>(index);
    applyOperation();
    enableSettings();
    if (game_.settings.operation != old) game_.startGame();
}

void SettingsMenus::chooseLevel(int index) {
    const std::int16_t old = game_.settings.levelCode;
    game_.settings.applyLevel(index);
    // Written even when the level stays the same, which replaces the 設定 caption that
    // applyOperation() may have left.
    startButton_.setText(startCaptions()[static_cast<std::size_t>(index)]);
    checkLevel(index);
    if (game_.settings.levelCode != old) game_.startGame();
}

void SettingsMenus::chooseDigits(int index) {
    const std::int16_t old = game_.settings.digits;
    // Item 0 stands for one digit, item 1 for two.
    game_.settings.digits = static_cast<std::int16_t>(index + 1);
    showDigits();
    if (game_.settings.digits != old) game_.startGame();
}

void SettingsMenus::toggleDigits() {
    const std::int16_t operation = game_.settings.operation;
    // These operations fix the digit count, so the button does nothing.
    if (operation == opProduct || operation == opQuotient) return;
    // Swaps the two counts: 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1. The value always changes, so the new
    // game needs no comparison.
    game_.settings.digits = static_cast<std::int16_t>(game_.settings.digits % 2 + 1);
    showDigits();
    game_.startGame();
}

void SettingsMenus::updateStartMenu() { menus_.replayItem->setEnabled(game_.state.moveNo != 1); }

void SettingsMenus::updateHelpMenu() {
    const bool moved = game_.state.moveNo != 1;
    // A hintSecond of -1 keeps the hint off even after a move, while undo depends on the move
    // number alone.
    menus_.hintItem->setEnabled(moved && game_.state.hintSecond != -1);
    menus_.undoItem->setEnabled(moved);
}

}  // namespace pelizo::ui
