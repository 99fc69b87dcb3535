// The settings as the menus and the buttons show them, and the handlers of the choices.
#include "settingsmenus.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "game.h"
#include "mainmenus.h"

namespace pelizo::ui {

namespace {

QString levelName(int index) {
    return QString::fromUtf8(levelTable[static_cast<std::size_t>(index)].name);
}

}  // namespace

SettingsMenus::SettingsMenus(Game& game, MainMenus& menus, QPushButton& startButton,
                             QPushButton& digitsButton)
    : game_(game), menus_(menus), startButton_(startButton), digitsButton_(digitsButton) {}

void SettingsMenus::showSettings() {
    showLevel();
    showDigits();
    showOperation();
    enableSettings();
}

// Qt has already flipped the check mark of the chosen item when these run; every check mark of
// a group is written again, so picking the checked item leaves it checked.
void SettingsMenus::showLevel() {
    for (std::size_t i = 0; i < menus_.levelItems.size(); ++i) {
        menus_.levelItems[i]->setChecked(static_cast<int>(i) == game().levelIndex());
    }
}

void SettingsMenus::showDigits() {
    const int digits = game().settings.digits;
    for (std::size_t i = 0; i < menus_.digitsItems.size(); ++i) {
        menus_.digitsItems[i]->setChecked(static_cast<int>(i) + 1 == digits);
    }
    digitsButton_.setText(QString::fromUtf8(digitsNames[static_cast<std::size_t>(digits - 1)]));
}

void SettingsMenus::showOperation() {
    for (std::size_t i = 0; i < menus_.operationItems.size(); ++i) {
        menus_.operationItems[i]->setChecked(static_cast<int>(i) == game().settings.operation);
    }
}

void SettingsMenus::enableSettings() {
    for (std::size_t i = 0; i < menus_.levelItems.size(); ++i) {
        menus_.levelItems[i]->setEnabled(game().levelAllowed(static_cast<int>(i)));
    }
    for (std::size_t i = 0; i < menus_.digitsItems.size(); ++i) {
        menus_.digitsItems[i]->setEnabled(game().digitsAllowed(static_cast<int>(i) + 1));
    }
}

void SettingsMenus::chooseOperation(int index) {
    const OperationChoice choice = game_.chooseOperation(index);
    if (choice.levelForced) {
        startButton_.setText(QStringLiteral("設定：") + levelName(beginnerLevel));
    }
    showSettings();
    if (choice.newGameDue) {
        game_.startGame();
    }
}

// Any level item, the current one included, writes the caption of Command1 again, which also
// takes away a "設定：初級" that 積 left there.
void SettingsMenus::chooseLevel(int index) {
    const bool newGameDue = game_.chooseLevel(index);
    startButton_.setText(QStringLiteral("スタート：") + levelName(game_.levelIndex()));
    showSettings();
    if (newGameDue) {
        game_.startGame();
    }
}

void SettingsMenus::chooseDigits(int index) {
    const bool newGameDue = game_.chooseDigits(index + 1);
    showSettings();
    if (newGameDue) {
        game_.startGame();
    }
}

void SettingsMenus::toggleDigits() {
    if (game_.toggleDigits()) {
        showSettings();
        game_.startGame();
    }
}

void SettingsMenus::updateStartMenu() { menus_.replayItem->setEnabled(game().canReplay()); }

void SettingsMenus::updateHelpMenu() {
    menus_.hintItem->setEnabled(game().hintAvailable());
    menus_.undoItem->setEnabled(game().canUndo());
}

}  // namespace pelizo::ui
